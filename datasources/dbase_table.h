// The program's layer over the xBase kit: one DbaseTable per open table, the
// current record loaded into a value buffer per field, and the kit's results
// turned into the program's result codes.
#pragma once
#include <cstdint>

#include "kits/xbase/xbase.h"

struct FileStream;
struct MemoryPool;

// Result codes (GetDbaseResult).
constexpr int32_t kDbaseSuccess = 0;
constexpr int32_t kDbaseBegun = -32767;
constexpr int32_t kDbaseNoMemory = -32766;
constexpr int32_t kDbaseEndOfTable = -32765;
constexpr int32_t kDbaseCannotOpen = -32762;
constexpr int32_t kDbaseNoIndex = -32761;
constexpr int32_t kDbaseFailed = -32759;
constexpr int32_t kDbaseNoRecord = -32756;

// Characters of a field name the program shows.
constexpr int kDbaseNameLength = 11;

struct DbaseTable {
    int32_t productionIndex;  // 1 when the table's index file was there
    XbaseTable* table;
    MemoryPool* pool;  // this record, the buffer array and every value buffer
    int32_t fieldCount;
    // By type letter after a load: C the text without trailing blanks; D an
    // i32 day number; F and N a double; L the letter. With no current record,
    // each field's name.
    char** values;
    FileStream* dbf;
    FileStream* dbt;  // NULL without a memo file
};

typedef int (*DbaseNameCallback)(int32_t field, const char* name, void* context);

DbaseTable* OpenDbaseTable(const char* path, int withIndex);
int32_t CloseDbaseTable(DbaseTable* table);
void ReadDbaseRecord(DbaseTable* table);
int32_t GoDbaseTop(DbaseTable* table);
int32_t GoDbaseRecord(DbaseTable* table, int32_t number);
// At the end of the table the table stays on its last record.
int32_t SkipDbaseRecord(DbaseTable* table);
int32_t GetDbaseRecordNumber(DbaseTable* table);
int32_t GetDbaseRecordCount(DbaseTable* table);
int IsDbaseRecordDeleted(DbaseTable* table);
// Each -1 for a field out of range.
int GetDbaseFieldType(DbaseTable* table, int32_t field);
int32_t GetDbaseFieldLength(DbaseTable* table, int32_t field);
int32_t GetDbaseFieldDecimals(DbaseTable* table, int32_t field);
// NULL for no M field, a field out of range or an empty memo.
const char* GetDbaseMemo(DbaseTable* table, int32_t field, uint32_t* length);
// The field's name as shown: at most 11 characters, trailing blanks removed,
// converted from the DOS code page (kDbaseNameLength + 1 bytes).
void GetDbaseFieldName(DbaseTable* table, int32_t field, char* name);
// Compared without case; the first match or -1.
int32_t FindDbaseField(DbaseTable* table, const char* name);
void EnumDbaseFieldNames(DbaseTable* table, DbaseNameCallback callback, void* context);
int32_t GetDbaseResult();
