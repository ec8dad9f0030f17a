// The names fields show instead of their results while the document shows
// field names.
#pragma once
#include <cstdint>

// Numbers of the field names (list kListFieldNames).
enum FieldNameNumber : int {
    kNameNumbering = 0,
    kNameListNumber = 1,
    kNameDateType0 = 2,
    kNameFileName = 4,
    kNamePageNumber = 6,
    kNamePageNumberRoman = 7,
    kNameDateType2 = 8,
    kNameSectionNumber = 10,
    kNameSectionNumberRoman = 11,
    kNameFormula = 14,
    kNameFormulaLong = 15,
    kNameHiddenFormula = 16,
    kNameHiddenFormulaLong = 17,
    kNameEmptiedDatabase = 18,
    kNameRecordNumber = 19,
    kNameDataSource = 20,
    kNameRecordCount = 21,
    kNamePageCount = 22,
    kNameSummaryItem0 = 23,
    kNameDateType4 = 28,
    kNameNamePart = 30,
};

// Entry `number` of a name list into target (size bytes, cut to fit), after
// clearing the target; the target is left untouched when the list cannot be
// loaded, and holds the empty text for a number outside the list. The lists
// are loaded once and kept for the life of the program.
void GetFieldNameText(char* target, uint32_t size, int number);
void GetUserDataFieldName(char* target, uint32_t size, int number);
void GetNamePartName(char* target, uint32_t size, int number);
// Sets every byte of a NUL-terminated text to 0.
void ClearText(char* text);
