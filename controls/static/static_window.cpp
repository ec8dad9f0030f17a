/*
 * Registers the window class for static controls and passes its messages to the shared control
 * window code. The kStaticWindow description tells that code the item kind, the text limit and,
 * through GoesToCore, which messages are for the core.
 */
#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "controls/static/static_core.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
// Set by RegisterStaticClass and read through StaticInstance when an icon is loaded by number, so
// registration has to come before the first such paint.
HINSTANCE staticInstance;
constexpr int kStaticWindowTextLimit = 511;

bool GoesToCore(UINT message) {
    switch (message) {
        case WM_ENABLE:
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_CHAR:
        case CTL_KEYDOWN:
        case CTL_SETFONT:
        case kStaticSetIcon:
        case kStaticSetColour:
        case kStaticSetPath:
            return true;
        default:
            return false;
    }
}

constexpr ControlWindowKind kStaticWindow{kItemStatic, kStaticWindowTextLimit, 0, 0, 0, GoesToCore, nullptr};
}  // namespace

HINSTANCE StaticInstance() { return staticInstance; }

LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControlWindow(window, message, wParam, lParam, kStaticWindow);
}

int RegisterStaticClass(HINSTANCE instance) {
    staticInstance = instance;
    return RegisterControlClass(instance, "VLSTATIC", StaticWindowProc, 0, LoadAppCursor(nullptr, kArrowCursor),
                                nullptr);
}
