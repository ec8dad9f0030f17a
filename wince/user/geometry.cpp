// Where windows are: frames, client areas, coordinates, showing, moving,
// Z order and hit testing.
#include <algorithm>
#include <utility>

#include "wince/api/error.h"
#include "wince/user/remote_window.h"
#include "wince/user/window_tree.h"

namespace wince::user {
namespace {

// Right and bottom edges are outside, so windows that touch never both claim a point.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Sends WM_MOVE before WM_SIZE. The move carries the client area's corner in the parent's client
// coordinates, not the window's own corner.
void SendMoveAndSize(Window* w, bool moved, bool sized) {
    HWND hwnd = w->handle;
    if (moved) {
        POINT origin{w->rect.left, w->rect.top};
        RECT insets = FrameInsets(w);
        // Cutting to 16 bits keeps the sign for receivers that read the halves as signed: -5
        // travels as 0xFFFB.
        SendMessageW(hwnd, WM_MOVE, 0,
                     MAKELPARAM(static_cast<WORD>(origin.x + insets.left), static_cast<WORD>(origin.y + insets.top)));
    }
    // The WM_MOVE handler may have destroyed the window, so the handle is looked up again before w
    // is used.
    if (sized && FromHandle(hwnd) != nullptr) {
        RECT c = ClientRect(w);
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(c.right), static_cast<WORD>(c.bottom)));
    }
}

// The screen area a window covers, clipped by its ancestors and by the
// siblings above it at every level, without taking out its children.
Region CoveredArea(const Window* w, bool whole_window) {
    // A hidden window covers nothing, so callers must take the old area before they clear
    // WS_VISIBLE.
    if (!IsVisibleOnScreen(w)) return Region();
    Region r(whole_window ? ScreenRect(w) : ClientScreenRect(w));
    r.intersect(Desktop()->rect);
    // Climbs from the window to the desktop. At each level the area is cut to the parent's client
    // area and loses the siblings in front.
    for (const Window* level = w; level->parent != nullptr; level = level->parent) {
        const Window* parent = level->parent;
        if (parent != Desktop()) r.intersect(ClientScreenRect(parent));
        // Top-level windows are always clipped by each other; further down it depends on the style
        // of the window at that level.
        bool clip_siblings = parent == Desktop() || (level->style & WS_CLIPSIBLINGS);
        if (!clip_siblings) continue;
        for (const Window* s : parent->children) {
            // Children are kept front to back, so those after this one lie behind it and take
            // nothing away.
            if (s == level) break;
            if (s->style & WS_VISIBLE) r.subtract(ScreenRect(s));
        }
    }
    return r;
}

}  // namespace

RECT FrameInsets(const Window* w) {
    RECT in{0, 0, 0, 0};
    if (w == Desktop()) return in;
    int edge = 0;
    // Only the first matching border style sets the base width; a resizable window that also has
    // WS_BORDER gets the thick frame alone.
    if (w->style & WS_THICKFRAME)
        edge = GetSystemMetrics(SM_CXFRAME);
    else if ((w->style & WS_DLGFRAME) || (w->ex_style & WS_EX_DLGMODALFRAME))
        edge = GetSystemMetrics(SM_CXDLGFRAME);
    else if (w->style & WS_BORDER)
        edge = GetSystemMetrics(SM_CXBORDER);
    // The extended edges come on top of the base width, and a window may have both.
    if (w->ex_style & WS_EX_CLIENTEDGE) edge += GetSystemMetrics(SM_CXEDGE);
    if (w->ex_style & WS_EX_STATICEDGE) edge += GetSystemMetrics(SM_CXBORDER);
    in = RECT{edge, edge, edge, edge};
    if ((w->style & WS_CAPTION) == WS_CAPTION) in.top += GetSystemMetrics(SM_CYCAPTION);
    if (w->style & WS_VSCROLL) in.right += GetSystemMetrics(SM_CXVSCROLL);
    if (w->style & WS_HSCROLL) in.bottom += GetSystemMetrics(SM_CYHSCROLL);
    // A frame never makes the client area negative.
    LONG width = w->rect.right - w->rect.left;
    LONG height = w->rect.bottom - w->rect.top;
    // With insets of 3 and 3 in a window 4 wide, each side becomes 2 and the client width 0.
    if (in.left + in.right > width) in.left = in.right = width / 2;
    // The top inset has priority and the bottom gets the rest. With a height of 10, insets of 23
    // and 3 become 10 and 0.
    if (in.top + in.bottom > height) {
        in.top = std::min(in.top, height);
        in.bottom = height - in.top;
    }
    return in;
}

// Adds up the position and the top left insets of the window and its ancestors. The desktop adds
// nothing, so the sum is in screen coordinates.
POINT ClientOrigin(const Window* w) {
    POINT p{0, 0};
    for (const Window* a = w; a != nullptr && a != Desktop(); a = a->parent) {
        RECT in = FrameInsets(a);
        p.x += a->rect.left + in.left;
        p.y += a->rect.top + in.top;
    }
    return p;
}

RECT ScreenRect(const Window* w) {
    if (w == Desktop()) return w->rect;
    // A window's rect is relative to its parent's client area, so the parent's client origin
    // carries it to the screen.
    POINT o = w->parent ? ClientOrigin(w->parent) : POINT{0, 0};
    return RECT{w->rect.left + o.x, w->rect.top + o.y, w->rect.right + o.x, w->rect.bottom + o.y};
}

// In the window's own client coordinates, so left and top are 0 and right and bottom are the size.
RECT ClientRect(const Window* w) {
    RECT in = FrameInsets(w);
    LONG width = w->rect.right - w->rect.left - in.left - in.right;
    LONG height = w->rect.bottom - w->rect.top - in.top - in.bottom;
    return RECT{0, 0, std::max<LONG>(0, width), std::max<LONG>(0, height)};
}

RECT ClientScreenRect(const Window* w) {
    POINT o = ClientOrigin(w);
    RECT c = ClientRect(w);
    return RECT{o.x, o.y, o.x + c.right, o.y + c.bottom};
}

// One hidden ancestor is enough to hide the window, even though its own style bit stays set.
bool IsVisibleOnScreen(const Window* w) {
    for (const Window* a = w; a != nullptr; a = a->parent) {
        if (!(a->style & WS_VISIBLE)) return false;
    }
    return true;
}

// Takes the visible children out of the covered area, whatever clipping styles the window has.
Region VisibleRegion(const Window* w, bool whole_window) {
    Region r = CoveredArea(w, whole_window);
    for (const Window* c : w->children) {
        if (c->style & WS_VISIBLE) r.subtract(ScreenRect(c));
    }
    return r;
}

}  // namespace wince::user

using namespace wince;
using namespace wince::user;

// Answers whether the window was visible before the call, not whether the call worked. Handles
// unknown in this process may belong to a remote window and are passed on.
BOOL ShowWindow(HWND hwnd, int command) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) return IsRemoteWindow(hwnd) ? RemoteShow(hwnd, command) : FALSE;
    BOOL was_visible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    if (command == SW_HIDE) {
        if (!was_visible) return FALSE;
        // Sent while the window still counts as visible; the handler may destroy it, hence the new
        // lookup.
        SendMessageW(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if (FromHandle(hwnd) == nullptr) return TRUE;
        // Must be taken before the style bit is cleared, because the area of a hidden window is
        // empty and nothing below would repaint.
        Region old_area = CoveredArea(w, true);
        w->style &= ~WS_VISIBLE;
        InvalidateScreenArea(old_area);
        // Comes after the bit is cleared, so that focus, capture and activation move on with the
        // window already hidden.
        WindowHidden(w);
        return TRUE;
    }
    // The size is set before the window is shown, so it first appears at full size.
    if (command == SW_SHOWMAXIMIZED && IsTopLevel(w)) {
        RECT screen = Desktop()->rect;
        SetWindowPos(hwnd, nullptr, 0, 0, screen.right, screen.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (!was_visible) {
        SendMessageW(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (FromHandle(hwnd) == nullptr) return FALSE;
        w->style |= WS_VISIBLE;
        InvalidateWhole(w, true);
    }
    bool activate =
        command != SW_SHOWNOACTIVATE && command != SW_SHOWNA && command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
    if (activate && IsTopLevel(w) && !(w->style & WS_CHILD)) {
        SetActiveWindow(hwnd);
    } else if (!was_visible && IsTopLevel(w) && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE) {
        // Reached by a newly shown top-level window that is not activated above, for example with
        // SW_MINIMIZE. The two commands excluded here leave the Z order alone.
        BringWindowToTop(hwnd);
    }
    return was_visible;
}

// Works in a fixed order: note the old areas, restack, store the new rectangle, invalidate, show
// or hide, send the messages and activate last. Messages sent on the way can destroy the window,
// so its handle is checked again after them.
BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int width, int height, UINT flags) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || w == Desktop()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    RECT old = w->rect;
    RECT now = old;
    if (!(flags & SWP_NOMOVE)) {
        now.left = x;
        now.top = y;
        // A move keeps the size; the size step below starts from the moved corner, so both can
        // happen in one call.
        now.right = x + (old.right - old.left);
        now.bottom = y + (old.bottom - old.top);
    }
    if (!(flags & SWP_NOSIZE)) {
        now.right = now.left + std::max(0, width);
        now.bottom = now.top + std::max(0, height);
    }
    bool moved = now.left != old.left || now.top != old.top;
    bool sized = (now.right - now.left) != (old.right - old.left) || (now.bottom - now.top) != (old.bottom - old.top);
    // Taken before anything changes, since it cannot be worked out from the new position or order.
    Region old_area = CoveredArea(w, true);
    bool restack = false;
    // The windows it owns move with a top-level window; what they show may change too.
    std::vector<std::pair<Window*, Region>> owned;
    if (!(flags & SWP_NOZORDER) && w->parent != nullptr) {
        // The style is changed before the window is linked again, so LinkAt runs with the new
        // topmost state in place.
        if (insert_after == HWND_TOPMOST) w->ex_style |= WS_EX_TOPMOST;
        if (insert_after == HWND_NOTOPMOST) w->ex_style &= ~WS_EX_TOPMOST;
        auto& sib = w->parent->children;
        // The areas of the owned windows are noted before relinking, to be compared with what they
        // cover afterwards.
        for (Window* s : sib)
            if (s != w && IsOwnedBy(s, w)) owned.emplace_back(s, CoveredArea(s, true));
        // A copy of the order, compared after relinking. A window put back in the same place
        // counts as unmoved and causes neither a repaint nor a message.
        const std::vector<Window*> order = sib;
        Window* parent = w->parent;
        Unlink(w);
        LinkAt(w, parent, insert_after);
        restack = sib != order;
    }
    bool redraw = !(flags & SWP_NOREDRAW);
    w->rect = now;
    // After a move or resize, both the place left behind and the whole window at its new place are
    // repainted.
    if (redraw && (moved || sized) && IsVisibleOnScreen(w)) {
        InvalidateScreenArea(old_area);
        InvalidateWhole(w, true);
    } else if (redraw && restack && IsVisibleOnScreen(w)) {
        // Only what changed hands repaints: what the windows above used to
        // hide, and what the window gave up to the windows it went below.
        Region now_area = CoveredArea(w, true);
        Region changed = now_area;
        // Leaves the pixels covered in just one of the two states. If the window covered columns 0
        // to 9 and now covers 0 to 14, only 10 to 14 repaint.
        changed.xor_with(old_area);
        InvalidateScreenArea(changed);
    }
    if (redraw && restack) {
        for (auto& [s, before] : owned) {
            Region changed = CoveredArea(s, true);
            changed.xor_with(before);
            InvalidateScreenArea(changed);
        }
    }
    // Runs once the new rectangle is stored, so the window appears in its final place.
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    // Showing or hiding may have destroyed the window; the move itself was done, so the answer
    // stays TRUE.
    if (FromHandle(hwnd) == nullptr) return TRUE;
    if (moved || sized || restack) {
        // Lives on the stack; the handler gets its address and must not keep it after returning.
        WINDOWPOS pos{hwnd,
                      insert_after,
                      static_cast<int>(now.left),
                      static_cast<int>(now.top),
                      static_cast<int>(now.right - now.left),
                      static_cast<int>(now.bottom - now.top),
                      flags};
        SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    }
    if (FromHandle(hwnd) != nullptr) SendMoveAndSize(w, moved, sized);
    if (!(flags & SWP_NOACTIVATE) && !(flags & SWP_NOZORDER) && IsTopLevel(w) && (w->style & WS_VISIBLE) &&
        insert_after != HWND_BOTTOM && FromHandle(hwnd) != nullptr) {
        SetActiveWindow(hwnd);
    }
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

BOOL BringWindowToTop(HWND hwnd) {
    // SWP_NOACTIVATE matters: SetActiveWindow calls this function, and without the flag
    // SetWindowPos would call back into SetActiveWindow.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || rect == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = ScreenRect(w);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || rect == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = ClientRect(w);
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || point == nullptr) return FALSE;
    POINT o = ClientOrigin(w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || point == nullptr) return FALSE;
    POINT o = ClientOrigin(w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

// A null handle stands for the screen. From a client origin of 100, 50 to one of 30, 20 each point
// gains 70, 30. The offset is returned packed, so 0 can mean a bad handle as well as equal
// origins.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    Window* a = from ? FromHandle(from) : Desktop();
    Window* b = to ? FromHandle(to) : Desktop();
    if (a == nullptr || b == nullptr) return 0;
    POINT oa = ClientOrigin(a), ob = ClientOrigin(b);
    LONG dx = oa.x - ob.x, dy = oa.y - ob.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

HWND ChildWindowFromPointEx(HWND parent, POINT client_point, UINT flags) {
    Window* p = FromHandle(parent);
    if (p == nullptr) return nullptr;
    // A point outside the parent's client area gives null, while one inside it but on no child
    // gives the parent.
    if (!Contains(ClientRect(p), client_point)) return nullptr;
    for (Window* c : p->children) {
        if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
        // The child's rect is already in the parent's client coordinates, so no conversion is
        // needed.
        if (Contains(c->rect, client_point)) return c->handle;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT client_point) {
    return ChildWindowFromPointEx(parent, client_point, CWP_ALL);
}

// Finds the frontmost visible top-level window at the point, then goes down one child at a time
// until no child contains it.
HWND WindowFromPoint(POINT p) {
    for (Window* top : Desktop()->children) {
        if (!(top->style & WS_VISIBLE) || !Contains(ScreenRect(top), p)) continue;
        Window* w = top;
        for (;;) {
            // A point on the frame belongs to this window; its children live in the client area
            // only.
            if (!Contains(ClientScreenRect(w), p)) break;
            Window* hit = nullptr;
            for (Window* c : w->children) {
                // Disabled children are passed over, so the point falls to a sibling behind or to
                // the parent. Disabled top-level windows are still returned, and ConvertPen turns
                // them away.
                if ((c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) && Contains(ScreenRect(c), p)) {
                    hit = c;
                    break;
                }
            }
            if (hit == nullptr) break;
            w = hit;
        }
        return w->handle;
    }
    return Desktop()->handle;
}

BOOL SetRect(LPRECT r, int left, int top, int right, int bottom) {
    if (r == nullptr) return FALSE;
    *r = RECT{left, top, right, bottom};
    return TRUE;
}
BOOL SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }
BOOL CopyRect(LPRECT to, const RECT* from) {
    if (to == nullptr || from == nullptr) return FALSE;
    *to = *from;
    return TRUE;
}
// Null, zero size and reversed edges all count as empty.
BOOL IsRectEmpty(const RECT* r) { return r == nullptr || r->right <= r->left || r->bottom <= r->top; }
BOOL PtInRect(const RECT* r, POINT p) { return r != nullptr && Contains(*r, p); }
BOOL OffsetRect(LPRECT r, int dx, int dy) {
    if (r == nullptr) return FALSE;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return TRUE;
}
// Negative amounts shrink the rectangle, and nothing stops its edges from crossing.
BOOL InflateRect(LPRECT r, int dx, int dy) {
    if (r == nullptr) return FALSE;
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
    return TRUE;
}
BOOL IntersectRect(LPRECT out, const RECT* a, const RECT* b) {
    if (out == nullptr || a == nullptr || b == nullptr) return FALSE;
    // Built in a local first, so out may be the same rectangle as a or b. Columns 0 to 10 and 10
    // to 20 only touch, which counts as empty and clears out.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *out = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *out = r;
    return TRUE;
}
BOOL UnionRect(LPRECT out, const RECT* a, const RECT* b) {
    if (out == nullptr || a == nullptr || b == nullptr) return FALSE;
    // An empty rectangle adds nothing, wherever it lies, so the other one is copied. If both are
    // empty, out is cleared and the answer is FALSE.
    if (IsRectEmpty(a)) return IsRectEmpty(b) ? (SetRectEmpty(out), FALSE) : CopyRect(out, b);
    if (IsRectEmpty(b)) return CopyRect(out, a);
    *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    return TRUE;
}
// Compares the edges, so two empty rectangles at different places differ, and null equals nothing,
// not even null.
BOOL EqualRect(const RECT* a, const RECT* b) {
    return a != nullptr && b != nullptr && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}
