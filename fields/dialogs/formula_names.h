// The names a formula may read, offered in the formula dialog's name list:
// variables assigned before the formula's place, the data source's fields,
// user-data items and the document's named objects.
#pragma once
#include "wince/api/types.h"

struct Document;
struct PositionKey;

// Name categories, in the order a caller lists them (ended by a negative one).
constexpr int kNamesOfVariables = 8;
constexpr int kNamesOfDatabaseFields = 0;
constexpr int kNamesOfUserData = 6;
constexpr int kNamesOfObjects = 99;

// Empties the list control and adds the names of each category; selects nothing.
void FillNameList(Document* document, const PositionKey* key, HWND dialog, int listId, const int* categories);
// The built-in functions' names in their table order; selects nothing.
void FillFunctionList(HWND dialog, int listId);
