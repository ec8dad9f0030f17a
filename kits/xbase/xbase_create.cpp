/*
 * Writes the files of a new, empty table. XbaseCreate passes the descriptors through
 * XbaseValidField and adds up the record size before it writes, so refused input leaves both files
 * untouched. The table's header, descriptors and end marks go out in one write; the memo header
 * follows only when a field is of type M.
 */
#include <cstdlib>
#include <cstring>

#include "kits/xbase/xbase.h"

namespace {

constexpr uint8_t kVersionDbase3 = 0x03;
constexpr uint8_t kVersionDbase3Memo = 0x83;
constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kDescriptorSize = 32;
constexpr uint32_t kMemoBlockSize = 512;
constexpr int32_t kMaxFields = 255;
constexpr uint32_t kMaxRecordSize = 65535;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Low byte first: 65 is stored as 0x41, 0x00.
void PutLe16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// A short write counts as a failure, just like -1.
bool WriteAll(const XbaseIo* io, uint32_t offset, const void* data, uint32_t size) {
    return io->writeAt(io->file, offset, data, size) == static_cast<int32_t>(size);
}

}  // namespace

int XbaseValidField(const XbaseFieldInfo* field) {
    int n = 0;
    while (n < kXbaseNameSize && field->name[n]) ++n;
    // The count stops at 11, so a name that fills all 11 bytes ends up here and is refused.
    if (n == 0 || n > 10 || !IsLetter(field->name[0])) return 0;
    for (int i = 1; i < n; ++i) {
        char c = field->name[i];
        if (!IsLetter(c) && !IsDigit(c) && c != '_') return 0;
    }
    switch (field->type) {
        case 'C':
            return field->length >= 1 && field->decimals == 0;
        case 'N':
        case 'F':
            // Decimals need room for the point and one digit before it: length 5 takes at most 3
            // decimals, as in 9.999.
            return field->length >= 1 && field->length <= 20 &&
                   (field->decimals == 0 || field->decimals + 2 <= field->length);
        case 'D':
            return field->length == 8 && field->decimals == 0;
        case 'L':
            return field->length == 1 && field->decimals == 0;
        case 'M':
            return field->length == 10 && field->decimals == 0;
        default:
            return 0;
    }
}

int XbaseCreate(const XbaseIo* dbf, const XbaseIo* memo, const XbaseFieldInfo* fields, int32_t count, int year,
                int month, int day) {
    if (count < 1 || count > kMaxFields) return kXbaseFailed;
    // Starts at 1 for the deletion mark before the fields: lengths 10 and 8 give a record of 19
    // bytes.
    uint32_t recordSize = 1;
    bool memos = false;
    for (int32_t i = 0; i < count; ++i) {
        if (!XbaseValidField(&fields[i])) return kXbaseFailed;
        recordSize += fields[i].length;
        memos = memos || fields[i].type == 'M';
    }
    if (recordSize > kMaxRecordSize || (memos && !memo)) return kXbaseFailed;
    // The last 1 is the mark that ends the descriptors: one field gives 32 + 32 + 1 = 65.
    uint32_t headerSize = kHeaderSize + kDescriptorSize * static_cast<uint32_t>(count) + 1;
    // The zeros from calloc serve as the record count and as the padding of short names. The extra
    // byte holds the end mark of the records, which the stored header size does not count.
    auto* header = static_cast<uint8_t*>(calloc(headerSize + 1, 1));
    if (!header) return kXbaseNoMemory;
    header[0] = memos ? kVersionDbase3Memo : kVersionDbase3;
    // Years since 1900 in one byte: 2024 is stored as 124.
    header[1] = static_cast<uint8_t>(year >= 1900 ? (year - 1900) % 256 : 0);
    header[2] = static_cast<uint8_t>(month);
    header[3] = static_cast<uint8_t>(day);
    PutLe16(header + 8, headerSize);
    PutLe16(header + 10, recordSize);
    for (int32_t i = 0; i < count; ++i) {
        uint8_t* d = header + kHeaderSize + kDescriptorSize * static_cast<uint32_t>(i);
        for (int n = 0; n < kXbaseNameSize && fields[i].name[n]; ++n) d[n] = static_cast<uint8_t>(fields[i].name[n]);
        d[11] = static_cast<uint8_t>(fields[i].type);
        d[16] = fields[i].length;
        d[17] = fields[i].decimals;
    }
    header[headerSize - 1] = 0x0D;
    header[headerSize] = 0x1A;  // the end of the (empty) records
    bool ok = WriteAll(dbf, 0, header, headerSize + 1);
    free(header);
    if (!ok) return kXbaseFailed;
    if (!memos) return kXbaseSuccess;
    // The memo file's header block: the next free block is 1.
    uint8_t block[kMemoBlockSize] = {1};
    return WriteAll(memo, 0, block, kMemoBlockSize) ? kXbaseSuccess : kXbaseFailed;
}
