/*
 * Carries format values into dialog field records and back, with a pair of flags standing for the
 * undefined or mixed state. The setters turn the format's marker value into those flags and
 * otherwise store 16 bits; the getters test kFieldUndefined first and hand the marker back. Bit
 * fields go through a FieldBitsMap, whose masks and shifts serve both directions.
 */
#include "formatdialogs/dialog_values.h"

#include "dialogs/dialog_units.h"
#include "dialogs/field_tables.h"

namespace {

void MakeUndefined(FieldRecord* record) { record->flags |= kFieldUndefined | kFieldUndefinedAllowed; }

void MakeDefined(FieldRecord* record, int32_t value) {
    record->flags &= ~(kFieldUndefined | kFieldUndefinedAllowed);
    record->value = static_cast<int16_t>(value);
}

}  // namespace

// Integer division drops the remainder: 508 gives 600, and 1017 gives 1220400 / 1016 = 1201.
int32_t ScaleLengthFromDisplay(int32_t value) { return value * 1200 / 1016; }

FieldRecord* SetFieldLength(FieldRecord* record, int32_t length) {
    if (length == kValueUndefined)
        MakeUndefined(record);
    else
        MakeDefined(record, ScaleLengthForDisplay(length));
    record->flags |= kFieldRefresh;
    return record;
}

// The low 16 bits are stored: 40000 is kept as -25536, and GetFieldWord reads it back as 40000.
void SetFieldWord(FieldRecord* record, int32_t value) {
    if (value == kValueUndefined)
        MakeUndefined(record);
    else
        MakeDefined(record, value & 0xFFFF);
    record->flags |= kFieldRefresh;
}

void SetFieldByte(FieldRecord* record, int32_t value) {
    if (value == kByteUndefined)
        MakeUndefined(record);
    else
        MakeDefined(record, value);
    record->flags |= kFieldRefresh;
}

void SetFieldWords(FieldRecord* first, const int16_t* values, int32_t count) {
    for (int32_t i = 0; i < count; i++) SetFieldWord(&first[i], values[i]);
}

void SetFieldEnabled(FieldRecord* record, int enable) {
    if (enable)
        record->flags &= ~kFieldDisabled;
    else
        record->flags |= kFieldDisabled;
    record->flags |= kFieldRefresh;
}

int32_t GetFieldLength(const FieldRecord* record) {
    if (record->flags & kFieldUndefined) return kValueUndefined;
    return ScaleLengthFromDisplay(record->value);
}

int32_t GetFieldLengthKept(const FieldRecord* record, int32_t original) {
    if (record->flags & kFieldUndefined) return kValueUndefined;
    // Both sides go through the conversion and 16-bit cast that SetFieldLength uses, so equality
    // means the field still holds the stored number.
    if (original != kValueUndefined && record->value == static_cast<int16_t>(ScaleLengthForDisplay(original)))
        return original;
    return ScaleLengthFromDisplay(record->value);
}

int32_t GetFieldWord(const FieldRecord* record) {
    if (record->flags & kFieldUndefined) return kValueUndefined;
    return static_cast<uint16_t>(record->value);
}

// With value mask 0x30, shift 4 and word 0x20 a plain field gets 2 and a radio group 3. The mixed
// bit is tested first and wins over the value bits.
void SetFieldsFromBits(FieldRecord* records, uint32_t word, const FieldBitsMap* map) {
    for (int32_t i = 0; i < map->count; i++) {
        FieldRecord* record = &records[map->recordIndexes[i]];
        if (word & map->mixedMasks[i]) {
            MakeUndefined(record);
            continue;
        }
        const int32_t radio = record->type == kFieldRadioGroup ? 1 : 0;
        MakeDefined(record, static_cast<int32_t>((word & map->valueMasks[i]) >> map->shifts[i]) + radio);
    }
}

uint32_t GetFieldBits(const FieldRecord* record, uint32_t word, uint32_t mixedMask, uint32_t valueMask, int32_t shift) {
    // An untouched mixed field keeps its mixed state and the value bits it came with.
    if (record->flags & kFieldUndefined) return word | mixedMask;
    // Undoes the radio offset: 3 becomes 2, shifted by 4 gives 0x20, and the mask keeps the result
    // out of neighbouring bits.
    const int32_t value = static_cast<uint16_t>(record->value) - (record->type == kFieldRadioGroup ? 1 : 0);
    return (word & ~(valueMask | mixedMask)) | ((static_cast<uint32_t>(value) << shift) & valueMask);
}

uint32_t GetBitsFromFields(const FieldRecord* records, uint32_t word, const FieldBitsMap* map) {
    // Each step starts from the previous result, so bits outside the masks keep the value they
    // came with.
    for (int32_t i = 0; i < map->count; i++)
        word =
            GetFieldBits(&records[map->recordIndexes[i]], word, map->mixedMasks[i], map->valueMasks[i], map->shifts[i]);
    return word;
}
