// Update regions and WM_PAINT: invalidation, validation, BeginPaint and
// EndPaint, synchronous updates, scrolling pixels, and the drawing surface
// each window context gets.
#include <cstring>

#include "wince/api/gdi.h"
#include "wince/common/surface.h"
#include "wince/user/window_tree.h"

namespace wince::user {
namespace {

// Keeps track of what each window must redraw and hands it out when the window paints.
// Invalidation gathers stale areas in the window's update region, in client coordinates, with
// flags beside it for the frame and the background. NeedsPaint reads these to pick windows;
// BeginPaint takes them over, clears them and turns the area into a clip in screen coordinates.
// Scrolling moves pixels on the framebuffer and the stale areas along with them. Messages sent in
// between may destroy a window, so its handle is looked up again before further use.
bool HasFrame(const Window* w) {
    RECT in = FrameInsets(w);
    return in.left || in.top || in.right || in.bottom;
}

// Parts outside the client area are dropped, and if nothing is left the erase flag stays as it
// was. A later call without erase does not withdraw an earlier request.
void AddUpdate(Window* w, const Region& client_area, bool erase) {
    Region area = client_area;
    area.intersect(ClientRect(w));
    if (area.empty()) return;
    w->update.unite(area);
    if (erase) w->erase_pending = true;
}

void ToRect(const Region& r, LPRECT out) {
    if (out != nullptr) *out = r.bounds();
}

}  // namespace

// A hidden window keeps its stale state but is not reported; a pending frame counts only if the
// window has one to draw.
bool NeedsPaint(const Window* w) {
    if (!IsVisibleOnScreen(w)) return false;
    return !w->update.empty() || w->internal_paint || (w->frame_pending && HasFrame(w));
}

Window* NextWindowToPaint(Window* root) { return FindInPaintOrder(root ? root : Desktop(), NeedsPaint); }

void InvalidateScreenArea(const Region& screen_area) {
    if (screen_area.empty()) return;
    std::vector<Window*> all = AllWindows();
    all.push_back(Desktop());
    for (Window* w : all) {
        if (!IsVisibleOnScreen(w)) continue;
        Region hit = VisibleRegion(w, true);
        hit.intersect(screen_area);
        if (hit.empty()) continue;
        Region client_part = hit;
        RECT client = ClientScreenRect(w);
        client_part.intersect(client);
        // Trimming the hit to the client area removed something, so the frame was touched. If only
        // the frame was hit, client_part is empty and AddUpdate changes nothing.
        if (!(client_part == hit)) w->frame_pending = true;
        client_part.offset(-client.left, -client.top);
        AddUpdate(w, client_part, true);
    }
}

// Replaces the update region instead of adding to it, and marks hidden windows too, since
// NeedsPaint checks visibility later.
void InvalidateWhole(Window* w, bool children) {
    w->update = Region(ClientRect(w));
    w->erase_pending = true;
    w->frame_pending = true;
    if (!children) return;
    for (Window* c : w->children) InvalidateWhole(c, true);
}

}  // namespace wince::user

namespace wince {

bool GetWindowSurface(HWND hwnd, bool whole_window, WindowSurface* out) {
    user::Window* w = hwnd == nullptr ? user::Desktop() : user::FromHandle(hwnd);
    if (w == nullptr || out == nullptr) return false;
    out->framebuffer = ScreenFramebuffer();
    RECT r = whole_window ? user::ScreenRect(w) : user::ClientScreenRect(w);
    out->origin = POINT{r.left, r.top};
    out->visible = user::VisibleRegion(w, whole_window);
    return true;
}

}  // namespace wince

using namespace wince;
using namespace wince::user;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    Window* w = hwnd == nullptr ? Desktop() : FromHandle(hwnd);
    if (w == nullptr) return FALSE;
    if (hwnd == nullptr) {  // the whole screen
        InvalidateScreenArea(Region(rect ? *rect : Desktop()->rect));
        return TRUE;
    }
    AddUpdate(w, Region(rect ? *rect : ClientRect(w)), erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) return FALSE;
    if (rect == nullptr) {
        w->update.clear();
        w->internal_paint = false;
        w->erase_pending = false;
    } else {
        // Validating a part leaves internal_paint set, so a WM_PAINT can still be due; the erase
        // request goes only when nothing stale is left.
        w->update.subtract(*rect);
        if (w->update.empty()) w->erase_pending = false;
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) return FALSE;
    ToRect(w->update, rect);
    if (w->update.empty()) return FALSE;
    if (erase && w->erase_pending) {
        HDC hdc = GetDC(hwnd);
        if (hdc != nullptr) {
            // Cleared before sending, so that a handler asking for the update rectangle again does
            // not start a second erase.
            w->erase_pending = false;
            SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
            ReleaseDC(hwnd, hdc);
        }
    }
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) return FALSE;
    if (NeedsPaint(w)) SendMessageW(hwnd, WM_PAINT, 0, 0);
    // The WM_PAINT handlers may destroy this window or change its children, so the window and the
    // count are fetched afresh each round.
    for (size_t i = 0; (w = FromHandle(hwnd)) != nullptr && i < w->children.size(); ++i) {
        UpdateWindow(w->children[i]->handle);
    }
    return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || ps == nullptr) return nullptr;
    std::memset(ps, 0, sizeof(*ps));
    if (w->frame_pending) {
        w->frame_pending = false;
        if (HasFrame(w)) SendMessageW(hwnd, WM_NCPAINT, 1, 0);
        if (FromHandle(hwnd) == nullptr) return nullptr;
    }
    // The stale state is taken and cleared before WM_ERASEBKGND goes out: what the handler or the
    // painting invalidates later remains for the next WM_PAINT.
    Region area = w->update;
    bool erase = w->erase_pending;
    w->update.clear();
    w->erase_pending = false;
    w->internal_paint = false;
    RECT client = ClientScreenRect(w);
    Region clip = area;
    clip.offset(client.left, client.top);
    HDC hdc = CreateWindowDC(hwnd, false, &clip);
    ps->hdc = hdc;
    ps->rcPaint = area.bounds();
    ps->fErase = erase ? TRUE : FALSE;
    if (erase && hdc != nullptr) {
        // An answer of 0 means the handler erased nothing, which leaves fErase TRUE for the
        // program to do it.
        ps->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    }
    return hdc;
}

// Only the context is given back; BeginPaint has already cleared the update region.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps == nullptr || ps->hdc == nullptr) return FALSE;
    ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}

// Works in client coordinates in three steps: copy the pixels, shift the areas already stale, then
// report what the copy left uncovered. Returns the kind of the uncovered region, or ERROR if the
// window is gone.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update_region,
                   LPRECT update_rect, UINT flags) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) return ERROR;
    RECT client = ClientRect(w);
    RECT area = client;
    if (scroll != nullptr && !IntersectRect(&area, &area, scroll)) area = RECT{0, 0, 0, 0};
    // The scroll area says what moves, this limit where it may land; without clip they are the
    // same.
    RECT limit = area;
    if (clip != nullptr && !IntersectRect(&limit, &limit, clip)) limit = RECT{0, 0, 0, 0};

    // Pixels move only where both their old and their new place can be seen.
    RECT origin = ClientScreenRect(w);
    Region visible = VisibleRegion(w, false);
    visible.offset(-origin.left, -origin.top);
    // In a fully visible client area 100 high, scrolled whole with dy -10, rows 0 to 99 are the
    // source, moved keeps rows 0 to 89, and rows 90 to 99 end up uncovered.
    Region source(area);
    source.intersect(visible);
    Region moved = source;
    moved.offset(dx, dy);
    moved.intersect(limit);
    moved.intersect(visible);
    Framebuffer* fb = ScreenFramebuffer();
    if (fb != nullptr && !moved.empty() && (dx != 0 || dy != 0)) {
        // The region's rectangles run top to bottom and left to right: moving down or right, the
        // last goes first, so that none is overwritten before it moves.
        const std::vector<RECT>& rects = moved.rects();
        const bool backwards = dy > 0 || (dy == 0 && dx > 0);
        for (size_t i = 0; i < rects.size(); ++i) {
            const RECT& r = rects[backwards ? rects.size() - 1 - i : i];
            const size_t bytes = sizeof(uint32_t) * static_cast<size_t>(r.right - r.left);
            // Moving down, the lowest row goes first so that no row is overwritten before it
            // moves; memmove takes care of a row moving onto itself sideways.
            const int first = dy > 0 ? r.bottom - 1 : r.top, step = dy > 0 ? -1 : 1;
            // Both bounds are tested because y runs either way: rows 10 to 19 moving down go from
            // 19 to 10 and stop at 9.
            for (int y = first; y >= r.top && y < r.bottom; y += step)
                std::memmove(fb->row(y + origin.top) + (r.left + origin.left),
                             fb->row(y - dy + origin.top) + (r.left - dx + origin.left), bytes);
        }
        RECT b = moved.bounds();
        OffsetRect(&b, origin.left, origin.top);
        ScreenChanged(b);
    }
    // What was already waiting to be painted moves with the pixels.
    Region pending = w->update;
    pending.intersect(area);
    if (!pending.empty()) {
        Region shifted = pending;
        shifted.offset(dx, dy);
        shifted.intersect(limit);
        Region stay = pending;  // outside the clip nothing moves
        stay.subtract(limit);
        // All of it is taken out before the parts go back, as old and new place can overlap: with
        // dy -10, rows 20 to 39 become 10 to 29.
        w->update.subtract(pending);
        w->update.unite(shifted);
        w->update.unite(stay);
    }
    Region uncovered(limit);
    // Places whose old pixels were hidden count as uncovered too, since moved holds only what
    // could be copied.
    uncovered.subtract(moved);
    if (flags & SW_SCROLLCHILDREN) {
        for (Window* c : w->children) {
            RECT r = c->rect;
            RECT dummy;
            if (scroll == nullptr || IntersectRect(&dummy, &r, &area)) {
                SetWindowPos(c->handle, nullptr, r.left + dx, r.top + dy, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
                // Moving a child can run window procedures that destroy the scrolled window.
                if ((w = FromHandle(hwnd)) == nullptr) return ERROR;
                InvalidateWhole(c, true);
            }
        }
    }
    if (flags & (SW_INVALIDATE | SW_ERASE)) {
        w->update.unite(uncovered);
        if (flags & SW_ERASE) w->erase_pending = true;
    }
    ToRect(uncovered, update_rect);
    if (update_region != nullptr) {
        SetRectRgn(update_region, 0, 0, 0, 0);
        HRGN piece = CreateRectRgn(0, 0, 0, 0);
        for (const RECT& r : uncovered.rects()) {
            SetRectRgn(piece, r.left, r.top, r.right, r.bottom);
            CombineRgn(update_region, update_region, piece, RGN_OR);
        }
        DeleteObject(piece);
    }
    if (uncovered.empty()) return NULLREGION;
    return uncovered.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
    // Children follow only when no scroll rectangle narrows the move.
    UINT flags = SW_INVALIDATE | SW_ERASE | (scroll == nullptr ? SW_SCROLLCHILDREN : 0);
    return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, flags) != ERROR;
}
