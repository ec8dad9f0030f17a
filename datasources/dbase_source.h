// dBASE tables behind DataSource: the walks over their records and their
// field values as texts in the regional form.
#pragma once
#include <cstdint>

#include "datasources/data_source.h"

struct DbaseTable;

// 1 with the source's driver, kind, field count, record count and current
// record filled; 0 when the file is no dBASE table.
int OpenDbaseSource(DataSource* source, int16_t kind);
void CloseDbaseSource(DataSource* source);
int StartDbaseWalk(DataSource* source, int16_t mode);
int NextDbaseRecord(DataSource* source);
int32_t FindDbaseSourceField(DataSource* source, const char* name);
int32_t GetDbaseFieldValue(DataSource* source, int32_t field, NamedValue** out, int32_t size);
int32_t GetDbaseFieldTextLength(DataSource* source, int32_t field);
int32_t GetDbaseFieldWidth(DataSource* source, int32_t field);
void EnumDbaseRecordFields(DataSource* source, RecordFieldCallback callback, int32_t record, void* context);
