// The driver of delimited text sources: each line a record, its fields
// separated by one character, the first line also giving the field names.
// It only reads.
#pragma once
#include <cstdint>

#include "datasources/data_source.h"
#include "datasources/text_reader.h"

struct TextTable {
    TextReader reader;
    char** values;  // into line; NULL for a field the line does not have
    char* line;     // the line last read, its fields cut in place
    char** names;   // into firstLine
    char* firstLine;
    uint32_t lineCapacity;
    int32_t separator;
    int32_t dos;  // 1: text in the DOS code page
    int32_t lineLoaded;
};

// 1 with the source's driver, kind, field count and record count filled; 0
// (the source untouched) when the file is no delimited text.
int OpenTextTable(DataSource* source, int16_t kind);
void CloseTextTable(DataSource* source);
// Rewinds; modes 1 and 2 load line 1, mode 3 the range's first line. 1, or 0
// when the line cannot be loaded.
int StartTextWalk(DataSource* source, int16_t mode);
int NextTextRecord(DataSource* source);
// Rewinds and loads line n; fails (and rewinds) when the file ends first.
int GoTextRecord(TextTable* table, int32_t fieldCount, int32_t n);
// The first field whose name is name exactly, or -1.
int32_t FindTextField(const TextTable* table, int32_t fieldCount, const char* name);
// The field's text on the current line, NULL when the line does not have it.
const char* TextFieldText(const TextTable* table, int32_t field);
void EnumTextRecordFields(DataSource* source, RecordFieldCallback callback, int32_t record, void* context);
