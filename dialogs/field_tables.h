// Field tables: the typed values of a dialog, read by number from the
// resource file, each record bound to one control or a group of controls.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct FileStream;

// A field record in memory. The resource holds 36-byte records with 32-bit
// offsets; in memory the references are real pointers, so the parts that the
// resource lets overlap (the list pointer over min and max, the text pointer
// over step and messageId) are separate fields here. Which of them a record
// uses depends on its type, as in the resource.
struct FieldRecord {
    uint16_t type;
    uint16_t options;
    uint16_t flags;
    uint16_t id;
    uint16_t count;
    uint32_t longMax;
    uint16_t longLow;  // low half of longValue; value is its high half
    int16_t value;
    int16_t min;  // low half of longMin; page width of page-size fields
    int16_t max;  // high half of longMin; page height of page-size fields
    void* list;   // list types: the list array
    uint16_t mask;
    uint16_t scale;
    uint16_t decimals;
    char* text;  // text buffer or other data of the types without step
    uint16_t step;
    uint16_t messageId;
    uintptr_t objectWord;  // free for the table's user; record 0: the dialog object
};

constexpr int kFieldRecordResourceSize = 36;
constexpr int16_t kFieldNone = -1;
constexpr int16_t kFieldNotSet = static_cast<int16_t>(0x8000);  // page sizes

// flags
constexpr uint16_t kFieldListHasFocus = 0x0002;
constexpr uint16_t kFieldSendLimit = 0x0004;
constexpr uint16_t kFieldCheckRange = 0x0008;
constexpr uint16_t kFieldDisabled = 0x0010;
constexpr uint16_t kFieldHidden = 0x0020;
constexpr uint16_t kFieldShownOnExpand = 0x0040;
constexpr uint16_t kFieldQuiet = 0x0080;
constexpr uint16_t kFieldInvalid = 0x0200;
constexpr uint16_t kFieldRefresh = 0x0400;
constexpr uint16_t kFieldReadAll = 0x0800;
constexpr uint16_t kFieldUndefined = 0x1000;
constexpr uint16_t kFieldUndefinedAllowed = 0x2000;
constexpr uint16_t kFieldNotify = 0x4000;
constexpr uint16_t kFieldTableList = 0x8000;

// options
constexpr uint16_t kFieldOptionEndsDialog = 0x0001;       // list types: confirming ends like OK
constexpr uint16_t kFieldOptionExpand = 0x0001;           // type 10
constexpr uint16_t kFieldOptionSigned = 0x0001;           // types 21, 23
constexpr uint16_t kFieldOptionReplaceSilently = 0x0001;  // type 12
constexpr uint16_t kFieldOptionColourList = 0x0002;       // types 5, 7
constexpr uint16_t kFieldOptionExpandUncentred = 0x0002;  // type 10
constexpr uint16_t kFieldOptionApplyText = 0x0002;        // types 11, 12, 30
constexpr uint16_t kFieldOptionHelp = 0x0004;             // type 10
constexpr uint16_t kFieldOptionTemplatesOnly = 0x0004;    // type 12
constexpr uint16_t kFieldOptionOwnHelpTopic = 0x0010;     // type 10
constexpr uint16_t kFieldOptionPortrait = 0x0020;         // types 17, 18, 19
constexpr uint16_t kFieldUnitInch = 0x0002;
constexpr uint16_t kFieldUnitCentimetre = 0x0004;
constexpr uint16_t kFieldUnitPoint = 0x0008;
constexpr uint16_t kFieldUnitPica = 0x0010;
constexpr uint16_t kFieldUnitMillimetre = 0x0080;
constexpr uint16_t kFieldUnitMask = 0x009E;

enum FieldType : uint16_t {
    kFieldText = 1,
    kFieldInteger = 2,
    kFieldCheckGroup = 3,
    kFieldRadioGroup = 4,
    kFieldTextList = 5,
    kFieldIntegerList = 6,
    kFieldTextCombo = 7,
    kFieldIntegerCombo = 8,
    kFieldScaled = 9,
    kFieldButton = 10,
    kFieldOpenFile = 11,
    kFieldSaveFile = 12,
    kFieldTriStateGroup = 13,
    kFieldStatic = 14,
    kFieldScaledCombo = 15,
    kFieldScaledList = 16,
    kFieldOrientation = 17,
    kFieldPageSize = 18,
    kFieldOrientedPageSize = 19,
    kFieldMeasurement = 20,
    kFieldSpinInteger = 21,
    kFieldSpinScaled = 22,
    kFieldSpinMeasurement = 23,
    kFieldMeasurementList = 24,
    kFieldMeasurementCombo = 25,
    kFieldMultiSelect = 26,
    kFieldHiddenControl = 27,
    kFieldStateOnly28 = 28,
    kFieldStateOnly29 = 29,
    kFieldNameFile = 30,
    kFieldLong = 31,
    kFieldSpinLong = 32,
    kFieldStateOnly33 = 33,
    kFieldListHeader = 34,
};

// The ids of the quick-path commands that belong to a dialog's file list.
constexpr int kQuickPathAddFolder = 30101;
constexpr int kQuickPathCommand2 = 30102;
constexpr int kQuickPathEdit = 30103;
constexpr int kQuickPathFirst = 30112;
constexpr int kQuickPathLast = 30211;

// The table of the resource of type 1 with that number: one MemAlloc block
// holding the records and everything they point to; NULL when missing or
// damaged. count receives the number of records.
FieldRecord* LoadFieldTable(HINSTANCE module, uint32_t number, int32_t* count);
// The reading step behind LoadFieldTable, from a positioned stream.
FieldRecord* ReadFieldTable(FileStream* stream, HINSTANCE module, int32_t* count);
// The first record the control id belongs to, or NULL.
FieldRecord* FindFieldRecord(FieldRecord* table, int32_t count, int controlId);

int32_t GetFieldLong(const FieldRecord* record);
void SetFieldLong(FieldRecord* record, int32_t value);
int32_t GetFieldLongMin(const FieldRecord* record);
// The lowest and highest value of a 32-bit number field.
void SetFieldLongRange(FieldRecord* record, int32_t min, int32_t max);

// Types whose word at 28 holds step and messageId, not a text.
bool FieldHasStepWord(uint16_t type);
// The file-list types 11, 12 and 30.
bool IsFileListField(uint16_t type);
// The types whose controls form a group id..id+count-1.
bool IsGroupField(uint16_t type);
