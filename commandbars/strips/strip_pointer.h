// The pointer state that all strips share: only one strip is under the
// pointer at a time, so hover tracking, presses, drags and the open menu of
// a menu-bar button are kept once for the program.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct StripPointerState {
    int32_t hoverCapture;     // a strip holds the capture to see the pointer leave
    HWND hoverWindow;         // the strip window that holds it
    int32_t captureReleased;  // the next button release is not the controls'
    int32_t buttonDown;
    int32_t pressPending;  // a press on a strip's surface that may become a drag
    POINT pressPoint;      // screen point of that press
    int32_t outlineShown;  // the drag outline is on the screen
    POINT lastPosition;    // client point of the last pointer move
    int32_t fieldFocus;    // a strip field has the keyboard focus
    int32_t openMenu;      // caption text id of the open menu-bar pop-up, 0 none
};

StripPointerState& TheStripPointer();
