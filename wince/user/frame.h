// Window frames: the caption with its close box and the device's OK box.
// Internal to wince/user.
#pragma once
#include "wince/user/window_tree.h"

namespace wince::user {

enum class CaptionButton { None, Close, Ok };
// Which caption box lies under a screen point; box receives its screen rectangle.
CaptionButton CaptionButtonAt(const Window* w, POINT screen_point, RECT* box);
// The HT* code of a screen point on the window.
int FrameHitTest(const Window* w, POINT screen_point);
// Fills a rectangle with a system colour.
void FillWithSysColour(HDC hdc, const RECT& rect, int colour_index);

}  // namespace wince::user
