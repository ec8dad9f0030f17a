// The kinds of field codes and the fixed layouts of their data. Field codes
// are stored with the paragraph text, so every offset below is a file format.
// Offsets count from the first data byte (after the kind byte).
#pragma once
#include <cstdint>

enum FieldKindValue : uint8_t {
    kFieldKindDatabase = 0,
    kFieldKindPageNumber = 1,
    kFieldKindDateTime = 2,
    kFieldKindNumbering = 4,
    kFieldKindFileName = 5,
    kFieldKindUserData = 6,
    kFieldKindFormula = 8,
    kFieldKindIndexEntry = 9,
    kFieldKindFootnote = 10,
    kFieldKindBookmark = 11,
    kFieldKindEmptiedDatabase = 12,
    kFieldKindRecordInfo = 13,
    kFieldKindPageCount = 14,
    kFieldKindSpellingMark = 18,
    kFieldKindSummary = 19,
    kFieldKindNamePart = 20,
};
// A kind no evaluator knows: a code whose data cannot be trusted becomes it,
// so that it is kept and stepped over but never read.
constexpr uint8_t kFieldKindUnused = 3;

// Page number and page count: u16 number shown, style, mode, char[20] result.
constexpr int kNumberFieldLength = 24;
constexpr int kNumberFieldStyle = 2;
constexpr int kNumberFieldMode = 3;
constexpr int kNumberFieldResult = 4;
constexpr int kNumberFieldResultSize = 20;
constexpr uint16_t kNumberNotShown = 0xFFFF;

// Date or time: u16 result offset, u16 result capacity, u32 time stamp, 0,
// date type, the picture (NUL-terminated), the result area.
constexpr int kDateFieldFixedLength = 71;  // plus the picture's length
constexpr int kDateFieldCapacity = 2;
constexpr int kDateFieldStamp = 4;
constexpr int kDateFieldType = 9;
constexpr int kDateFieldPicture = 10;
constexpr int kDateResultCapacity = 40;
constexpr int kDateResultArea = 60;
constexpr uint8_t kDateTypeCount = 6;

// Numbering label: style, levels shown, 7 reserved, counters of 9 levels
// (one byte each), 6 reserved, char[40] result. The high bytes of the
// counters go into reserved bytes (levels 1-7 from byte 2, 8-9 from byte 18),
// so that a label past the 255th of its level is counted on from where it
// stands; a file without them reads as counters below 256.
constexpr int kNumberingFieldLength = 64;
constexpr int kNumberingFieldStyle = 0;
constexpr int kNumberingFieldLevels = 1;
constexpr int kNumberingFieldCounters = 9;
constexpr int kNumberingLevelCount = 9;
constexpr int kNumberingFieldHighBytes = 2;
constexpr int kNumberingFieldHighBytesRest = 18;
constexpr int kNumberingHighBytesFirst = 7;
constexpr int kNumberingFieldResult = 24;
constexpr int kNumberingFieldResultSize = 40;

// File name, user data, record information, summary item, name part:
// u16 parameter, char[256] result.
constexpr int kTextFieldLength = 258;
constexpr int kTextFieldResult = 2;
constexpr int kTextFieldResultSize = 256;

// Formula: u16 hide flag, decimals, grouping, 30 reserved, char[256]
// formula, char[102] last evaluation, char[102] displayed text.
constexpr int kFormulaFieldLength = 494;
constexpr int kFormulaFieldHide = 0;
constexpr int kFormulaFieldDecimals = 2;
constexpr int kFormulaFieldGrouping = 3;
constexpr int kFormulaFieldText = 34;
constexpr int kFormulaTextSize = 256;
constexpr int kFormulaFieldEvaluation = kFormulaFieldText + kFormulaTextSize;
constexpr int kFormulaFieldDisplay = kFormulaFieldEvaluation + 102;
constexpr int kFormulaResultSize = 102;
constexpr uint8_t kFreeFormatDecimals = 240;
constexpr uint8_t kMostDecimals = 15;

// Database field (and the emptied one): u16 value offset (11), u16 value
// capacity, i16 record, blank suppression, 0, i16 field number, 0, value.
constexpr int kDatabaseFieldValue = 11;
constexpr int kDatabaseFieldCapacity = 2;
constexpr int kDatabaseFieldRecord = 4;
constexpr int kDatabaseFieldBlankSuppression = 6;
constexpr int kDatabaseFieldNumber = 8;
constexpr uint16_t kDatabaseRecordCurrent = 0x8001;  // the record the document shows

// Index entry: two bytes, u16 entry, u16 sub-entry, char[30] text.
constexpr int kIndexFieldLength = 36;
constexpr int kIndexFieldEntry = 2;
constexpr int kIndexFieldSubEntry = 4;

constexpr int kFootnoteFieldLength = 40;
constexpr int kBookmarkFieldLength = 2;  // the u16 bookmark index; a shown name follows

// Record information parameters.
constexpr uint16_t kRecordInfoSourceName = 0;
constexpr uint16_t kRecordInfoSourcePath = 1;
constexpr uint16_t kRecordInfoRecord = 2;
constexpr uint16_t kRecordInfoCount = 3;
