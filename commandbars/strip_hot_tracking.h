// Interim service: no control strip tracks a hot item, until the command bars are built.
// Hot tracking of the items of control strips.
#pragma once
#include "wince/api/types.h"

// Sets or clears the hot look of the strip item under the pointer in a strip window.
void SetStripButtonHot(HWND strip, int hot);
