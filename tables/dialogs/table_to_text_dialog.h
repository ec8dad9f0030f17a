// The dialog of the table-to-text conversion: what separates the cells.
#pragma once
#include "wince/api/types.h"

// Shows the separator choice (at most 10 characters, empty for paragraph
// breaks); the separator is written only when confirmed. 1 when confirmed.
int RunTableToTextDialog(HWND owner, char* separator);
