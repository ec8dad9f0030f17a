// A control's own window: one core in a host of its own, kept in window long 0.
// Each kind's window procedure builds on these steps.
#pragma once
#include <cstdint>

#include "controls/core/control_core.h"
#include "wince/api/user.h"

struct ControlWindowKind {
    uint32_t itemType;
    int textLimit;          // characters of the window text that become the core's text; 0 none
    uint32_t styleLeftOut;  // style bits that the platform draws instead of the core
    int controlIdIsWindow;  // the window itself stands as the control id
};

// WM_CREATE: pool, record and core; NULL (nothing left behind) when any of
// them cannot be had.
ControlWindowRecord* CreateControlWindowRecord(HWND window, const ControlWindowKind& kind);
ControlWindowRecord* ControlWindowRecordOf(HWND window);
// WM_DESTROY: the core releases what lies outside the pool, then the
// auxiliary window and the pool go and window long 0 is cleared.
void DestroyControlWindowRecord(HWND window, ControlWindowRecord* record);
// WM_PAINT: the core paints into the paint context with a transparent background.
LRESULT PaintControlWindow(HWND window, ControlWindowRecord* record);
int SendToWindowCore(ControlWindowRecord* record, uint32_t message, WPARAM wParam, LPARAM lParam);
// Registers a control class with 4 window extra bytes; 1 or 0.
int RegisterControlClass(HINSTANCE instance, const char* className, WNDPROC windowProc, uint32_t classStyle,
                         HCURSOR cursor, HBRUSH background);
