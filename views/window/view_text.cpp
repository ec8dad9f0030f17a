/*
 * Copies document text into caller buffers as plain characters, stepping unit by unit so that the
 * bytes inside an inline code are not taken for text. The selection copy drops every code, while
 * the paragraph copy puts the shown text of some fields in their place. Both cut off what does not
 * fit and end the buffer with a NUL.
 */
#include "views/window/view_text.h"

#include "base/files/little_endian.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"

namespace {

constexpr uint8_t kFieldDatabase = 0;
constexpr uint8_t kFieldPageNumber = 1;
constexpr uint8_t kFieldFormula = 8;
constexpr uint16_t kPageNumberTextAt = 4;
constexpr uint16_t kFormulaTextAt = 392;

bool IsCode(uint8_t byte) { return byte >= kCodeAttribute && byte <= kCodeOptionalHyphen; }

// Where the shown text of a field starts in its data; -1 for fields that show none.
int32_t ShownTextOffset(const char* code) {
    const char* data = FieldData(code);
    switch (FieldKind(code)) {
        case kFieldDatabase:
            // A database field keeps the offset of its text in its first two data bytes, so
            // shorter data has no offset to read.
            return FieldDataLength(code) >= 2 ? GetU16LE(data) : -1;
        case kFieldPageNumber:
            return kPageNumberTextAt;
        case kFieldFormula:
            return kFormulaTextAt;
        default:
            return -1;
    }
}

}  // namespace

int32_t GetSelectedText(const DocumentView* view, char* buffer, int32_t size) {
    if (size <= 0) return 0;
    TextPosition start, end;
    GetSelectionRange(view, &start, &end);
    const Paragraph* paragraph = start.paragraph;
    int32_t count = 0;
    if (paragraph) {
        // A selection that runs into a later paragraph is cut at the end of the first one.
        const uint16_t stop =
            end.paragraph == paragraph && end.offset < paragraph->length ? end.offset : paragraph->length;
        for (uint16_t at = start.offset; at < stop && count < size - 1;
             at = NextUnitOffset(paragraph->text, paragraph->length, at)) {
            const uint8_t byte = static_cast<uint8_t>(paragraph->text[at]);
            if (!IsCode(byte)) buffer[count++] = static_cast<char>(byte);
        }
    }
    buffer[count] = 0;
    return count;
}

int32_t GetParagraphPlainText(const Paragraph* paragraph, char* buffer, int32_t size) {
    if (size <= 0) return 0;
    int32_t count = 0;
    for (uint16_t at = 0; at < paragraph->length; at = NextUnitOffset(paragraph->text, paragraph->length, at)) {
        const char* unit = paragraph->text + at;
        const uint8_t byte = static_cast<uint8_t>(*unit);
        if (!IsCode(byte)) {
            // The limit leaves one byte more than the NUL needs: a size of 10 takes at most 8
            // characters, and a size of 1 gives just the NUL.
            if (count < size - 2) buffer[count++] = static_cast<char>(byte);
            continue;
        }
        if (byte != kCodeField || InlineUnitLength(unit, paragraph->length - at) == 0) continue;
        // The shown text never reaches beyond the field's own data.
        const int32_t from = ShownTextOffset(unit);
        const int32_t dataLength = FieldDataLength(unit);
        const char* data = FieldData(unit);
        // An offset of -1 skips the loop; otherwise copying ends at a NUL, at the end of the
        // field's data or when the buffer is full.
        for (int32_t i = from; i >= 0 && i < dataLength && data[i] && count < size - 2; ++i) buffer[count++] = data[i];
    }
    buffer[count] = 0;
    return count;
}
