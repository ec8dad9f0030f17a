// The field lines of a new dBASE table as the structure dialog builds them:
// checked one by one, their lengths summed against the record's limit, and
// written as a new table.
#pragma once
#include <cstdint>

constexpr int kStructureNameSize = 11;  // at most 10 characters
constexpr int32_t kMaxStructureLines = 255;
constexpr int32_t kMaxRecordLength = 4000;

// The types offered, in the order of the dialog's type list.
enum StructureFieldType : int32_t { kFieldCharacter, kFieldNumeric, kFieldDate, kFieldLogical, kFieldMemo };
constexpr int32_t kStructureTypeCount = 5;

struct StructureLine {
    char name[kStructureNameSize];
    int32_t type;
    int32_t length;
    int32_t decimals;
};

struct TableStructure {
    StructureLine lines[kMaxStructureLines];
    int32_t count;
    int32_t total;  // the sum of the lines' lengths
};

// The length and decimals a type starts with; the fixed types keep them.
void DefaultFieldSize(int32_t type, int32_t* length, int32_t* decimals);
// Whether the type's length is the user's to choose.
bool HasChosenLength(int32_t type);
// The line with this name (its first 10 bytes compared exactly), or -1.
int32_t FindStructureLine(const TableStructure* structure, const char* name);

// What a refused line is told: the message, and its number to format with
// (the decimals allowed, the room left in the record) or the line to select
// (a taken name); the field at fault gets the focus.
struct StructureRefusal {
    int32_t message;  // 0 when the line was taken
    int32_t detail;
    int32_t focusField;
};

// Puts the line at `at` (count: appended), or in place of line `at` when
// replacing; the name is cut to 10 characters and the fixed types take their
// own length. On refusal nothing changes.
StructureRefusal PutStructureLine(TableStructure* structure, const StructureLine* line, int32_t at, bool replace);
void DeleteStructureLine(TableStructure* structure, int32_t at);
// Moves line `at` one place up (step -1) or down (step 1); the new place,
// which is `at` itself at either end.
int32_t MoveStructureLine(TableStructure* structure, int32_t at, int32_t step);

// Writes a new empty table of these fields at path (names in the DOS code
// page), beside an existing file that it replaces only once complete. 1, or 0.
int CreateTableFromStructure(const char* path, const TableStructure* structure);
