// A data source: an open table of records whose fields are merged into
// documents, a dBASE table or a delimited text file behind one interface.
#pragma once
#include <cstdint>

#include "datasources/named_value.h"

struct FileStream;

// DataSourceKind, as documents and list templates store it.
constexpr int16_t kSourceDelimited = 3;      // regional list separator, Windows text
constexpr int16_t kSourceTabbed = 4;         // tab, Windows text
constexpr int16_t kSourceDbase = 5;          // Windows text
constexpr int16_t kSourceDosDelimited = 64;  // from here on DOS (437) text
constexpr int16_t kSourceDosTabbed = 65;
constexpr int16_t kSourceDosDbase = 66;

// RecordSelection
constexpr int16_t kSelectNone = 0;
constexpr int16_t kSelectAll = 1;
constexpr int16_t kSelectMarked = 2;
constexpr int16_t kSelectRange = 3;

constexpr int kSourcePathSize = 261;
constexpr int kSelectionPathSize = 263;

struct DataSource {
    char path[kSourcePathSize];
    char selectionPath[kSelectionPathSize];
    FileStream* selectionFile;  // read-only, NULL when there is none
    int16_t kind;               // of the driver that opened the file
    int16_t mode;
    int16_t fieldCount;
    int32_t recordCount;
    int32_t currentRecord;  // 1-based
    int32_t rangeFirst;
    int32_t rangeLast;
    void* driver;
};

// A field is named by its 0-based index, or by a name: a value of
// kFieldByName or more is the address of the name.
typedef intptr_t DataField;
constexpr intptr_t kFieldByName = 0x10000;
inline DataField FieldNamed(const char* name) { return reinterpret_cast<intptr_t>(name); }

// Called for each field of a record: the field's index, its text and value
// (both NULL for the names of a delimited source). 0 stops a delimited source.
typedef int (*RecordFieldCallback)(int32_t field, const char* text, NamedValue* value, void* context);

DataSource* OpenDataSource(const char* path, int16_t kind);
// The kind that opened, or 0.
int16_t OpenDataSourceAs(DataSource* source, int16_t kind);
void CloseDataSource(DataSource* source);
// 0 while the source walks the marked records.
int32_t GetDataSourceRecordCount(DataSource* source);
// Record 0 reports the field names; record n is first lowered to the count.
void EnumRecordFields(DataSource* source, RecordFieldCallback callback, int32_t record, void* context);
// The text length, 0 without a value, -1 for a field out of range (*out NULL).
int32_t GetFieldValue(DataSource* source, DataField field, NamedValue** out, int32_t size);
int32_t GetFieldText(DataSource* source, DataField field, char* buffer, int32_t size);
int32_t GetFieldTextLength(DataSource* source, DataField field);
int32_t GetFieldWidth(DataSource* source, DataField field);
// 1, or 0 when the walk's first record cannot be reached.
int SetRecordSelection(DataSource* source, int16_t mode);
// 1 with the range stored and the mode set to the range; 0 (nothing changed)
// unless 1 <= first <= last <= record count.
int SetRecordRange(DataSource* source, int32_t first, int32_t last);
// 1 when the walk's next record is loaded, 0 at its end.
int NextRecord(DataSource* source);
int IsDataSourceReady();
