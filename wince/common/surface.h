// The seams between the window manager (wince/user), the drawing code
// (wince/gdi) and the display (wince/display). Internal to wince/.
#pragma once
#include "wince/api/types.h"
#include "wince/common/framebuffer.h"
#include "wince/common/region.h"

namespace wince {

// Where a window's pixels lie on the screen. Supplied by the window manager.
struct WindowSurface {
    Framebuffer* framebuffer = nullptr;  // the screen
    POINT origin{};                      // screen position of the context's (0,0): client or window corner
    Region visible;                      // screen coordinates: what may be drawn (children, siblings, parents clipped)
};
bool GetWindowSurface(HWND hwnd, bool whole_window, WindowSurface* out);

// A device context on a window, further clipped to clip (screen coordinates)
// when given; BeginPaint passes the update region. Supplied by the drawing code.
HDC CreateWindowDC(HWND hwnd, bool whole_window, const Region* clip);

// The screen and the report that some of its pixels changed. Supplied by the display.
Framebuffer* ScreenFramebuffer();
void ScreenChanged(const RECT& screen_rect);

}  // namespace wince
