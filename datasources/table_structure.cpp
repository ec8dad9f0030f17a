/*
 * Keeps an ordered list of table fields valid while it is edited, and finally turns it into a
 * dBASE table file. New and changed lines go through PutStructureLine, which normalizes and checks
 * a copy before it touches the list. The running total of the field lengths is updated with each
 * insertion, replacement and deletion, so the record limit is tested without adding up the lines
 * again. One table of facts per type supplies the default sizes, the limits and the letter given
 * to the file writer.
 */
#include "datasources/table_structure.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "datasources/dbase_create.h"
#include "resources/resource_ids.h"

namespace {

struct TypeFacts {
    char letter;
    int32_t length;
    int32_t decimals;
    int32_t maxLength;  // 0: fixed
};
// In the order of StructureFieldType, whose values index this table.
constexpr TypeFacts kTypes[kStructureTypeCount] = {
    {'C', 30, 0, 254}, {'N', 10, 2, 19}, {'D', 8, 0, 0}, {'L', 1, 0, 0}, {'M', 10, 0, 0}};
// These three equal the dialog's control ids for the name, length and decimals, which receive the
// focus after a refusal.
constexpr int32_t kNameField = 10;
constexpr int32_t kLengthField = 12;
constexpr int32_t kDecimalsField = 13;

int32_t TypeOf(const StructureLine* line) {
    return line->type >= 0 && line->type < kStructureTypeCount ? line->type : kFieldCharacter;
}

// The decimals a numeric field of this length may have.
int32_t MaxDecimals(int32_t length) { return length > 2 ? length - 2 : 0; }

// The type must already be in range, because it indexes the table of facts. Types of fixed size
// need only a name.
StructureRefusal Check(const StructureLine& line) {
    if (!line.name[0]) return {kTextFieldNameMissing, 0, kNameField};
    const TypeFacts& facts = kTypes[line.type];
    if (line.type == kFieldCharacter && (line.length < 1 || line.length > facts.maxLength))
        return {kTextCharacterLengthWrong, 0, kLengthField};
    if (line.type == kFieldNumeric) {
        if (line.length < 1 || line.length > facts.maxLength) return {kTextNumericLengthWrong, 0, kLengthField};
        // Two places are kept back from the length: a length of 10 allows up to 8 decimals, a
        // length of 2 none.
        if (line.decimals < 0 || line.decimals > MaxDecimals(line.length))
            return {kTextTooManyDecimals, MaxDecimals(line.length), kDecimalsField};
    }
    return {0, 0, 0};
}

}  // namespace

void DefaultFieldSize(int32_t type, int32_t* length, int32_t* decimals) {
    const TypeFacts& facts = kTypes[type >= 0 && type < kStructureTypeCount ? type : kFieldCharacter];
    *length = facts.length;
    *decimals = facts.decimals;
}

bool HasChosenLength(int32_t type) { return type == kFieldCharacter || type == kFieldNumeric; }

int32_t FindStructureLine(const TableStructure* structure, const char* name) {
    for (int32_t i = 0; i < structure->count; i++)
        if (StrCmpN(structure->lines[i].name, name, kStructureNameSize - 1) == 0) return i;
    return -1;
}

StructureRefusal PutStructureLine(TableStructure* structure, const StructureLine* line, int32_t at, bool replace) {
    StructureLine made{};
    StrCopyN(made.name, line->name, kStructureNameSize - 1);
    made.type = TypeOf(line);
    made.length = line->length;
    // Only a numeric line keeps its decimals. A date line becomes 8 and 0 below, whatever the
    // caller passed.
    made.decimals = made.type == kFieldNumeric ? line->decimals : 0;
    if (!HasChosenLength(made.type)) DefaultFieldSize(made.type, &made.length, &made.decimals);
    // Searched with the name already cut to 10 characters, so two long names that differ only
    // after that count as the same.
    const int32_t taken = FindStructureLine(structure, made.name);
    // A replaced line may keep its own name; only another line with that name is a clash.
    if (taken >= 0 && !(replace && taken == at)) return {kTextFieldNameTaken, taken, kNameField};
    const StructureRefusal refusal = Check(made);
    if (refusal.message) return refusal;
    // The replaced line's length is taken off first: with a total of 3990, replacing a line of 30
    // leaves 3960 in use and room for 40. When replacing, `at` must be an existing line.
    const int32_t before = structure->total - (replace ? structure->lines[at].length : 0);
    if (before + made.length > kMaxRecordLength) return {kTextRecordTooLong, kMaxRecordLength - before, kLengthField};
    if (!replace && structure->count >= kMaxStructureLines)
        return {kTextRecordTooLong, kMaxRecordLength - before, kNameField};
    if (!replace) {
        if (at < 0 || at > structure->count) at = structure->count;
        // Opens the gap while count still has its old value, which gives the number of lines from
        // `at` on. The check above has made sure there is room for one more.
        memmove(&structure->lines[at + 1], &structure->lines[at],
                sizeof(StructureLine) * static_cast<size_t>(structure->count - at));
        structure->count++;
    }
    structure->lines[at] = made;
    structure->total = before + made.length;
    return {0, at, 0};
}

void DeleteStructureLine(TableStructure* structure, int32_t at) {
    if (at < 0 || at >= structure->count) return;
    structure->total -= structure->lines[at].length;
    if (structure->total < 0) structure->total = 0;
    // Lowered before the move, so that count - at is the number of lines behind the gap: deleting
    // index 0 of three moves two.
    structure->count--;
    memmove(&structure->lines[at], &structure->lines[at + 1],
            sizeof(StructureLine) * static_cast<size_t>(structure->count - at));
}

// Exchanges two lines, so neither the count nor the total changes.
int32_t MoveStructureLine(TableStructure* structure, int32_t at, int32_t step) {
    const int32_t to = at + step;
    if (at < 0 || at >= structure->count || to < 0 || to >= structure->count) return at;
    const StructureLine moved = structure->lines[at];
    structure->lines[at] = structure->lines[to];
    structure->lines[to] = moved;
    return to;
}

int CreateTableFromStructure(const char* path, const TableStructure* structure) {
    if (structure->count < 1) return 0;
    auto* fields =
        static_cast<XbaseFieldInfo*>(MemAlloc(sizeof(XbaseFieldInfo) * static_cast<uint32_t>(structure->count)));
    if (!fields) return 0;
    for (int32_t i = 0; i < structure->count; i++) {
        const StructureLine& line = structure->lines[i];
        XbaseFieldInfo& field = fields[i];
        field = XbaseFieldInfo{};
        AnsiToOemText(line.name, field.name);
        field.type = kTypes[TypeOf(&line)].letter;
        // Fits in a byte: PutStructureLine lets no length above 254 through, and no more than 17
        // decimals.
        field.length = static_cast<uint8_t>(line.length);
        field.decimals = static_cast<uint8_t>(line.decimals);
    }
    const int created = CreateDbaseTableFile(path, fields, structure->count);
    MemFree(fields);
    return created;
}
