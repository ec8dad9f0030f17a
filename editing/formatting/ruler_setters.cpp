/*
 * Turns the packed values of a ruler drag into a paragraph change request and applies it to the
 * view's selection. Fields left unset by InitParaFormatChange keep each paragraph's own value, so
 * only the dragged stop or indents change.
 */
#include "editing/formatting/ruler_setters.h"

#include "base/memory/allocator.h"
#include "document/formats/para_formats.h"
#include "document/formats/tab_stops.h"
#include "editing/formatting/para_apply.h"
#include "editing/formatting/selection_apply.h"

int SetSelectionTabStop(DocumentView* view, int kind, const int32_t* values) {
    if (!view || !values) return 0;
    const int32_t position = values[0], start = values[2];
    TabStopSet* change = TabSetCopy(nullptr);
    if (!change) return 0;
    // 0x8000 is 32768, one above the int16_t range, so it cannot collide with a position that a
    // stop can store.
    if (position != kRulerNoPosition) {
        const TabStop stop = {static_cast<uint8_t>(kind), static_cast<uint8_t>(values[1]),
                              static_cast<int16_t>(position)};
        TabStopSet* grown = MergeTabStop(change, &stop, kTabReplaceExisting);
        // A failed merge leaves the old set to be freed here.
        if (!grown) {
            MemFree(change);
            return 0;
        }
        change = grown;
    }
    // The stop leaves its old place; a stop already at the new place gives way.
    int32_t clear[3] = {kTabClearListEnd, kTabClearListEnd, kTabClearListEnd};
    // Moving a stop from 720 to 1440 gives {720, 1440, end}; deleting the one at 720 gives {720,
    // end, end}. At most two entries are filled, so the end mark stays.
    int n = 0;
    if (start != kRulerNoPosition) clear[n++] = start;
    if (position != kRulerNoPosition) clear[n++] = position;
    ParaFormat format;
    InitParaFormatChange(&format);
    ParagraphChangeParts parts = {};
    parts.tabChange = change;
    parts.tabClearList = clear;
    const int result = ApplyParaFormatToSelection(view, &format, &parts);
    MemFree(change);
    return result;
}

int SetSelectionIndents(DocumentView* view, uint32_t indents) {
    ParaFormat format;
    InitParaFormatChange(&format);
    // Each half is read as signed: 0xFEC00140 gives a left indent of 320 and a first-line indent
    // of -320.
    format.leftIndent = static_cast<int16_t>(indents & 0xFFFF);
    format.firstIndent = static_cast<int16_t>(indents >> 16);
    return ApplyParaFormatToSelection(view, &format, nullptr);
}
