/*
 * Picks a check by the field's kind, and the check compares the data length, offsets and
 * capacities with the bytes present. Only after those tests pass does it write terminators and
 * correct settings that are out of range, so a refused code keeps its data unchanged.
 * CheckFieldData turns a refusal into a change of the kind byte alone.
 */
#include "fields/kinds/field_data.h"

#include "base/files/little_endian.h"
#include "document/model/inline_codes.h"
#include "fields/kinds/field_kinds.h"

namespace {

// The last byte of a text area becomes its terminator.
void EndText(char* data, int offset, int size) { data[offset + size - 1] = 0; }

bool CheckDatabase(char* data, int length) {
    if (length < kDatabaseFieldValue + 1) return false;
    const int offset = GetU16LE(data);
    const int capacity = GetU16LE(data + kDatabaseFieldCapacity);
    // The value needs at least one byte, for its terminator. With 35 data bytes, offset 11 and
    // capacity 24 just fit (11 + 24 = 35), while capacity 25 is refused.
    if (offset < kDatabaseFieldValue || capacity < 1 || offset + capacity > length) return false;
    EndText(data, offset, capacity);
    return true;
}

bool CheckDateTime(char* data, int length) {
    if (length < kDateFieldFixedLength) return false;
    const int offset = GetU16LE(data);
    const int capacity = GetU16LE(data + kDateFieldCapacity);
    // The result must start past the picture's first byte, so that the picture has room for a
    // terminator. With the result at 19, the picture area is bytes 10 to 18 and byte 18 becomes 0.
    if (offset <= kDateFieldPicture || capacity < 1 || offset + capacity > length) return false;
    EndText(data, kDateFieldPicture, offset - kDateFieldPicture);
    EndText(data, offset, capacity);
    if (static_cast<uint8_t>(data[kDateFieldType]) >= kDateTypeCount) data[kDateFieldType] = 0;
    return true;
}

bool CheckNumbering(char* data, int length) {
    if (length < kNumberingFieldLength) return false;
    // The layout has counters for 9 levels only, so a larger number of levels is cut to 9.
    if (static_cast<uint8_t>(data[kNumberingFieldLevels]) > kNumberingLevelCount)
        data[kNumberingFieldLevels] = kNumberingLevelCount;
    EndText(data, kNumberingFieldResult, kNumberingFieldResultSize);
    return true;
}

bool CheckFormula(char* data, int length) {
    if (length < kFormulaFieldLength) return false;
    const auto decimals = static_cast<uint8_t>(data[kFormulaFieldDecimals]);
    // Values 0 to 15 and 240 are kept; another one, such as 16, becomes 240.
    if (decimals > kMostDecimals && decimals != kFreeFormatDecimals) data[kFormulaFieldDecimals] = kFreeFormatDecimals;
    EndText(data, kFormulaFieldText, kFormulaTextSize);
    EndText(data, kFormulaFieldEvaluation, kFormulaResultSize);
    EndText(data, kFormulaFieldDisplay, kFormulaResultSize);
    return true;
}

bool CheckFixedText(char* data, int length, int needed, int textOffset) {
    if (length < needed) return false;
    // The text area runs from textOffset to the end of the fixed part, so the byte cleared is
    // needed - 1: byte 23 for a page number.
    EndText(data, textOffset, needed - textOffset);
    return true;
}

bool CheckKind(uint8_t kind, char* data, int length) {
    switch (kind) {
        case kFieldKindDatabase:
        case kFieldKindEmptiedDatabase:
            return CheckDatabase(data, length);
        case kFieldKindPageNumber:
        case kFieldKindPageCount:
            return CheckFixedText(data, length, kNumberFieldLength, kNumberFieldResult);
        case kFieldKindDateTime:
            return CheckDateTime(data, length);
        case kFieldKindNumbering:
            return CheckNumbering(data, length);
        case kFieldKindFileName:
        case kFieldKindUserData:
        case kFieldKindRecordInfo:
        case kFieldKindSummary:
        case kFieldKindNamePart:
            return CheckFixedText(data, length, kTextFieldLength, kTextFieldResult);
        case kFieldKindFormula:
            return CheckFormula(data, length);
        case kFieldKindIndexEntry:
            // The text starts after the sub-entry's two bytes, at 6, which leaves 30 bytes up to
            // 36.
            return CheckFixedText(data, length, kIndexFieldLength, kIndexFieldSubEntry + 2);
        case kFieldKindFootnote:
            return CheckFixedText(data, length, kFootnoteFieldLength, kFootnoteFieldLength - 1);
        case kFieldKindBookmark:
            if (length < kBookmarkFieldLength) return false;
            // Without a name the area has size 0, and EndText would then clear byte 1, the high
            // byte of the bookmark index.
            if (length > kBookmarkFieldLength) EndText(data, kBookmarkFieldLength, length - kBookmarkFieldLength);
            return true;
        case kFieldKindSpellingMark:
            return length >= 1;
        default:
            // Kinds nobody evaluates show nothing whatever their data.
            return true;
    }
}

}  // namespace

int CheckFieldData(char* code) {
    const uint8_t kind = FieldKind(code);
    if (CheckKind(kind, code + 4, FieldDataLength(code))) return 1;
    // The length stays as it was, so the code can still be stepped over as a whole.
    code[3] = static_cast<char>(kFieldKindUnused);
    return 0;
}
