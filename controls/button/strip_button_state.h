// The buttons of control strips as their own painting and the dialogs see
// them: the strips set these while they paint and as the pen moves.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct StripButtonState {
    int32_t stripPaintState;  // 1 while a control strip paints its items: no focus marks
    HWND hotStripItem;
};

StripButtonState* TheStripButtonState();
