// Interim service: word delimiters and the class of a spelling mark before a word, until the proofing tools are built.
#include "language/spell_marks.h"

#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"

namespace {

bool IsWordByte(uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\'' || c >= 0xC0;
}

}  // namespace

int IsWordDelimiter(const char* text) { return IsWordByte(static_cast<uint8_t>(*text)) ? 0 : 1; }

int SpellMarkAt(const Paragraph* paragraph, uint16_t offset, uint16_t* markOffset) {
    const char* text = paragraph->text;
    if (offset > paragraph->length) return 0;
    while (offset > 0) {
        const uint16_t previous = PreviousUnitOffset(text, offset);
        const auto c = static_cast<uint8_t>(text[previous]);
        if (c == kCodeField) {
            if (FieldKind(text + previous) != kFieldSpellingMark || FieldDataLength(text + previous) < 1) return 0;
            if (markOffset) *markOffset = previous;
            return static_cast<uint8_t>(FieldData(text + previous)[0]);
        }
        if (c != kCodeAttribute && c != kCodeOptionalHyphen && !IsWordByte(c)) return 0;
        offset = previous;
    }
    return 0;
}
