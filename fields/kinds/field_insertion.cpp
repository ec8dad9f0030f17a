/*
 * Builds whole field codes in memory and inserts them through InsertCode. Kinds of fixed size go
 * through InsertFixed, which lets a small function fill a zeroed stack buffer; date and database
 * codes vary in length and use a heap block that is freed right after the insertion. FrameCode
 * must run once the length is known and before InsertCode. Document flags are set only when the
 * insertion succeeded.
 */
#include "fields/kinds/field_insertion.h"

#include <cstring>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/numbers/calendar.h"
#include "document/model/document.h"
#include "document/model/document_summary.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "editing/text/typing.h"
#include "fields/kinds/field_kinds.h"

namespace {

// The stack buffer in InsertFixed has this size, so it must be at least the longest length passed
// there: 494 for a formula, against 258 for the text kinds.
constexpr int kLargestFixedField = kFormulaFieldLength;
constexpr uint8_t kDateTypeFollowsClockFirst = 2;
constexpr uint8_t kDateTypeFollowsClockLast = 3;

// Frames data of `length` bytes (already in place at code + 4) as a field
// code of the kind.
void FrameCode(char* code, uint8_t kind, uint16_t length) {
    // The length counts the data alone and stands on both sides of it. With 24 data bytes the
    // marker is at 0, the length at 1, the kind at 3, the data at 4 to 27, 0xFF at 28, the length
    // again at 29 and the closing marker at 31.
    auto* bytes = reinterpret_cast<uint8_t*>(code);
    bytes[0] = kCodeField;
    PutU16LE(bytes + 1, length);
    bytes[3] = kind;
    bytes[4 + length] = 0xFF;
    PutU16LE(bytes + 5 + length, length);
    bytes[7 + length] = kCodeField;
}

int InsertCode(DocumentView* view, char* code, uint16_t length) {
    return InsertTextAtCursor(view->currentFlow, view, code, uint32_t{length} + kFieldOverhead, &view->charFormat, 1) !=
           0;
}

// A code of a fixed-size kind, its data zero but what fill() writes.
template <typename Fill>
int InsertFixed(DocumentView* view, uint8_t kind, uint16_t length, Fill fill) {
    char code[kLargestFixedField + kFieldOverhead] = {};
    fill(code + 4);
    FrameCode(code, kind, length);
    return InsertCode(view, code, length);
}

int InsertNumber(DocumentView* view, uint8_t kind, int mode, int style) {
    return InsertFixed(view, kind, kNumberFieldLength, [&](char* data) {
        // The zeroed buffer would otherwise say that number 0 is shown.
        PutU16LE(reinterpret_cast<uint8_t*>(data), kNumberNotShown);
        data[kNumberFieldStyle] = static_cast<char>(style);
        data[kNumberFieldMode] = static_cast<char>(mode);
    });
}

int InsertText(DocumentView* view, uint8_t kind, int parameter) {
    return InsertFixed(view, kind, kTextFieldLength, [&](char* data) {
        // The parameter keeps its low 16 bits; the result after it stays empty.
        PutU16LE(reinterpret_cast<uint8_t*>(data), static_cast<uint16_t>(parameter));
    });
}

int FlagOwnData(Document* document, int inserted) {
    // The flag is only ever added here, and the insertion's answer is passed on so that callers
    // can return it directly.
    if (inserted) document->flags |= kDocHasOwnDataFields;
    return inserted;
}

}  // namespace

int InsertPageNumberField(DocumentView* view, int mode, int style) {
    return InsertNumber(view, kFieldKindPageNumber, mode, style);
}

int InsertPageCountField(DocumentView* view, int mode, int style) {
    return InsertNumber(view, kFieldKindPageCount, mode, style);
}

int InsertDateTimeField(DocumentView* view, const char* picture, int, int dateType) {
    // A picture that would not fit a code is cut: the code length is 16 bits.
    const size_t pictureLength = strnlen(picture, 0xFFFF - kDateFieldFixedLength - kFieldOverhead);
    // The 71 fixed bytes are 10 before the picture, 1 for its terminator and 60 for the result
    // area.
    const auto length = static_cast<uint16_t>(pictureLength + kDateFieldFixedLength);
    auto* code = static_cast<char*>(MemAlloc(uint32_t{length} + kFieldOverhead));
    if (!code) return 0;
    std::memset(code, 0, uint32_t{length} + kFieldOverhead);
    auto* data = reinterpret_cast<uint8_t*>(code + 4);
    // The result starts right after the picture's terminator. A picture of 8 characters gives
    // offset 19 and length 79, so the stated capacity of 40 ends at byte 59, inside the data.
    PutU16LE(data, static_cast<uint16_t>(pictureLength + kDateFieldPicture + 1));
    PutU16LE(data + kDateFieldCapacity, kDateResultCapacity);
    PutU32LE(data + kDateFieldStamp, static_cast<uint32_t>(GetCurrentTimeSeconds(nullptr)));
    data[kDateFieldType] = static_cast<uint8_t>(dateType);
    // The terminator is not copied; the cleared block already supplies it.
    std::memcpy(data + kDateFieldPicture, picture, pictureLength);
    FrameCode(code, kFieldKindDateTime, length);
    const int inserted = InsertCode(view, code, length);
    // Freed before the answer is tested, so that both outcomes release the block.
    MemFree(code);
    if (!inserted) return 0;
    Document* document = view->document;
    document->flags |= kDocHasDateFields;
    // Types 2 and 3 mark the document as holding calculated fields as well as date fields.
    if (dateType >= kDateTypeFollowsClockFirst && dateType <= kDateTypeFollowsClockLast)
        document->flags |= kDocHasCalculatedFields;
    return 1;
}

int InsertDatabaseFieldCode(DocumentView* view, int field, int capacity, int blankSuppression) {
    // With this limit the data length plus the frame still fits 16 bits, so the cast below cannot
    // wrap.
    constexpr int kLargestCapacity = 0xFFFF - kDatabaseFieldValue - kFieldOverhead;
    if (capacity < 0) capacity = 0;
    if (capacity > kLargestCapacity) capacity = kLargestCapacity;
    const auto length = static_cast<uint16_t>(kDatabaseFieldValue + capacity);
    auto* code = static_cast<char*>(MemAlloc(uint32_t{length} + kFieldOverhead));
    if (!code) return 0;
    std::memset(code, 0, uint32_t{length} + kFieldOverhead);
    auto* data = reinterpret_cast<uint8_t*>(code + 4);
    // The value area follows the fixed part directly and stays zero, so the field starts with an
    // empty value.
    PutU16LE(data, kDatabaseFieldValue);
    PutU16LE(data + kDatabaseFieldCapacity, static_cast<uint16_t>(capacity));
    PutU16LE(data + kDatabaseFieldRecord, kDatabaseRecordCurrent);
    data[kDatabaseFieldBlankSuppression] = static_cast<uint8_t>(blankSuppression);
    PutU16LE(data + kDatabaseFieldNumber, static_cast<uint16_t>(field));
    FrameCode(code, kFieldKindDatabase, length);
    const int inserted = InsertCode(view, code, length);
    MemFree(code);
    return inserted;
}

int InsertNumberingField(DocumentView* view, int style) {
    return InsertFixed(view, kFieldKindNumbering, kNumberingFieldLength,
                       [&](char* data) { data[kNumberingFieldStyle] = static_cast<char>(style); });
}

int InsertFileNameField(Document* document, DocumentView* view, int parameter) {
    return FlagOwnData(document, InsertText(view, kFieldKindFileName, parameter));
}

int InsertUserDataField(Document* document, DocumentView* view, int fieldNumber) {
    return FlagOwnData(document, InsertText(view, kFieldKindUserData, fieldNumber));
}

int InsertRecordNumberField(DocumentView* view, int parameter) {
    // Unlike the other text kinds, this one sets no document flag.
    return InsertText(view, kFieldKindRecordInfo, parameter);
}

int InsertSummaryField(Document* document, DocumentView* view, int item) {
    // The summary comes first, so that no code is inserted when there is none to show.
    if (!EnsureDocumentSummary(document)) return 0;
    return FlagOwnData(document, InsertText(view, kFieldKindSummary, item));
}

int InsertNamePartField(Document* document, DocumentView* view, int part) {
    return FlagOwnData(document, InsertText(view, kFieldKindNamePart, part));
}

int InsertFormulaField(Document* document, DocumentView* view, int decimals, int grouping, int hide,
                       const char* formula) {
    const int inserted = InsertFixed(view, kFieldKindFormula, kFormulaFieldLength, [&](char* data) {
        PutU16LE(reinterpret_cast<uint8_t*>(data + kFormulaFieldHide), static_cast<uint16_t>(hide));
        data[kFormulaFieldDecimals] = static_cast<char>(decimals);
        data[kFormulaFieldGrouping] = static_cast<char>(grouping);
        // At most 255 characters are copied, and the zeroed byte after them ends the text. A
        // formula of 300 characters fills bytes 34 to 288, byte 289 stays 0, and the evaluation
        // begins at 290.
        std::memcpy(data + kFormulaFieldText, formula, strnlen(formula, kFormulaTextSize - 1));
    });
    if (inserted) document->flags |= kDocHasCalculatedFields;
    return inserted;
}
