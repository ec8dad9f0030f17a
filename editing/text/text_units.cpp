/*
 * Converts between places that shift under editing and plain numbers: byte offsets to unit numbers
 * within a paragraph, and paragraph pointers to indexes in a flow. Both offset conversions walk
 * the text with NextUnitOffset and share one test of what counts, so they agree with each other.
 * Nothing is cached, so each call walks from the start.
 */
#include "editing/text/text_units.h"

#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"

namespace {

// Whether the unit starting at `code` counts as a text unit.
bool CountsAsUnit(const char* code, uint16_t remaining) {
    switch (static_cast<uint8_t>(code[0])) {
        case kCodeAttribute:
        case kCodeOptionalHyphen:
            return false;
        case kCodeField:
            // A field with no valid length counts as a unit, and its kind is then not read.
            return InlineUnitLength(code, remaining) == 0 || FieldKind(code) != kFieldSpellingMark;
        default:
            return true;
    }
}

}  // namespace

// A byte count that ends inside a unit includes that unit, since only its start is compared.
int32_t CharIndexOfOffset(const Paragraph* paragraph, uint32_t byteCount) {
    const char* text = paragraph->text;
    int32_t units = 0;
    for (uint16_t at = 0; at < byteCount && at < paragraph->length && text[at] != 0;) {
        if (CountsAsUnit(text + at, static_cast<uint16_t>(paragraph->length - at))) ++units;
        at = NextUnitOffset(text, paragraph->length, at);
    }
    return units;
}

// Zero-width codes before the wanted unit are skipped: with "a", an attribute code and "b", index
// 1 gives the offset of "b". An index past the last unit, or a negative one, gives the text end.
uint16_t OffsetOfCharIndex(const Paragraph* paragraph, int32_t unitIndex) {
    const char* text = paragraph->text;
    int32_t units = 0;
    uint16_t at = 0;
    while (at < paragraph->length && text[at] != 0) {
        const bool counts = CountsAsUnit(text + at, static_cast<uint16_t>(paragraph->length - at));
        if (counts && units == unitIndex) return at;
        if (counts) ++units;
        at = NextUnitOffset(text, paragraph->length, at);
    }
    return at;
}

int32_t ParagraphIndexInFlow(const TextFlow* flow, const Paragraph* paragraph) {
    int32_t index = 0;
    for (const Paragraph* p = flow->firstParagraph; p; p = p->next, ++index) {
        if (p == paragraph) return index;
    }
    return paragraph ? -1 : index;
}

// A negative index or one past the end gives NULL, so the paragraph count maps back to NULL.
Paragraph* ParagraphAtIndex(const TextFlow* flow, int32_t index) {
    Paragraph* p = flow->firstParagraph;
    for (int32_t i = 0; p && i < index; ++i) p = p->next;
    return index < 0 ? nullptr : p;
}

int32_t CountParagraphChain(const Paragraph* paragraph) {
    int32_t count = 0;
    for (; paragraph; paragraph = paragraph->next) ++count;
    return count;
}
