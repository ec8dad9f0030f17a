// The xBase kit: dBASE III and IV tables (.DBF) with their memo files (.DBT),
// read record by record, and new tables created from field descriptors. A
// production index (.MDX) is never needed: records are visited in record
// order. The kit touches no file itself; the caller hands it reads and
// writes at offsets of its own files.
#pragma once
#include <cstdint>

// Results of the kit.
constexpr int kXbaseSuccess = 0;
constexpr int kXbaseEndOfTable = 3;  // a skip ran past the last record
constexpr int kXbaseNoRecord = 5;    // no record with that number
constexpr int kXbaseFailed = -1;     // a damaged file or a failed read or write
constexpr int kXbaseNoMemory = -2;

constexpr int kXbaseNameSize = 11;  // bytes of a field name in the file

struct XbaseIo {
    void* file;
    // The bytes read (fewer at the end of the file), or -1.
    int32_t (*readAt)(void* file, uint32_t offset, void* buffer, uint32_t size);
    // The bytes written, or -1.
    int32_t (*writeAt)(void* file, uint32_t offset, const void* buffer, uint32_t size);
};

struct XbaseFieldInfo {
    char name[kXbaseNameSize + 1];  // terminated; as stored, blanks and all
    char type;                      // C, N, F, D, L, M, or another letter
    uint8_t length;
    uint8_t decimals;
};

struct XbaseTable;

// Opens the table of dbf; memo is the table's memo file or NULL. A table with
// memo fields opens without one; its memos read as empty.
int XbaseOpen(XbaseTable** out, const XbaseIo* dbf, const XbaseIo* memo);
void XbaseClose(XbaseTable* table);
// 1 when the table's header says that it has a production index.
int XbaseHasProductionIndex(const XbaseTable* table);

int32_t XbaseFieldCount(const XbaseTable* table);
// Field by 0-based index; NULL out of range.
const XbaseFieldInfo* XbaseField(const XbaseTable* table, int32_t field);

int32_t XbaseRecordCount(const XbaseTable* table);
// The current record's number; 0 while there is none (an empty table).
int32_t XbaseRecordNumber(const XbaseTable* table);
int XbaseGo(XbaseTable* table, int32_t record);
// To record 1; kXbaseEndOfTable for an empty table.
int XbaseTop(XbaseTable* table);
// One record on; kXbaseEndOfTable past the last one (the table then stands
// on no record).
int XbaseSkip(XbaseTable* table);
int XbaseDeleted(const XbaseTable* table);

// The current record's field as stored: length bytes, not terminated. NULL
// without a current record or out of range.
const char* XbaseFieldBytes(const XbaseTable* table, int32_t field);
// A date field's day number: 0 for a blank date, -1 for a damaged one.
int32_t XbaseFieldDay(const XbaseTable* table, int32_t field);
double XbaseFieldDouble(const XbaseTable* table, int32_t field);
char XbaseFieldLogical(const XbaseTable* table, int32_t field);
// The memo of the current record, terminated, with its length; NULL for an
// empty memo, a field that is no memo field, or a memo that cannot be read.
// The text lives until the next memo is read or the table is closed.
const char* XbaseMemo(XbaseTable* table, int32_t field, uint32_t* length);

// Writes a new empty table with the fields given (dBASE III form; a memo
// file when a field is of type M, then memo must be given). Stamps the header
// with the date given.
int XbaseCreate(const XbaseIo* dbf, const XbaseIo* memo, const XbaseFieldInfo* fields, int32_t count, int year,
                int month, int day);
// 1 when the descriptor can be written: a name of 1 to 10 letters, digits and
// underscores starting with a letter, and a length that suits the type.
int XbaseValidField(const XbaseFieldInfo* field);

// The day number (Julian day) of a date text "CCYYMMDD": 0 for 8 blanks, -1
// for another character or an impossible date.
int32_t XbaseDateToDay(const char* text);
// The text of a day number and a terminator; 8 blanks for 0 or less.
void XbaseDayToDate(int32_t day, char* text);
