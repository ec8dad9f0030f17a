/*
 * Opens a table and moves through its records by way of a cache of consecutive records. XbaseOpen
 * checks the header, loads the field descriptors, allocates the cache and then tries record 1. Go,
 * top and skip all reach a record through LoadRecord, which sets the current number and a pointer
 * into the cache. The field readers take their bytes from that pointer through XbaseFieldBytes, so
 * those bytes hold only until the cache is filled again.
 */
#include "kits/xbase/xbase_table.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kDescriptorSize = 32;
constexpr uint8_t kDescriptorEnd = 0x0D;
constexpr uint32_t kCacheBytes = 65536;
constexpr int32_t kMaxFields = 2046;  // what a 16-bit header size can describe
constexpr uint8_t kDeletedMark = '*';

uint32_t Le16(const uint8_t* p) { return p[0] | p[1] << 8; }
// The top byte is cast first, since shifting a value of 0x80 or more by 24 would overflow an int.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// A read cut short by the end of the file counts as a failure.
bool ReadExactly(const XbaseIo* io, uint32_t offset, void* buffer, uint32_t size) {
    return io->readAt(io->file, offset, buffer, size) == static_cast<int32_t>(size);
}

// Needs a header size of at least 65, which XbaseOpen checks, so that there is room for one
// descriptor. Whatever it has allocated for the table when it fails is left to XbaseClose; only
// the raw block is freed here.
int ReadDescriptors(XbaseTable* table) {
    uint32_t room = (table->headerSize - kHeaderSize) / kDescriptorSize;
    auto* block = static_cast<uint8_t*>(malloc(room * kDescriptorSize + 1));
    if (!block) return kXbaseNoMemory;
    uint32_t got = room * kDescriptorSize;
    if (!ReadExactly(&table->dbf, kHeaderSize, block, got)) {
        free(block);
        return kXbaseFailed;
    }
    // The list ends at the end mark or where the header has no room for another descriptor. With a
    // 65-byte header the room is 1, and the mark itself lies beyond the bytes read.
    int32_t count = 0;
    while (static_cast<uint32_t>(count) < room && block[count * kDescriptorSize] != kDescriptorEnd) ++count;
    if (count == 0 || count > kMaxFields) {
        free(block);
        return kXbaseFailed;
    }
    table->fields = static_cast<XbaseFieldInfo*>(calloc(count, sizeof(XbaseFieldInfo)));
    table->offsets = static_cast<uint32_t*>(calloc(count, sizeof(uint32_t)));
    if (!table->fields || !table->offsets) {
        free(block);
        return kXbaseNoMemory;
    }
    uint32_t offset = 1;  // after the deletion mark
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* d = block + i * kDescriptorSize;
        XbaseFieldInfo* field = &table->fields[i];
        // The calloc above leaves the name terminated even when all 11 bytes are used.
        for (int n = 0; n < kXbaseNameSize && d[n]; ++n) field->name[n] = static_cast<char>(d[n]);
        field->type = static_cast<char>(d[11]);
        field->length = d[16];
        field->decimals = d[17];
        // Offsets count from the start of the record: fields of 10 and 8 bytes stand at 1 and 11,
        // and the record needs 19 bytes.
        table->offsets[i] = offset;
        offset += field->length;
        if (field->type == 'M') table->hasMemo = 1;
    }
    free(block);
    table->fieldCount = count;
    // The fields must fit the records the header describes.
    return offset <= table->recordSize ? kXbaseSuccess : kXbaseFailed;
}

// Expects a record from 1 to recordCount, which its callers ensure. A record already in the cache
// costs no read; otherwise the cache is refilled starting at that record, so reading forward needs
// one read for many records.
int LoadRecord(XbaseTable* table, int32_t record) {
    if (record < table->cacheFirst || record >= table->cacheFirst + table->cacheCount) {
        int32_t count = table->recordCount - record + 1;
        if (count > table->cacheCapacity) count = table->cacheCapacity;
        // With a header of 65 bytes and records of 19, record 3 starts at 65 + 2 * 19 = 103.
        uint64_t offset = table->headerSize + static_cast<uint64_t>(record - 1) * table->recordSize;
        if (offset > 0xFFFFFFFFu) return kXbaseFailed;
        int32_t got = table->dbf.readAt(table->dbf.file, static_cast<uint32_t>(offset), table->cache,
                                        static_cast<uint32_t>(count) * table->recordSize);
        if (got < static_cast<int32_t>(table->recordSize)) {
            // The read may have overwritten the buffer, so the cache is marked empty and the next
            // request reads again.
            table->cacheCount = 0;
            return kXbaseFailed;
        }
        table->cacheFirst = record;
        // Only whole records count: 50 bytes of 19-byte records make 2. The header may promise
        // more records than the file holds.
        table->cacheCount = got / static_cast<int32_t>(table->recordSize);
    }
    table->current = record;
    table->record = table->cache + static_cast<uint32_t>(record - table->cacheFirst) * table->recordSize;
    return kXbaseSuccess;
}

// Skips leading blanks, takes a sign, digits with one point and an exponent, and stops at the
// first character that does not fit. A blank field gives 0.
double ParseNumber(const char* text, uint32_t length) {
    uint32_t i = 0;
    while (i < length && text[i] == ' ') ++i;
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    double value = 0;
    // 0 until the point is met, then ten times larger for each decimal: "-12.50" gives value 1250
    // and scale 100, so -12.5.
    double scale = 0;
    for (; i < length; ++i) {
        char c = text[i];
        if (c == '.' && scale == 0) {
            scale = 1;
        } else if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            if (scale) scale *= 10;
        } else {
            break;
        }
    }
    if (scale > 1) value /= scale;
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool down = false;
        if (i < length && (text[i] == '-' || text[i] == '+')) down = text[i++] == '-';
        int exponent = 0;
        for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
            // Further digits are passed over once the exponent has reached 1000, which keeps the
            // int from overflowing.
            if (exponent < 1000) exponent = exponent * 10 + (text[i] - '0');
        }
        value *= pow(10.0, down ? -exponent : exponent);
    }
    return negative ? -value : value;
}

}  // namespace

int XbaseOpen(XbaseTable** out, const XbaseIo* dbf, const XbaseIo* memo) {
    *out = nullptr;
    uint8_t header[kHeaderSize];
    if (!ReadExactly(dbf, 0, header, kHeaderSize)) return kXbaseFailed;
    // The zeroed table lets XbaseClose free one that is only partly built, and gives no current
    // record and an empty cache to start with.
    auto* table = static_cast<XbaseTable*>(calloc(1, sizeof(XbaseTable)));
    if (!table) return kXbaseNoMemory;
    table->dbf = *dbf;
    table->version = header[0];
    uint32_t records = Le32(header + 4);
    // Record numbers are signed, so a larger count is cut to the highest int32_t.
    table->recordCount = records > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(records);
    table->headerSize = Le16(header + 8);
    table->recordSize = Le16(header + 10);
    table->productionIndex = header[28] & 1;
    int result = kXbaseFailed;
    // dBASE III and IV tables: 3 in the low bits, memo flags above them.
    if ((header[0] & 0x07) == 3 && table->headerSize >= kHeaderSize + kDescriptorSize + 1 && table->recordSize >= 2)
        result = ReadDescriptors(table);
    if (result == kXbaseSuccess) {
        // As many whole records as fit into 65536 bytes: 3449 of 19 bytes each.
        table->cacheCapacity = static_cast<int32_t>(kCacheBytes / table->recordSize);
        if (table->cacheCapacity < 1) table->cacheCapacity = 1;
        table->cache = static_cast<uint8_t*>(malloc(static_cast<uint32_t>(table->cacheCapacity) * table->recordSize));
        if (!table->cache) result = kXbaseNoMemory;
    }
    if (result != kXbaseSuccess) {
        XbaseClose(table);
        return result;
    }
    // Until here hasMemo says that a field of type M exists; from here on it also says that there
    // is a memo file to read.
    if (memo && table->hasMemo) {
        table->memo = *memo;
        table->memoBlockSize = ReadXbaseMemoBlockSize(memo, table->version);
    } else {
        table->hasMemo = 0;
    }
    // The result is not passed on: a table whose first record cannot be read still opens, with no
    // current record.
    if (table->recordCount > 0) LoadRecord(table, 1);
    *out = table;
    return kXbaseSuccess;
}

// Accepts NULL and a partly built table, since free ignores NULL. The caller's files stay open.
void XbaseClose(XbaseTable* table) {
    if (!table) return;
    free(table->fields);
    free(table->offsets);
    free(table->cache);
    free(table->memoText);
    free(table);
}

int XbaseHasProductionIndex(const XbaseTable* table) { return table->productionIndex; }

int32_t XbaseFieldCount(const XbaseTable* table) { return table->fieldCount; }

const XbaseFieldInfo* XbaseField(const XbaseTable* table, int32_t field) {
    return field >= 0 && field < table->fieldCount ? &table->fields[field] : nullptr;
}

int32_t XbaseRecordCount(const XbaseTable* table) { return table->recordCount; }

int32_t XbaseRecordNumber(const XbaseTable* table) { return table->current; }

// A number out of range leaves the current record as it was.
int XbaseGo(XbaseTable* table, int32_t record) {
    if (record < 1 || record > table->recordCount) return kXbaseNoRecord;
    return LoadRecord(table, record);
}

int XbaseTop(XbaseTable* table) {
    if (table->recordCount < 1) {
        table->current = 0;
        return kXbaseEndOfTable;
    }
    return LoadRecord(table, 1);
}

// After the end the current number is 0, so another skip would start again at record 1; a loop has
// to stop at kXbaseEndOfTable.
int XbaseSkip(XbaseTable* table) {
    if (table->current >= table->recordCount) {
        table->current = 0;
        table->record = nullptr;
        return kXbaseEndOfTable;
    }
    return LoadRecord(table, table->current + 1);
}

// The current number is tested first because record is NULL when the table stands on no record.
int XbaseDeleted(const XbaseTable* table) { return table->current && table->record[0] == kDeletedMark ? 1 : 0; }

const char* XbaseFieldBytes(const XbaseTable* table, int32_t field) {
    if (!table->current || field < 0 || field >= table->fieldCount) return nullptr;
    return reinterpret_cast<const char*>(table->record + table->offsets[field]);
}

int32_t XbaseFieldDay(const XbaseTable* table, int32_t field) {
    const char* bytes = XbaseFieldBytes(table, field);
    // XbaseDateToDay reads 8 characters, so a shorter field would be read past its end. The
    // field's type is not checked.
    if (!bytes || table->fields[field].length < 8) return -1;
    return XbaseDateToDay(bytes);
}

double XbaseFieldDouble(const XbaseTable* table, int32_t field) {
    const char* bytes = XbaseFieldBytes(table, field);
    return bytes ? ParseNumber(bytes, table->fields[field].length) : 0;
}

char XbaseFieldLogical(const XbaseTable* table, int32_t field) {
    const char* bytes = XbaseFieldBytes(table, field);
    return bytes && table->fields[field].length ? bytes[0] : ' ';
}

// The field holds the memo's block number as decimal digits. Blanks and zero bytes are skipped
// wherever they stand, and another character makes the memo unreadable.
const char* XbaseMemo(XbaseTable* table, int32_t field, uint32_t* length) {
    *length = 0;
    const char* bytes = XbaseFieldBytes(table, field);
    if (!bytes || table->fields[field].type != 'M' || !table->hasMemo) return nullptr;
    uint32_t block = 0;
    bool digits = false;
    for (uint32_t i = 0; i < table->fields[field].length; ++i) {
        char c = bytes[i];
        if (c >= '0' && c <= '9') {
            // Keeps the next step within 32 bits: 268435455 * 10 + 9 still fits.
            if (block > 0x0FFFFFFF) return nullptr;
            block = block * 10 + static_cast<uint32_t>(c - '0');
            digits = true;
        } else if (c != ' ' && c != 0) {
            return nullptr;
        }
    }
    // Block 0 is the memo file's own header, so 0 means no memo, as does a blank field.
    if (!digits || block == 0) return nullptr;
    return ReadXbaseMemo(table, block, length);
}
