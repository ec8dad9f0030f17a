// Whether a pointer was seen yet, and the indicator window that shows the tool
// cursor's icon until one is.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct PointerFacts {
    int32_t pointerSeen;    // set at the first mouse move without a button
    HWND pointerIndicator;  // shows the tool cursor's icon while no pointer was seen
    HBITMAP pointerIndicatorBitmap;
};

PointerFacts* ThePointerFacts();
