/*
 * Turns the column list stored in a resource-like memory block into an array of header columns,
 * and loads such an array into a header control of a dialog. Offsets in the block count from its
 * start and are checked against its size before they are followed. The captions are not copied on
 * reading, so the block must stay in place as long as the array is used.
 */
#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "controls/listheader/list_header_core.h"
#include "controls/listheader/list_header_window.h"
#include "dialogs/dialogs.h"

namespace {
constexpr uint16_t kFieldTypeHeaderColumns = 34;
constexpr uint16_t kFieldHasPointerArray = 0x8000;
constexpr uint32_t kFieldRecordSize = 22;

// Subtracting after the first test keeps a huge offset from wrapping round, as offset + length
// could.
bool Fits(uint32_t offset, uint32_t length, uint32_t blockSize) {
    return offset <= blockSize && length <= blockSize - offset;
}


// The caption after a record must end inside the block.
bool CaptionEnds(const uint8_t* block, uint32_t blockSize, uint32_t offset) {
    for (uint32_t i = offset; i < blockSize; i++)
        if (block[i] == 0) return true;
    return false;
}
}  // namespace

// Bitmap handles mean nothing outside the program that made them and are
// not taken over.
HeaderColumn HeaderColumnFromRecord(const uint8_t* p) {
    // Reads up to byte 33 of the record unchecked, so the caller tests the range first. The text
    // stays NULL here, because the caption lies behind the record and needs its own check.
    HeaderColumn column = {};
    column.mask = GetU32LE(p);
    column.width = static_cast<int32_t>(GetU32LE(p + 4));
    column.bitmapWidth = static_cast<int16_t>(GetU16LE(p + 20));
    column.bitmapHeight = static_cast<int16_t>(GetU16LE(p + 22));
    column.textMax = static_cast<int16_t>(GetU16LE(p + 24));
    column.format = GetU16LE(p + 26);
    column.formatMask = GetU16LE(p + 28);
    column.itemData = GetU32LE(p + 30);
    return column;
}

HeaderColumn* ReadHeaderColumnList(const uint8_t* block, uint32_t blockSize, uint32_t recordOffset, uint16_t* controlId,
                                   int32_t* count) {
    if (!Fits(recordOffset, kFieldRecordSize, blockSize)) return nullptr;
    const uint8_t* record = block + recordOffset;
    if (GetU16LE(record) != kFieldTypeHeaderColumns || !(GetU16LE(record + 4) & kFieldHasPointerArray)) return nullptr;
    const int32_t n = GetU16LE(record + 8);
    const uint32_t arrayOffset = GetU32LE(record + 18);
    // The count is limited before it sizes the allocation and the offset array of 4 bytes per
    // column.
    if (n > kHeaderMaxColumns || !Fits(arrayOffset, static_cast<uint32_t>(n) * 4, blockSize)) return nullptr;
    auto* columns = static_cast<HeaderColumn*>(MemAlloc(static_cast<uint32_t>(n + 1) * sizeof(HeaderColumn)));
    if (!columns) return nullptr;
    for (int32_t j = 0; j < n; j++) {
        const uint32_t offset = GetU32LE(block + arrayOffset + 4 * static_cast<uint32_t>(j));
        if (!Fits(offset, kHeaderColumnRecordSize, blockSize)) {
            MemFree(columns);
            return nullptr;
        }
        columns[j] = HeaderColumnFromRecord(block + offset);
        const uint32_t textOffset = offset + kHeaderColumnRecordSize;
        if (columns[j].mask & LHC_TEXT) {
            if (!CaptionEnds(block, blockSize, textOffset)) {
                MemFree(columns);
                return nullptr;
            }
            columns[j].text = const_cast<char*>(reinterpret_cast<const char*>(block + textOffset));
        }
    }
    // The extra entry with mask 0 ends the table for readers that get no count, such as the
    // header's WM_CREATE handling; an empty list is just this entry. The caller releases the array
    // with MemFree. controlId and count are written on success only.
    columns[n] = HeaderColumn{};
    if (controlId) *controlId = GetU16LE(record + 6);
    if (count) *count = n;
    return columns;
}

int WriteHeaderColumnField(HWND dialog, int controlId, const HeaderColumn* columns, int32_t count) {
    // Column 0 is deleted until the header answers other than 1, which it does once no column is
    // left. Inserting at rising indexes then keeps the array's order.
    while (SendItemMessage(dialog, controlId, LHM_DELETECOLUMN, 0, 0) == 1) {}
    for (int32_t j = 0; j < count; j++)
        SendItemMessage(dialog, controlId, LHM_INSERTCOLUMN, static_cast<WPARAM>(j),
                        reinterpret_cast<LPARAM>(&columns[j]));
    return 1;
}
