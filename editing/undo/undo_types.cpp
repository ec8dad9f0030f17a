// The constant table of undo types: which types undo and which redo, the
// partner each takes when performed, and the name of each step.
#include <array>

#include "editing/undo/undo_history.h"
#include "resources/resource_ids.h"

namespace {

// On the undo side of a pair undo is 1, on the redo side 0, and partner names the type on the
// other side. An entry left at zero, as for type 0, has no partner.
struct UndoTypeInfo {
    uint16_t text;
    uint16_t partner;
    uint32_t undo;
};

// The name of each undo type that starts a pair (the redo type shares it).
struct PairName {
    int32_t undoType;
    uint16_t text;
};

// Each row fills two types, undoType and the number after it. Types 7 to 9 and 118 to 121 are
// absent because several undo types share one redo type there; BuildTable writes those itself.
constexpr PairName kPairNames[] = {
    {1, kTextUndoTyping},
    {3, kTextUndoFormatting},
    {5, kTextUndoFormatting},
    {10, kTextUndoPaste},
    {12, kTextUndoReplace},
    {14, kTextUndoSpelling},
    {16, kTextUndoPageBreak},
    {18, kTextUndoThesaurus},
    {20, kTextUndoCut},
    {22, kTextUndoPaste},
    {24, kTextUndoDeleteObjects},
    {26, kTextUndoInsertObjects},
    {28, kTextUndoMoveObjects},
    {30, kTextUndoObjectProperties},
    {32, kTextUndoResizeObject},
    {34, kTextUndoCutCells},
    {36, kTextUndoPasteCells},
    {38, kTextUndoDeleteCells},
    {40, kTextUndoCellOperation},
    {42, kTextUndoTableFormat},
    {44, kTextUndoInsertRows},
    {46, kTextUndoInsertColumns},
    {48, kTextUndoInsertObject},
    {50, kTextUndoInsertField},
    {52, kTextUndoStackingOrder},
    {54, kTextUndoCharacterStyles},
    {56, kTextUndoParagraphFormat},
    {58, kTextUndoGrid},
    {60, kTextUndoMoveGuide},
    {62, kTextUndoAddGuide},
    {64, kTextUndoSectionBreak},
    {66, kTextUndoColumnBreak},
    {68, kTextUndoResizeCells},
    {70, kTextUndoCellFormatting},
    {72, kTextUndoBulletsNumbering},
    {74, kTextUndoSectionFormat},
    {76, kTextUndoNestedTable},
    {78, kTextUndoNewSection},
    {80, kTextUndoGroup},
    {82, kTextUndoUngroup},
    {84, kTextUndoLinkFrames},
    {86, kTextUndoBuildIndex},
    {88, kTextUndoBuildContents},
    {90, kTextUndoIndexEntries},
    {92, kTextUndoFootnote},
    {94, kTextUndoBullets},
    {96, kTextUndoNumbering},
    {98, kTextUndoBookmark},
    {100, kTextUndoPageFormat},
    {102, kTextUndoParagraphCharacters},
    {104, kTextUndoTextModule},
    {106, kTextUndoCalculation},
    {108, kTextUndoUnused},
    {110, kTextUndoFormula},
    {112, kTextUndoInsertTable},
    {114, kTextUndoInsertFieldText},
    {116, kTextUndoSymbol},
    {122, kTextUndoUnlinkFrame},
    {124, kTextUndoTyping},
    {126, kTextUndoObjectList},
    {128, kTextUndoDatabase},
    {130, kTextUndoWordDictionary},
    {132, kTextUndoTableDialog},
    {134, kTextUndoTableProperties},
    {136, kTextUndoTableSort},
    {138, kTextUndoSortRows},
};

// Evaluated at compile time, so a type number beyond the table stops the build instead of writing
// past its end. The row for 5 makes type 5 an undo type with partner 6, and type 6 a redo type
// with partner 5.
constexpr std::array<UndoTypeInfo, kUndoTypeCount> BuildTable() {
    std::array<UndoTypeInfo, kUndoTypeCount> table{};
    for (const PairName& pair : kPairNames) {
        const int32_t u = pair.undoType, r = u + 1;
        table[u] = {pair.text, static_cast<uint16_t>(r), 1};
        table[r] = {pair.text, static_cast<uint16_t>(u), 0};
    }
    // The odd types of 1..6 undo; types 7 and 8 both cut (redone as 8);
    // 118 to 120 drag (redone as 120).
    table[7] = {kTextUndoCut, 9, 1};
    table[8] = {kTextUndoCut, 9, 1};
    // A step of type 7 does not get its first type back: following the partners it goes from 7 to
    // 9, then to 8, and from there alternates between 9 and 8.
    table[9] = {kTextUndoCut, 8, 0};
    for (int32_t t = 118; t <= 120; ++t) table[t] = {kTextUndoDragText, 121, 1};
    table[121] = {kTextUndoDragText, 120, 0};
    return table;
}

constexpr std::array<UndoTypeInfo, kUndoTypeCount> kUndoTypeTable = BuildTable();

bool InTable(int32_t type) { return type >= 0 && type < kUndoTypeCount; }

}  // namespace

// Judges the low 16 bits alone, so 0x10062 is looked up as 98 and gives 1. UndoPartnerType and
// UndoTypeText take the type whole.
int IsUndoType(int32_t type) {
    const int32_t index = static_cast<uint16_t>(type);
    return InTable(index) ? static_cast<int>(kUndoTypeTable[index].undo) : 0;
}

// A result of 0 stands for no partner: type 0 has a zero entry, and a type outside the table gives
// the same.
int32_t UndoPartnerType(int32_t type) { return InTable(type) ? kUndoTypeTable[type].partner : 0; }

uint16_t UndoTypeText(int32_t type) { return InTable(type) ? kUndoTypeTable[type].text : 0; }

namespace {

struct FamilyRange {
    int32_t first, last;
    int family;
};

// The ranges do not overlap, so their order has no effect; keep it so when adding one. Family 1
// holds the same types as ParagraphSnapshotRecord, and family 2 those of ParaFormatRecord. The two
// sides of a pair can differ: type 20 is in family 9, its redo type 21 in family 8.
constexpr FamilyRange kFamilies[] = {
    {1, 4, 1},      {7, 11, 1},     {16, 17, 1},   {48, 51, 1},   {54, 55, 1},   {64, 67, 1},    {72, 73, 1},
    {78, 79, 1},    {92, 93, 1},    {98, 99, 1},   {104, 117, 1}, {124, 125, 1}, {132, 137, 1},  {5, 6, 2},
    {56, 57, 2},    {94, 97, 2},    {102, 103, 2}, {12, 15, 3},   {18, 19, 3},   {130, 131, 3},  {118, 121, 4},
    {86, 89, 5},    {90, 91, 6},    {30, 47, 7},   {68, 71, 7},   {76, 77, 7},   {138, 139, 7},  {21, 22, 8},
    {25, 26, 8},    {28, 29, 8},    {52, 53, 8},   {20, 20, 9},   {23, 24, 9},   {27, 27, 9},    {80, 83, 10},
    {84, 85, 11},   {122, 123, 11}, {60, 63, 12},  {58, 59, 13},  {74, 75, 14},  {100, 101, 14}, {126, 127, 15},
    {128, 129, 16},
};

}  // namespace

// Both ends of a range count, so 94 and 97 each give 2. A number that no range covers, a negative
// one included, gives kUndoFamilyOther, while 0 and kUndoTypeCount give 0.
int UndoRecordFamilyOf(int32_t type) {
    if (type == 0 || type == kUndoTypeCount) return 0;
    for (const FamilyRange& range : kFamilies) {
        if (type >= range.first && type <= range.last) return range.family;
    }
    return kUndoFamilyOther;
}
