// Moving values between format records and the field records of a dialog:
// values with their undefined (mixed) state, lengths between the document
// unit (1/1200 inch) and the dialog unit (1/1016 inch), and the bit fields of
// a format word spread over several records.
#pragma once
#include <cstdint>

struct FieldRecord;

// The "not set or mixed" values of 16-bit and byte fields of the formats.
constexpr int32_t kValueUndefined = -0x8000;
constexpr int32_t kByteUndefined = 255;

// A measurement in 1/1016 inch in 1/1200 inch, truncated.
int32_t ScaleLengthFromDisplay(int32_t value);

FieldRecord* SetFieldLength(FieldRecord* record, int32_t length);
void SetFieldWord(FieldRecord* record, int32_t value);
void SetFieldByte(FieldRecord* record, int32_t value);
void SetFieldWords(FieldRecord* first, const int16_t* values, int32_t count);

// Enables or disables the record's control at the next writing.
void SetFieldEnabled(FieldRecord* record, int enable);

// kValueUndefined when undefined, else the length the field shows.
int32_t GetFieldLength(const FieldRecord* record);
// As GetFieldLength, but the length the field was filled from when the field
// still shows what SetFieldLength stored for it: the conversion to the dialog
// unit and back is not exact (0 comes back as 1, 1200 as 1201), and a length
// the user did not change must not drift.
int32_t GetFieldLengthKept(const FieldRecord* record, int32_t original);
// kValueUndefined when undefined, else the value as 0..65535.
int32_t GetFieldWord(const FieldRecord* record);

// How a format word spreads over records: for each entry, the record index,
// the bits of the word it shows, their distance from bit 0, and the bit of
// the same word that says the field is mixed (a 16-bit format word may carry
// its mixed word in the high half). A radio group shows the field's
// value plus 1.
struct FieldBitsMap {
    const uint16_t* recordIndexes;
    const uint32_t* valueMasks;
    const int16_t* shifts;
    const uint32_t* mixedMasks;
    int32_t count;
};

void SetFieldsFromBits(FieldRecord* records, uint32_t word, const FieldBitsMap* map);
uint32_t GetFieldBits(const FieldRecord* record, uint32_t word, uint32_t mixedMask, uint32_t valueMask, int32_t shift);
uint32_t GetBitsFromFields(const FieldRecord* records, uint32_t word, const FieldBitsMap* map);
