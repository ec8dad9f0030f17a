// Interim service: dialog base units from the dialog font, until the dialogs are built.
// The dialog base units that dialog templates and widths in dialog units are
// measured in.
#pragma once
#include <cstdint>

// Horizontal unit in the low, vertical unit in the high 16 bits.
uint32_t GetDialogUnitBase();
