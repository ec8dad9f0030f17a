/*
 * Gives a scroll bar core a window of its own, registered as a class. ScrollBarWindowProc hands
 * every message to RunControlWindow together with kScrollBarWindow, which carries the two hooks:
 * GoesToCore picks the messages meant for the core, and OwnMessage does the window's own work on
 * size, activation and enabling.
 */
#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "controls/scrollbar/scroll_bar_core.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
// The platform's brush of system colour 6 (window frame) as a class background.
constexpr uintptr_t kWindowFrameClassBrush = SYS_COLOR_INDEX_FLAG | COLOR_WINDOWFRAME;

bool GoesToCore(UINT message) {
    switch (message) {
        case WM_SIZE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_SETTEXT:
        case WM_CHAR:
        case WM_TIMER:
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case CTL_KEYDOWN:
        case SBM_SETRANGE:
        case SBM_SETVALUE:
        case SBM_SETPROPORTION:
            return true;
        default:
            return false;
    }
}

// Returns 1 with *result filled in when the message is finished here, and 0 when it is not, in
// which case *result is left alone.
int OwnMessage(HWND window, ControlWindowRecord* record, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    ControlCore* core = record->core;
    switch (message) {
        case WM_SIZE:
            // The core fills the whole client area, so its origin is 0,0. An lParam of 0x00C80010
            // gives a width of 16 and a height of 200.
            core->rect = RECT{0, 0, LOWORD(lParam), HIWORD(lParam)};
            return 0;  // the core lays itself out too
        case WM_ACTIVATE:
            NotifyHost(&record->host, core, CTL_FOCUSREQUEST, 0, 0);
            *result = 0;
            return 1;
        case WM_ENABLE:
            EnableCore(&record->host, core, static_cast<int>(wParam));
            *result = DefWindowProcW(window, message, wParam, lParam);
            return 1;
        default:
            return 0;
    }
}

constexpr ControlWindowKind kScrollBarWindow{kItemScrollBar, 0, 0, 1, 1, GoesToCore, OwnMessage};
}  // namespace

LRESULT CALLBACK ScrollBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // The record is looked up only after this call, and the test below covers a creation that
        // left none.
        LRESULT result = RunControlWindow(window, message, wParam, lParam, kScrollBarWindow);
        // A bar of its own takes part before any range is set.
        if (ControlWindowRecord* record = ControlWindowRecordOf(window))
            reinterpret_cast<ScrollBarCore*>(record->core)->active = 1;
        return result;
    }
    return RunControlWindow(window, message, wParam, lParam, kScrollBarWindow);
}

// The redraw styles repaint the whole window on a size change, which the bar needs because its far
// arrow and thumb move with the size.
int RegisterScrollBarClass(HINSTANCE instance) {
    return RegisterControlClass(instance, "VLSCROLLBAR", ScrollBarWindowProc, CS_HREDRAW | CS_VREDRAW,
                                LoadAppCursor(nullptr, kArrowCursor), reinterpret_cast<HBRUSH>(kWindowFrameClassBrush));
}
