// While a dialog turns pen messages into list header messages: which dialog,
// and whether the header has the pen captured.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct HeaderPenMode {
    int32_t headerPenMode;  // 1 while a dialog turns pen messages into list header messages
    HWND headerPenDialog;   // that dialog
};

HeaderPenMode* TheHeaderPenMode();
