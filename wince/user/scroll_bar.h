// The scroll bars in a window's frame. Internal to wince/user.
#pragma once
#include "wince/user/window_tree.h"

namespace wince::user {

// The screen rectangle of a shown bar; false when the window has none.
bool ScrollBarRect(const Window* w, int bar, RECT* out);
void PaintScrollBars(Window* w, HDC window_dc);
// Follows the pen pressed on a bar until it is lifted, sending WM_HSCROLL or
// WM_VSCROLL as the bar's arrows, track and thumb are used.
void TrackScrollBar(Window* w, int bar, POINT screen_point);

}  // namespace wince::user
