/*
 * Finds word boundaries in paragraph text and the spelling mark that precedes a word. Both
 * searches step unit by unit from an offset and ask IsWordBreakAt where to stop, but test first
 * for attribute codes and optional hyphens, which it would report as breaks.
 */
#include "language/spell_marks.h"

#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "editing/text/text_positions.h"
#include "language/spell_checker.h"

namespace {

bool EndsRun(uint8_t c) { return c == 0 || c == ' ' || c == kCharTab || c <= kCodeOptionalHyphen; }

// Attribute codes and optional hyphens stand inside words without ending them.
bool InsideWordCode(uint8_t c) { return c == kCodeAttribute || c == kCodeOptionalHyphen; }

}  // namespace

int IsWordBreakAt(const char* text) {
    const auto c = static_cast<uint8_t>(*text);
    const char one[2] = {static_cast<char>(c), 0};
    if (c <= kCodeOptionalHyphen || SkipWordForSpelling(one)) return 1;
    if (IsWordCharacter(c)) return 0;
    // Looks past further signs: the apostrophe in "don't" and the dot in "a.-b" belong to the
    // word, the dot in "end. Next" does not.
    for (const char* t = text + 1; !EndsRun(static_cast<uint8_t>(*t)); ++t)
        if (IsWordCharacter(static_cast<uint8_t>(*t))) return 0;
    return 1;
}

int FindMarkBefore(const Paragraph* paragraph, uint16_t offset, uint16_t* markOffset) {
    const char* text = paragraph->text;
    if (offset > paragraph->length) return 0;
    while (offset > 0) {
        const uint16_t previous = PreviousUnitOffset(text, offset);
        const auto c = static_cast<uint8_t>(text[previous]);
        if (c == kCodeField) {
            // Any other field ends the search. The length test protects the read of the first data
            // byte, which is the mark's value.
            if (FieldKind(text + previous) != kFieldSpellingMark || FieldDataLength(text + previous) < 1) return 0;
            if (markOffset) *markOffset = previous;
            return static_cast<uint8_t>(FieldData(text + previous)[0]);
        }
        if (c != kCodeAttribute && c != kCodeOptionalHyphen && IsWordBreakAt(text + previous)) return 0;
        offset = previous;
    }
    return 0;
}

// Widens from the offset both ways; end is exclusive. In "ab cd" offset 2, just behind the b,
// gives 0 to 2, and offset 3 gives 3 to 5. start and end are written only on success.
int WordExtentAt(const Paragraph* paragraph, uint16_t offset, uint16_t* start, uint16_t* end) {
    const char* text = paragraph->text;
    const uint16_t length = paragraph->length;
    if (offset > length) return 0;
    uint16_t from = offset;
    while (from > 0) {
        const uint16_t previous = PreviousUnitOffset(text, from);
        const auto c = static_cast<uint8_t>(text[previous]);
        if (!InsideWordCode(c) && IsWordBreakAt(text + previous)) break;
        from = previous;
    }
    uint16_t to = offset;
    while (to < length) {
        const auto c = static_cast<uint8_t>(text[to]);
        if (!InsideWordCode(c) && IsWordBreakAt(text + to)) break;
        to = NextUnitOffset(text, length, to);
    }
    if (from == to) return 0;
    *start = from;
    *end = to;
    return 1;
}
