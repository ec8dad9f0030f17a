/*
 * Runs the dialogs opened from the paragraph dialog and keeps their results in its state. Each
 * starts from the record the state already holds, else from the document or an unset change, and
 * edits a working copy. The result enters the state only after confirmation, mostly through Keep;
 * interning it into the document's pools is left to later code. Borders and shading share one
 * record.
 */
#include "formatdialogs/paragraph_sub_dialogs.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "document/formats/borders.h"
#include "document/formats/char_formats.h"
#include "document/formats/numbering.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "editing/formatting/char_reading.h"
#include "editing/formatting/para_apply.h"
#include "editing/formatting/paragraph_dialog_state.h"
#include "formatdialogs/borders_sheet.h"
#include "formatdialogs/character_format_sheet.h"
#include "formatdialogs/numbering_dialog.h"
#include "formatdialogs/paragraph_dialog.h"
#include "formatdialogs/shading_dialog.h"
#include "formatdialogs/tabs_dialog.h"

namespace {

// A numbering of this kind counts as having no indent, whatever its indent word holds.
constexpr uint16_t kNoNumberingKind = 1;

bool SearchKind(const ParagraphDialogState* state) { return state->kind == kParagraphDialogSearch; }

// A heap copy of a confirmed record, or the buffer the state already holds.
template <typename T>
int Keep(T** slot, const T& record) {
    // Overwriting the buffer in place avoids a second allocation and keeps the state's pointer
    // unchanged.
    if (*slot) {
        **slot = record;
        return 1;
    }
    auto* copy = static_cast<T*>(MemAlloc(sizeof(T)));
    // The slot stays null when memory runs out, and the caller reports the dialog as not
    // confirmed.
    if (!copy) return 0;
    *copy = record;
    *slot = copy;
    return 1;
}

BorderSet StartingBorderSet(Document* document, const ParagraphDialogState* state) {
    BorderSet set;
    const int16_t index = state->formatCopy.borders;
    // A search starts with nothing set even when the paragraphs have borders; so does an index
    // outside the pool, such as -1.
    if (!SearchKind(state) && index >= 0 && index < document->borderSets.count)
        return document->borderSets.records[index];
    InitBorderSetChange(&set);
    return set;
}

}  // namespace

// Picks the starting format in order: the one confirmed earlier, an unset one for a search or
// without a view, the paragraphs' own, and last the selection's. The view test has to come before
// the last case, which reads the selection through the view.
int RunParagraphCharacterFormat(HWND owner, Document* document, ParagraphDialogState* state) {
    CharFormat format;
    const int16_t index = state->formatCopy.charFormat;
    if (state->charFormat)
        format = *state->charFormat;
    else if (SearchKind(state) || !state->view)
        InitCharFormatUnset(&format);
    else if (ValidCharFormat(document, index))
        format = document->charFormats.records[index];
    else
        GetSelectionCharFormat(document, state->view, &format);
    const int32_t pages = SearchKind(state) ? kCharacterSheetSearch : kCharacterSheetAllPages;
    const int result = RunCharacterFormatSheet(owner, document, state->view, &format, nullptr, 0, pages);
    if (!(result & kCharacterSheetConfirmed)) return 0;
    return Keep(&state->charFormat, format);
}

int RunParagraphTabs(HWND owner, Document* document, ParagraphDialogState* state) {
    DocumentView* view = state->view;
    const TabStopSet* set = state->tabSet;
    const int16_t index = state->formatCopy.tabSet;
    // The set is only borrowed, from the state or the document's pool, so it is not freed as such
    // here.
    if (!set && index >= 0 && index < document->tabSets.count) set = &document->tabSets.records[index];
    // Positions are measured from the text's left edge and reach to its right edge.
    int32_t right = 0, left = 0;
    const TextFlow* flow = view ? view->currentFlow : nullptr;
    const int page = view ? view->cursor.pageRecord : -1;
    // A cursor without a valid page record leaves both edges at 0.
    if (flow && flow->pageRecords && page >= 0 && page < flow->pageCount) {
        left = flow->pageRecords[page].rect[0];
        right = flow->pageRecords[page].rect[2];
    }
    // The dialog gets the address of the list pointer so that it can replace the list; the old
    // pointer is kept to notice that.
    auto** clearList = reinterpret_cast<int32_t**>(&state->tabsExtra);
    const int32_t* clearBefore = *clearList;
    TabStopSet* edited = RunTabsDialog(owner, view, set, clearList, right, left);
    if (!edited) return 0;
    // Cancel, or OK on what was there, changes nothing.
    if (*clearList == clearBefore && set && TabSetsEqual(edited, set)) {
        // The clear list is compared by address, so a replaced list counts as a change even when
        // the tabs are equal. Without a starting set the edited one is kept.
        MemFree(edited);
        return 0;
    }
    // Freed only after the comparison, because set may point to this very record. The state then
    // takes over the edited one.
    MemFree(state->tabSet);
    state->tabSet = edited;
    return 1;
}

int RunParagraphBorders(HWND owner, Document* document, ParagraphDialogState* state) {
    BorderSet set = state->borderSet ? *state->borderSet : StartingBorderSet(document, state);
    if (!RunParagraphBordersDialog(owner, document, &set)) return 0;
    return Keep(&state->borderSet, set);
}

int RunParagraphShading(HWND owner, Document* document, ParagraphDialogState* state) {
    BorderSet set = state->borderSet ? *state->borderSet : StartingBorderSet(document, state);
    // Only the shading part is edited; the borders in the copy, perhaps just confirmed in the
    // borders dialog, go back unchanged.
    if (!RunShadingDialog(document, owner, &set.shading, 0)) return 0;
    return Keep(&state->borderSet, set);
}

// Returns how far the numbering indent moved, so that the caller can follow it. Going from 360 to
// 720 gives 360; switching from 360 to the kind without numbering gives -360.
int32_t RunParagraphNumbering(HWND owner, Document* document, ParagraphDialogState* state) {
    DocumentView* view = state->view;
    if (!view) return kNumberingNotConfirmed;
    NumberingFormat format = {};
    if (state->numbering) {
        format = *state->numbering;
    } else {
        const int16_t index = state->formatCopy.numbering;
        if (!SearchKind(state) && index >= 0 && index < document->numberings.count) {
            format = document->numberings.records[index];
        } else {
            TextPosition start = {}, end = {};
            GetSelectionRange(view, &start, &end);
            // Without a record to start from, the numbering is read from the selected range; if
            // that fails there is nothing to edit.
            if (!start.paragraph || !GetRangeNumbering(document, start.paragraph, &end, &format))
                return kNumberingNotConfirmed;
        }
    }
    auto indentOf = [](const NumberingFormat& f) {
        return f.indent == kUnsetWord || f.kind == kNoNumberingKind ? 0 : f.indent;
    };
    // Taken before the dialog runs, because the dialog changes the format in place.
    const int32_t oldIndent = indentOf(format);
    if (!RunNumberingDialog(owner, view, &format)) return kNumberingNotConfirmed;
    // A failed copy is reported like a cancel, so no indent change is returned for numbering that
    // was not kept.
    if (!Keep(&state->numbering, format)) return kNumberingNotConfirmed;
    return indentOf(format) - oldIndent;
}
