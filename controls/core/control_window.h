// A control's own window: one core in a host of its own, kept in window long 0.
// Every kind's window procedure is RunControlWindow with a description of
// the kind; what differs between kinds is in that description.
#pragma once
#include <cstdint>

#include "controls/core/control_core.h"
#include "wince/api/user.h"

struct ControlWindowKind {
    uint32_t itemType;
    int textLimit;          // characters of the window text that become the core's text; 0 none
    uint32_t styleLeftOut;  // style bits that the platform draws instead of the core
    int controlIdIsWindow;  // the window itself stands as the control id
    int createGoesToCore;   // WM_CREATE is passed to the core once the record is made
    // The messages the core answers (pen messages go to the capturing core
    // and WM_TIMER to the timer's core when one is set); others go to DefWindowProc.
    bool (*goesToCore)(UINT message);
    // Optional: messages the kind answers itself, before the routing above;
    // returns 1 and sets *result when it took the message.
    int (*ownMessage)(HWND window, ControlWindowRecord* record, UINT message, WPARAM wParam, LPARAM lParam,
                      LRESULT* result);
};

// The whole window procedure of a control kind: record and core from
// WM_CREATE to WM_DESTROY, painting, routing. A window whose core cannot be
// made behaves as a plain window.
LRESULT RunControlWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const ControlWindowKind& kind);

ControlWindowRecord* ControlWindowRecordOf(HWND window);
int SendToWindowCore(ControlWindowRecord* record, uint32_t message, WPARAM wParam, LPARAM lParam);
// Registers a control class with 4 window extra bytes; 1 or 0.
int RegisterControlClass(HINSTANCE instance, const char* className, WNDPROC windowProc, uint32_t classStyle,
                         HCURSOR cursor, HBRUSH background);
