// The system caret: one per process, owned by a window, shown when its hide
// count is zero, blinking at the caret blink time.
#include "wince/user/caret.h"

#include "wince/common/surface.h"
#include "wince/user/clock.h"
#include "wince/user/window_tree.h"

namespace wince::user {
namespace {

struct Caret {
    HWND owner = nullptr;
    int width = 1;
    int height = 1;
    POINT pos{};
    int hide_count = 1;  // a new caret starts hidden
    uint32_t phase_start = 0;
} caret;
UINT blink_ms = 500;

// Restarts the blink in its on phase, so the caret shows at once after a move or a show. The whole
// screen is reported as changed, which covers both the old and the new position.
void Changed() {
    caret.phase_start = NowMs();
    Framebuffer* fb = ScreenFramebuffer();
    if (fb != nullptr) ScreenChanged(RECT{0, 0, fb->width, fb->height});
}

// With a blink time of 500, 1200 ms after the last change gives 1200 / 500 = 2, which is even, so
// the caret is on; 700 ms gives 1 and it is off. The unsigned subtraction stays right when the
// clock wraps.
bool BlinkOn() { return ((NowMs() - caret.phase_start) / blink_ms) % 2 == 0; }

}  // namespace

Region CaretShownArea() {
    Window* w = FromHandle(caret.owner);
    if (w == nullptr || caret.hide_count > 0 || !BlinkOn()) return Region();
    POINT o = ClientOrigin(w);
    Region r(
        RECT{o.x + caret.pos.x, o.y + caret.pos.y, o.x + caret.pos.x + caret.width, o.y + caret.pos.y + caret.height});
    r.intersect(VisibleRegion(w, false));
    return r;
}

}  // namespace wince::user

using namespace wince::user;

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
    if (FromHandle(hwnd) == nullptr) return FALSE;
    // Replaces any earlier caret, whichever window had it, and puts the hide count back to 1, so
    // ShowCaret must follow.
    caret = Caret{};
    caret.owner = hwnd;
    caret.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    caret.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    Changed();
    return TRUE;
}

BOOL DestroyCaret() {
    if (caret.owner == nullptr) return FALSE;
    caret = Caret{};
    Changed();
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    if (caret.owner == nullptr || (hwnd != nullptr && hwnd != caret.owner) || caret.hide_count == 0) return FALSE;
    --caret.hide_count;
    Changed();
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    if (caret.owner == nullptr || (hwnd != nullptr && hwnd != caret.owner)) return FALSE;
    // Hides add up: a visible caret hidden twice needs two ShowCaret calls to come back.
    ++caret.hide_count;
    Changed();
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    if (caret.owner == nullptr) return FALSE;
    caret.pos = POINT{x, y};
    Changed();
    return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
    if (point == nullptr || caret.owner == nullptr) return FALSE;
    *point = caret.pos;
    return TRUE;
}

UINT GetCaretBlinkTime() { return blink_ms; }

BOOL SetCaretBlinkTime(UINT ms) {
    // BlinkOn divides by this value, so zero is refused.
    if (ms == 0) return FALSE;
    blink_ms = ms;
    return TRUE;
}
