/*
 * Turns a field table resource into one block of memory and finds records and 32-bit values in it.
 * LoadFieldTable positions a stream and passes it to ReadFieldTable, which reads the raw bytes,
 * lets MeasureReferences check the offsets and sum the extra room, and then builds records whose
 * pointers lead into the same block. The check has to come first, because the relocation follows
 * the offsets without testing them again. The type predicates decide which meaning an overlapping
 * word has.
 */
#include "dialogs/field_tables.h"

#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "controls/listheader/list_header_core.h"
#include "controls/listheader/list_header_window.h"
#include "dialogs/file_list_fields.h"

namespace {

constexpr uint16_t kFieldTableResourceType = 1;
constexpr uint32_t kHeaderTextFlag = 0x2;

// The offset lies over min, and for a list header over max too, since that type alone uses all 32
// bits.
uint32_t ArrayOffset(const uint8_t* raw, uint16_t type) {
    return type == kFieldListHeader ? GetU32LE(raw + 18) : GetU16LE(raw + 18);
}

// Types whose decimals word counts shown decimals; every other type with a
// text keeps the capacity of its text buffer there.
bool DecimalsAreShown(uint16_t type) {
    switch (type) {
        case kFieldScaled:
        case kFieldScaledCombo:
        case kFieldScaledList:
        case kFieldMeasurement:
        case kFieldMeasurementList:
        case kFieldMeasurementCombo:
            return true;
        default:
            return false;
    }
}

// The sum is made in 64 bits so that it cannot wrap: offset 0xFFFFFFFF with length 1 would come
// out as 0 in 32 bits and pass.
bool Fits(uint64_t offset, uint64_t length, uint32_t size) { return offset + length <= size; }

// Checks that every reference of the raw records stays inside the raw block
// (texts end there: the block is followed by a zero byte in memory) and sums
// the room the relocated pointer arrays and column records need.
bool MeasureReferences(const uint8_t* raw, uint32_t rawSize, int32_t n, uint32_t* extra) {
    // An offset below this would point into the records themselves and is refused. The caller has
    // already made sure that n records fit in the raw block.
    const uint32_t recordsEnd = static_cast<uint32_t>(n) * kFieldRecordResourceSize;
    *extra = 0;
    for (int32_t i = 0; i < n; i++) {
        const uint8_t* r = raw + i * kFieldRecordResourceSize;
        const uint16_t type = GetU16LE(r);
        const uint16_t flags = GetU16LE(r + 4);
        const uint16_t count = GetU16LE(r + 8);
        if (flags & kFieldTableList) {
            const uint32_t array = ArrayOffset(r, type);
            if (array < recordsEnd || !Fits(array, 4ull * count, rawSize)) return false;
            for (uint32_t k = 0; k < count; k++) {
                const uint32_t entry = GetU32LE(raw + array + 4 * k);
                // A column needs its whole fixed record inside the block, a plain text at least
                // its first byte.
                const uint32_t need = type == kFieldListHeader ? kHeaderColumnRecordSize : 1;
                if (entry < recordsEnd || !Fits(entry, need, rawSize)) return false;
            }
            *extra += count * static_cast<uint32_t>(sizeof(void*));
            // These sums must match how far ReadFieldTable moves its arrays pointer. A header with
            // three columns takes three pointers and three HeaderColumn structures.
            if (type == kFieldListHeader) *extra += count * static_cast<uint32_t>(sizeof(HeaderColumn));
        }
        const uint32_t word = GetU32LE(r + 28);
        if (word && !FieldHasStepWord(type) && type != kFieldPageSize && type != kFieldOrientedPageSize) {
            const uint32_t at = word & 0xFFFF;
            // A text buffer is written to later, so its whole capacity has to lie in the block: in
            // one of 200 bytes, a text at 190 with capacity 20 is refused. A capacity of 0 is
            // checked as 1.
            const uint32_t capacity = DecimalsAreShown(type) ? 1 : GetU16LE(r + 26);
            if (at < recordsEnd || !Fits(at, capacity ? capacity : 1, rawSize)) return false;
        }
    }
    return true;
}

// list and text stay null here, as they can be set only once the final block exists. For list
// types min and max just receive the bytes of the array offset.
FieldRecord RecordFromResource(const uint8_t* r) {
    FieldRecord f = {};
    f.type = GetU16LE(r);
    f.options = GetU16LE(r + 2);
    f.flags = GetU16LE(r + 4);
    f.id = GetU16LE(r + 6);
    f.count = GetU16LE(r + 8);
    f.longMax = GetU32LE(r + 10);
    f.longLow = GetU16LE(r + 14);
    f.value = static_cast<int16_t>(GetU16LE(r + 16));
    f.min = static_cast<int16_t>(GetU16LE(r + 18));
    f.max = static_cast<int16_t>(GetU16LE(r + 20));
    f.mask = GetU16LE(r + 22);
    f.scale = GetU16LE(r + 24);
    f.decimals = GetU16LE(r + 26);
    if (FieldHasStepWord(f.type)) {
        f.step = GetU16LE(r + 28);
        f.messageId = GetU16LE(r + 30);
    }
    f.objectWord = GetU32LE(r + 32);
    return f;
}

}  // namespace

// The reference check, the relocation and the choice of range message all depend on this answer,
// so a type added here loses its text pointer and gains a message number.
bool FieldHasStepWord(uint16_t type) {
    switch (type) {
        case kFieldInteger:
        case kFieldMeasurement:
        case kFieldSpinInteger:
        case kFieldSpinScaled:
        case kFieldSpinMeasurement:
        case kFieldLong:
        case kFieldSpinLong:
            return true;
        default:
            return false;
    }
}

bool IsFileListField(uint16_t type) {
    return type == kFieldOpenFile || type == kFieldSaveFile || type == kFieldNameFile;
}

bool IsGroupField(uint16_t type) {
    switch (type) {
        case kFieldCheckGroup:
        case kFieldRadioGroup:
        case kFieldTriStateGroup:
        case kFieldOrientation:
        case kFieldPageSize:
        case kFieldOrientedPageSize:
        case kFieldSpinInteger:
        case kFieldSpinScaled:
        case kFieldSpinMeasurement:
            return true;
        default:
            return false;
    }
}

FieldRecord* ReadFieldTable(FileStream* stream, HINSTANCE, int32_t* count) {
    uint8_t head[6];
    // The head holds three 16-bit words: type, size and record count. The size includes the count
    // word, so two records without further data have size 74, of which 72 bytes remain to be read.
    if (FileRead(head, 1, 4, stream) != 4 || GetU16LE(head) != kFieldTableResourceType) return nullptr;
    if (FileRead(head + 4, 1, 2, stream) != 2) return nullptr;
    const uint32_t size = GetU16LE(head + 2);
    const int32_t n = GetU16LE(head + 4);
    if (size < 2) return nullptr;
    const uint32_t rawSize = size - 2;
    if (static_cast<uint64_t>(n) * kFieldRecordResourceSize > rawSize) return nullptr;
    auto* raw = static_cast<uint8_t*>(MemAlloc(rawSize + 1));
    if (!raw) return nullptr;
    uint32_t extra = 0;
    // The references are examined only after a complete read; a short one frees the buffer and
    // gives NULL.
    if (FileRead(raw, 1, static_cast<int32_t>(rawSize), stream) != static_cast<int32_t>(rawSize) ||
        !MeasureReferences(raw, rawSize, n, &extra)) {
        MemFree(raw);
        return nullptr;
    }
    // One block: the records, the relocated arrays, then the resource's bytes
    // (with a closing zero), so that the caller frees everything at once.
    const uint32_t recordsSize = static_cast<uint32_t>(n) * sizeof(FieldRecord);
    auto* block = static_cast<uint8_t*>(MemAlloc(recordsSize + extra + rawSize + 1));
    if (!block) {
        MemFree(raw);
        return nullptr;
    }
    auto* table = reinterpret_cast<FieldRecord*>(block);
    uint8_t* arrays = block + recordsSize;
    uint8_t* data = arrays + extra;
    for (uint32_t i = 0; i < rawSize; i++) data[i] = raw[i];
    MemFree(raw);

    for (int32_t i = 0; i < n; i++) {
        // From here on the offsets are resolved against the copy inside the block, as the first
        // buffer is gone.
        const uint8_t* r = data + i * kFieldRecordResourceSize;
        FieldRecord& f = table[i];
        f = RecordFromResource(r);
        f.flags |= kFieldRefresh;
        if (IsFileListField(f.type)) PrepareFileLists();
        if (f.flags & kFieldTableList) {
            const uint32_t array = ArrayOffset(r, f.type);
            auto** pointers = reinterpret_cast<void**>(arrays);
            arrays += f.count * sizeof(void*);
            // The pointer array is reserved before this loop, so the columns of a list header
            // follow it one by one and each pointer leads to its own column.
            for (uint32_t k = 0; k < f.count; k++) {
                uint8_t* entry = data + GetU32LE(data + array + 4 * k);
                if (f.type != kFieldListHeader) {
                    pointers[k] = entry;
                    continue;
                }
                auto* column = reinterpret_cast<HeaderColumn*>(arrays);
                arrays += sizeof(HeaderColumn);
                *column = HeaderColumnFromRecord(entry);
                // A column's text starts right behind its fixed record, and only the mask tells
                // whether there is one.
                column->text = (column->mask & kHeaderTextFlag)
                                   ? reinterpret_cast<char*>(entry + kHeaderColumnRecordSize)
                                   : nullptr;
                pointers[k] = column;
            }
            f.list = pointers;
        }
        if (f.type == kFieldHiddenControl) f.flags |= kFieldDisabled | kFieldHidden;
        const uint32_t word = GetU32LE(r + 28);
        // Page-size fields keep the engine's paper array at 28; whatever the
        // resource holds there must not be taken for an allocation.
        if (word && !FieldHasStepWord(f.type) && f.type != kFieldPageSize && f.type != kFieldOrientedPageSize)
            f.text = reinterpret_cast<char*>(data + (word & 0xFFFF));
    }
    // count is written only on success; after a NULL result it still holds what the caller put
    // there.
    if (count) *count = n;
    return table;
}

FieldRecord* LoadFieldTable(HINSTANCE module, uint32_t number, int32_t* count) {
    FileStream* stream = OpenResourceStream();
    if (!stream) return nullptr;
    FieldRecord* table = nullptr;
    // A missing resource leaves table NULL, and the stream is closed either way.
    if (SeekResource(module, stream, number, kResFieldTable)) table = ReadFieldTable(stream, module, count);
    CloseResourceStream(stream);
    return table;
}

FieldRecord* FindFieldRecord(FieldRecord* table, int32_t count, int controlId) {
    if (!table) return nullptr;
    for (int32_t i = 0; i < count; i++) {
        FieldRecord* f = &table[i];
        if (IsGroupField(f->type)) {
            // A group with id 100 and count 3 owns 100 to 102; with count 0 it owns nothing.
            if (controlId >= f->id && controlId < f->id + f->count) return f;
        } else if (IsFileListField(f->type)) {
            // The quick-path ids go to the first file-list record in the table, whatever its own
            // id is.
            if (controlId == kQuickPathAddFolder || controlId == kQuickPathCommand2 || controlId == kQuickPathEdit ||
                (controlId >= kQuickPathFirst && controlId <= kQuickPathLast) ||
                (controlId >= f->id && controlId <= f->id + 7))
                return f;
        } else if (controlId == f->id) {
            return f;
        }
    }
    return nullptr;
}

// Joins the halves, value above longLow: 1 and 4464 give 70000. For these types value alone is not
// the number.
int32_t GetFieldLong(const FieldRecord* record) {
    return static_cast<int32_t>(record->longLow | static_cast<uint32_t>(static_cast<uint16_t>(record->value)) << 16);
}

void SetFieldLong(FieldRecord* record, int32_t value) {
    record->longLow = static_cast<uint16_t>(value);
    record->value = static_cast<int16_t>(static_cast<uint32_t>(value) >> 16);
}

// A minimum of -100000 is 0xFFFE7960, so min becomes 31072 and max becomes -2. Neither is a bound
// by itself.
void SetFieldLongRange(FieldRecord* record, int32_t min, int32_t max) {
    const auto low = static_cast<uint32_t>(min);
    record->min = static_cast<int16_t>(low & 0xFFFF);
    record->max = static_cast<int16_t>(low >> 16);
    record->longMax = static_cast<uint32_t>(max);
}

// The low half must be widened as unsigned. A minimum of 40000 keeps -25536 in min, and its sign
// would otherwise fill the upper half with ones.
int32_t GetFieldLongMin(const FieldRecord* record) {
    return static_cast<int32_t>(static_cast<uint16_t>(record->min) |
                                static_cast<uint32_t>(static_cast<uint16_t>(record->max)) << 16);
}
