// The window manager's records: classes, windows and the tree they form.
// Internal to wince/user.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wince/api/user.h"
#include "wince/common/region.h"

namespace wince::user {

struct WindowClass {
    std::u16string name;
    std::u16string menu_name;
    bool menu_by_id = false;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int class_extra = 0;
    int window_extra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    ATOM atom = 0;
    int window_count = 0;
};

struct ScrollBarState {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
    int track = 0;
    bool disabled = false;
};

struct Window {
    HWND handle = nullptr;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    Window* parent = nullptr;       // the desktop for top-level windows
    Window* owner = nullptr;        // top-level windows only
    std::vector<Window*> children;  // front = top of the Z order
    std::u16string text;
    RECT rect{};      // in the parent's client coordinates
    LONG_PTR id = 0;  // child id; the menu of a top-level window
    HINSTANCE instance = nullptr;
    LONG_PTR user_data = 0;
    std::vector<LONG_PTR> words;  // one pointer-sized slot per 4 bytes of window extra
    Region update;                // client coordinates
    bool erase_pending = false;
    bool frame_pending = false;
    bool internal_paint = false;
    ScrollBarState bars[2];  // SB_HORZ, SB_VERT
    bool created = false;    // WM_CREATE accepted
    bool destroying = false;
    bool dead = false;
};

// The handle table. Handles are never reused within a run.
Window* FromHandle(HWND hwnd);  // NULL for a bad or destroyed handle
Window* Desktop();
// The one walk of the tree in paint order: a parent before its children,
// siblings from the top of the z order down, root first. Returns the first
// window for which visit gives true, or NULL.
Window* FindInPaintOrder(Window* root, const std::function<bool(Window*)>& visit);
std::vector<Window*> AllWindows();  // every live window except the desktop, in paint order

// Window geometry.
RECT FrameInsets(const Window* w);        // non-client widths: left, top (incl. caption), right, bottom
RECT ScreenRect(const Window* w);         // the whole window on the screen
RECT ClientScreenRect(const Window* w);   // its client area on the screen
RECT ClientRect(const Window* w);         // (0, 0, width, height) of the client area
POINT ClientOrigin(const Window* w);      // screen position of client (0, 0)
bool IsVisibleOnScreen(const Window* w);  // the window and all its ancestors are visible
bool IsTopLevel(const Window* w);
Window* TopLevelOf(Window* w);
// The screen pixels the window may draw into: its area (client or whole),
// clipped by its ancestors' client areas, its children and the siblings
// above it (top-level siblings always; child siblings with WS_CLIPSIBLINGS).
Region VisibleRegion(const Window* w, bool whole_window);

// Re-entry safety: a window destroyed while one of its messages is being
// handled is kept until the outermost dispatch returns.
struct DispatchScope {
    DispatchScope();
    ~DispatchScope();
};
LRESULT CallProc(Window* w, UINT message, WPARAM wparam, LPARAM lparam);

// Z order and tree changes.
void Unlink(Window* w);
void LinkAt(Window* w, Window* parent, HWND insert_after);  // keeps owned top-level windows above their owners
bool IsOwnedBy(const Window* w, const Window* owner);       // directly or through the owner's owners

// Painting bookkeeping shared by the geometry and paint code.
void InvalidateScreenArea(const Region& screen_area);  // everything visible there will repaint
void InvalidateWhole(Window* w, bool children);
bool NeedsPaint(const Window* w);
void PaintFrame(Window* w);  // draws the non-client area
// The first window of root's tree (root included; the desktop's for NULL)
// that needs painting, in paint order.
Window* NextWindowToPaint(Window* root = nullptr);

// Focus and activation hooks for window destruction and hiding.
void WindowHidden(Window* w);
void WindowDisabled(Window* w);
void WindowDestroyed(Window* w);

// Timers of a window end with it.
void KillWindowTimers(HWND hwnd);

}  // namespace wince::user
