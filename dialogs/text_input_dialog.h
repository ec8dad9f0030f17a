// Interim service: the one-line input dialog shown as a message box with its prompt, until the dialog manager is built.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// Runs the one-line dialog of the field table with the prompt text; the
// dialog's first field value goes to value (0 when the user left it alone).
// 1 when the dialog ran, 0 when it could not be shown.
int RunTextInputDialog(HWND owner, int32_t ignored, int fieldTable, uint32_t promptText, int32_t* value);
