// The entry of all readable files that the file dialogs offer above the types.
#pragma once

#include "wince/api/types.h"

// For any field type but 12 (save), puts the text of all readable files at
// the top of the type list.
void InsertExtraTypeEntry(HWND dialog, int typeListId, int fieldType);
