/*
 * Searches a range paragraph by paragraph, moving by whole units so that bytes inside a code are
 * not taken for characters. FindFieldCodeInRange settles the limits for each paragraph and
 * FindInParagraph does the scan; the pointer returned points into the paragraph's own text.
 */
#include "fields/kinds/field_search.h"

#include <cstdint>

#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/text_position.h"

namespace {

constexpr uint8_t kFirstPlainCharacter = 0x05;  // below it: the code markers

char* FindInParagraph(Paragraph* p, uint16_t from, uint16_t to, int character, int kind) {
    if (to > p->length) to = p->length;
    for (uint16_t at = from; at < to && p->text[at];) {
        char* unit = p->text + at;
        const auto first = static_cast<uint8_t>(*unit);
        // The kind is read only when InlineUnitLength finds a unit in the bytes that remain.
        if (first == kCodeField && kind >= 0 && InlineUnitLength(unit, p->length - at) && FieldKind(unit) == kind)
            return unit + 4;
        if (first >= kFirstPlainCharacter && character >= 0 && first == character) return unit;
        const uint16_t next = NextUnitOffset(p->text, p->length, at);
        // An offset that does not advance would loop forever.
        if (next <= at) break;
        at = next;
    }
    return nullptr;
}

}  // namespace

char* FindFieldCodeInRange(DocumentView* view, Document*, const TextPosition* start, const TextPosition* end,
                           int character, int kind) {
    Paragraph* p = start->paragraph ? start->paragraph : view->currentFlow->firstParagraph;
    // Without an end paragraph the search stays in the starting one, up to the end offset.
    Paragraph* last = end->paragraph ? end->paragraph : p;
    uint16_t from = start->offset;
    // The start offset counts for the first paragraph only; later ones are searched from 0.
    for (; p; p = p->next, from = 0) {
        const bool isLast = p == last;
        if (char* found = FindInParagraph(p, from, isLast ? end->offset : p->length, character, kind)) return found;
        if (isLast) break;
    }
    return nullptr;
}

int CompareRangeEnds(const TextPosition* start, const TextPosition* end) {
    if (start->spare != end->spare) return 4;
    if (start->ordinal == end->ordinal && start->offset == end->offset) return 0;
    // The ordinal decides before the offset: start at ordinal 3 and end at 5 give 1, whatever
    // their offsets.
    if (end->ordinal != start->ordinal) return end->ordinal > start->ordinal ? 1 : -1;
    return end->offset > start->offset ? 1 : -1;
}
