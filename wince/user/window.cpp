// Windows: creation, destruction, the tree of parents, owners and children,
// window text and window words.
#include <algorithm>

#include "wince/api/error.h"
#include "wince/common/handle_table.h"
#include "wince/common/surface.h"
#include "wince/user/clipboard_owner.h"
#include "wince/user/remote_window.h"
#include "wince/user/text_util.h"
#include "wince/user/window_class_table.h"
#include "wince/user/window_tree.h"

namespace wince::user {
namespace {

// Creates, links and destroys windows and answers questions about them. The handle table owns the
// live windows, and the API functions turn a handle into a Window through FromHandle. Each
// parent's child vector is also the Z order, which LinkAt and Unlink maintain. A destroyed window
// moves from the table to the graveyard, which is emptied once dispatch_depth is back at zero, so
// raw Window pointers held during a message stay readable. Code that has called a window procedure
// must look the handle up again, because the procedure may have destroyed the window.
HandleTable<Window, HWND>& Table() {
    static HandleTable<Window, HWND> table(0x10010, 4);
    return table;
}
std::vector<std::unique_ptr<Window>>& Graveyard() {
    static std::vector<std::unique_ptr<Window>> graveyard;
    return graveyard;
}
// Number of DispatchScope objects alive; the graveyard may be cleared only when this is zero.
int dispatch_depth = 0;

LRESULT CALLBACK DesktopProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

// The table owns the new window; the returned pointer is borrowed. The caller still has to set cls
// and proc and link it into the tree.
Window* NewWindow() {
    auto w = std::make_unique<Window>();
    Window* raw = w.get();
    raw->handle = Table().Add(std::move(w));
    return raw;
}

// Outside any dispatch this frees w at once, so the caller must not touch w afterwards.
void Bury(Window* w) {
    std::unique_ptr<Window> dead = Table().Take(w->handle);
    if (!dead) return;
    Graveyard().push_back(std::move(dead));
    if (dispatch_depth == 0) Graveyard().clear();
}

// Tears down w and everything below it or owned by it. The caller must hold a DispatchScope, since
// the lists gathered here keep raw pointers to windows that a procedure may destroy on the way.
void DestroyTree(Window* w) {
    w->destroying = true;
    // Owned top-level windows go first, then the children, then the window.
    std::vector<Window*> owned;
    for (Window* t : Desktop()->children) {
        if (t->owner == w && !t->destroying) owned.push_back(t);
    }
    // Destroying one owned window can run code that destroys another, so each is looked up again
    // first.
    for (Window* t : owned) {
        if (FromHandle(t->handle) != nullptr) DestroyTree(t);
    }
    // A copy, because each destroyed child unlinks itself from w->children.
    std::vector<Window*> kids = w->children;
    for (Window* c : kids) {
        if (FromHandle(c->handle) != nullptr && !c->destroying) DestroyTree(c);
    }
    ClipboardOwnerDestroyed(w->handle);
    WindowDestroyed(w);
    KillWindowTimers(w->handle);
    // A window whose WM_NCCREATE or WM_CREATE was refused was never marked created and gets only
    // WM_NCDESTROY.
    if (w->created) CallProc(w, WM_DESTROY, 0, 0);
    CallProc(w, WM_NCDESTROY, 0, 0);
    // A window that still names w as owner, such as one created during WM_DESTROY, must not keep a
    // pointer to freed memory.
    for (Window* t : Desktop()->children) {
        if (t->owner == w) t->owner = nullptr;
    }
    Unlink(w);
    w->dead = true;
    // The class must outlive this line; UnregisterClassW refuses to remove it while the count is
    // above zero.
    w->cls->window_count--;
    Bury(w);
}

}  // namespace

Window* FromHandle(HWND hwnd) {
    Window* w = Table().Find(hwnd);
    return w && !w->dead ? w : nullptr;
}

// Builds the root of the tree on first use. Its parent stays null, which is what ends the walks up
// the tree, and its class is kept out of the registered ones, so FindClass does not return it.
Window* Desktop() {
    static Window* desktop = nullptr;
    if (desktop == nullptr) {
        static WindowClass desktop_class;
        desktop_class.name = u"#32769";
        desktop_class.proc = DesktopProc;
        // A class background may be a system colour index plus one instead of a real brush handle.
        desktop_class.background = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BACKGROUND + 1));
        desktop = NewWindow();
        desktop->cls = &desktop_class;
        desktop->proc = DesktopProc;
        desktop->style = WS_VISIBLE | WS_CLIPCHILDREN;
        desktop->created = true;
        Framebuffer* fb = ScreenFramebuffer();
        desktop->rect = RECT{0, 0, fb ? fb->width : 640, fb ? fb->height : 480};
        // The whole desktop starts out as needing paint.
        desktop->update = Region(desktop->rect);
        desktop->erase_pending = true;
    }
    return desktop;
}

// Depth-first with an explicit stack. Children are pushed in reverse so that the front one is
// popped first: a root with children A and B, where A has child C, is visited as root, A, C, B.
// The stack holds raw pointers, so visit must not free windows.
Window* FindInPaintOrder(Window* root, const std::function<bool(Window*)>& visit) {
    std::vector<Window*> stack{root};
    while (!stack.empty()) {
        Window* w = stack.back();
        stack.pop_back();
        if (visit(w)) return w;
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

std::vector<Window*> AllWindows() {
    std::vector<Window*> out;
    Window* desktop = Desktop();
    FindInPaintOrder(desktop, [&](Window* w) {
        if (w != desktop) out.push_back(w);
        // Never true, so the walk reaches the whole tree.
        return false;
    });
    return out;
}

bool IsTopLevel(const Window* w) { return w->parent == Desktop(); }

// Climbs until the parent is the desktop. The desktop itself and an unlinked window have no parent
// and come back unchanged; null gives null.
Window* TopLevelOf(Window* w) {
    while (w != nullptr && w->parent != nullptr && w->parent != Desktop()) w = w->parent;
    return w;
}

DispatchScope::DispatchScope() { ++dispatch_depth; }
DispatchScope::~DispatchScope() {
    if (--dispatch_depth == 0) Graveyard().clear();
}

// The scope keeps w in memory until the procedure returns, even if it destroys its own window.
LRESULT CallProc(Window* w, UINT message, WPARAM wparam, LPARAM lparam) {
    DispatchScope scope;
    return w->proc(w->handle, message, wparam, lparam);
}

// Takes w out of its parent's list but leaves its own children attached. A second call does
// nothing.
void Unlink(Window* w) {
    if (w->parent == nullptr) return;
    auto& sib = w->parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
    w->parent = nullptr;
}

// Puts w into parent's list at the place insert_after asks for, within the limits set by topmost
// and owner rules. w must not be in a list already, or it would appear twice.
void LinkAt(Window* w, Window* parent, HWND insert_after) {
    w->parent = parent;
    auto& sib = parent->children;
    const bool top_level = parent == Desktop();
    // The windows a top-level window owns move with it and stay right above
    // it (floating tool windows over the frame that owns them).
    auto same_band = [w](const Window* s) { return ((s->ex_style ^ w->ex_style) & WS_EX_TOPMOST) == 0; };
    // Owned windows leave the list before positions are computed, so the indexes below count only
    // the other siblings. Those in the other topmost band stay where they are.
    std::vector<Window*> owned;
    if (top_level) {
        for (auto it = sib.begin(); it != sib.end();) {
            if (same_band(*it) && IsOwnedBy(*it, w)) {
                owned.push_back(*it);
                it = sib.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Topmost top-level windows stay above the others.
    bool topmost = top_level && (w->ex_style & WS_EX_TOPMOST);
    // Valid positions run from band_start to band_end inclusive. With siblings T1, T2, P1, where
    // the T windows are topmost, a topmost w may go to 0 through 2 and a plain one to 2 through 3.
    size_t band_start = 0, band_end = sib.size();
    if (top_level) {
        size_t first_plain = 0;
        while (first_plain < sib.size() && (sib[first_plain]->ex_style & WS_EX_TOPMOST)) ++first_plain;
        if (topmost)
            band_end = first_plain;
        else
            band_start = first_plain;
    }
    size_t pos = band_start;
    if (insert_after == HWND_BOTTOM) {
        pos = band_end;
    } else if (insert_after != HWND_TOP && insert_after != HWND_TOPMOST && insert_after != HWND_NOTOPMOST) {
        // An unknown handle or one from another parent is not found and leaves pos at the top of
        // the band. A plain window asked to follow T1 in the example gets 1, clamped to 2.
        Window* after = FromHandle(insert_after);
        auto it = std::find(sib.begin(), sib.end(), after);
        if (it != sib.end()) pos = std::clamp<size_t>(static_cast<size_t>(it - sib.begin()) + 1, band_start, band_end);
    }
    // An owned window never goes below its owner.
    if (top_level && w->owner != nullptr && same_band(w->owner)) {
        auto it = std::find(sib.begin(), sib.end(), w->owner);
        // Taking the owner's own index inserts w just before it, which is directly above.
        if (it != sib.end()) pos = std::min(pos, static_cast<size_t>(it - sib.begin()));
    }
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(pos), w);
    // Inserting at the same index pushes w down by the number of owned windows: siblings A, B with
    // pos 1 become A, owned, w, B.
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(pos), owned.begin(), owned.end());
}

// Starts at w's owner, so a window does not count as owned by itself.
bool IsOwnedBy(const Window* w, const Window* owner) {
    for (const Window* o = w->owner; o != nullptr; o = o->owner)
        if (o == owner) return true;
    return false;
}

}  // namespace wince::user

using namespace wince;
using namespace wince::user;

// Builds the window hidden, then sends WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE before showing
// it. Returns null if a procedure refuses creation or the window is gone after any of these steps.
HWND CreateWindowExW(DWORD ex_style, LPCWSTR class_name, LPCWSTR title, DWORD style, int x, int y, int width,
                     int height, HWND parent_handle, HMENU menu_or_id, HINSTANCE instance, LPVOID create_param) {
    WindowClass* cls = FindClass(class_name);
    if (cls == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return nullptr;
    }
    Window* parent = Desktop();
    Window* owner = nullptr;
    // Naming the desktop as parent is the same as naming none.
    if (parent_handle != nullptr && parent_handle != Desktop()->handle) {
        Window* given = FromHandle(parent_handle);
        if (given == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // A child hangs below the given window itself. Any other window becomes top-level, owned
        // by the top-level window that contains the given one.
        if (style & WS_CHILD)
            parent = given;
        else
            owner = TopLevelOf(given);
    } else if (style & WS_CHILD) {
        SetLastError(ERROR_INVALID_PARAMETER);  // a child needs a parent
        return nullptr;
    }
    RECT screen = Desktop()->rect;
    // A default position is the top left corner; a default size fills the
    // screen for top-level windows, as the handheld's full-screen windows did.
    if (x == CW_USEDEFAULT) x = 0, y = 0;
    if (y == CW_USEDEFAULT) y = 0;
    // A default width also replaces the height: on a 640 by 480 screen at x 100, y 50 a top-level
    // window becomes 540 by 430.
    if (width == CW_USEDEFAULT) {
        width = (style & WS_CHILD) ? 0 : screen.right - x;
        height = (style & WS_CHILD) ? 0 : screen.bottom - y;
    }
    if (height == CW_USEDEFAULT) height = (style & WS_CHILD) ? 0 : screen.bottom - y;
    if (width < 0) width = 0;
    if (height < 0) height = 0;

    Window* w = NewWindow();
    w->cls = cls;
    cls->window_count++;
    w->proc = cls->proc;
    // WS_VISIBLE is held back until ShowWindow at the end sets the window visible.
    w->style = style & ~WS_VISIBLE;
    w->ex_style = ex_style;
    w->owner = owner;
    w->text = TextOrEmpty(title);
    w->rect = RECT{x, y, x + width, y + height};
    w->id = reinterpret_cast<LONG_PTR>(menu_or_id);
    w->instance = instance;
    // Rounds up to whole slots, so 5 extra bytes give (5 + 3) / 4 = 2 slots, both zero.
    w->words.assign(static_cast<size_t>((cls->window_extra + 3) / 4), 0);
    // Children go to the bottom, so their list keeps creation order; a top-level window starts at
    // the top of its band.
    LinkAt(w, parent, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);
    HWND hwnd = w->handle;

    // Position and size are passed with defaults already resolved, while style still includes
    // WS_VISIBLE if the caller asked for it.
    CREATESTRUCTW cs{};
    cs.lpCreateParams = create_param;
    cs.hInstance = instance;
    cs.hMenu = menu_or_id;
    cs.hwndParent = parent_handle;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = title;
    cs.lpszClass = class_name;
    cs.dwExStyle = ex_style;
    // Covers the gaps between the calls below, where w is still used after a procedure has
    // returned.
    DispatchScope scope;
    if (!CallProc(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) || FromHandle(hwnd) == nullptr) {
        if (FromHandle(hwnd) != nullptr) DestroyWindow(hwnd);
        return nullptr;
    }
    if (CallProc(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || FromHandle(hwnd) == nullptr) {
        if (FromHandle(hwnd) != nullptr) DestroyWindow(hwnd);
        return nullptr;
    }
    w->created = true;
    // Measured only now, since WM_CREATE may have resized the window.
    RECT client = ClientRect(w);
    CallProc(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
    if (FromHandle(hwnd) == nullptr) return nullptr;
    CallProc(w, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(w->rect.left), static_cast<WORD>(w->rect.top)));
    if (FromHandle(hwnd) == nullptr) return nullptr;
    if (parent == Desktop()) ListenForOtherCopies();
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    return FromHandle(hwnd) != nullptr ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || w == Desktop()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A procedure that calls DestroyWindow again during its own destruction gets success without a
    // second teardown.
    if (w->destroying) return TRUE;
    DispatchScope scope;
    if (w->style & WS_VISIBLE) ShowWindow(hwnd, SW_HIDE);
    DestroyTree(w);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FromHandle(hwnd) != nullptr; }

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    return w != nullptr && IsVisibleOnScreen(w);
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    return w != nullptr && !(w->style & WS_DISABLED);
}

// Returns whether the window was disabled before the call. WM_ENABLE is sent only when the state
// changes.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) return FALSE;
    BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable && was_disabled) {
        w->style &= ~WS_DISABLED;
        SendMessageW(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !was_disabled) {
        w->style |= WS_DISABLED;
        WindowDisabled(w);
        SendMessageW(hwnd, WM_ENABLE, FALSE, 0);
    }
    return was_disabled;
}

// Follows parents, not owners. A window is not its own child, and the desktop does not count as an
// ancestor.
BOOL IsChild(HWND parent, HWND hwnd) {
    Window* p = FromHandle(parent);
    Window* w = FromHandle(hwnd);
    if (p == nullptr || w == nullptr) return FALSE;
    for (Window* a = w->parent; a != nullptr && a != Desktop(); a = a->parent) {
        if (a == p) return TRUE;
    }
    return FALSE;
}

// For a window without WS_CHILD this is the owner, so an unowned top-level window gives null
// rather than the desktop.
HWND GetParent(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) return nullptr;
    if (w->style & WS_CHILD) return w->parent ? w->parent->handle : nullptr;
    return w->owner ? w->owner->handle : nullptr;
}

// Moves the window to the top of the new parent's children and returns the old parent. rect is
// left as it was, so the same numbers now count from the new parent's client area.
HWND SetParent(HWND hwnd, HWND new_parent) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr || w == Desktop()) return nullptr;
    Window* p = new_parent == nullptr ? Desktop() : FromHandle(new_parent);
    if (p == nullptr) return nullptr;
    for (Window* a = p; a != nullptr; a = a->parent) {
        if (a == w) return nullptr;  // would make a cycle
    }
    Window* old = w->parent;
    bool visible = IsVisibleOnScreen(w);
    // The old area must be worked out before Unlink, while the old parent still fixes its screen
    // position.
    if (visible) InvalidateScreenArea(Region(ScreenRect(w)));
    Unlink(w);
    if (p == Desktop()) w->owner = nullptr;
    LinkAt(w, p, HWND_TOP);
    if (visible || IsVisibleOnScreen(w)) InvalidateWhole(w, true);
    return old ? old->handle : nullptr;
}

HWND GetDesktopWindow() { return Desktop()->handle; }

int GetDlgCtrlID(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    // For windows without WS_CHILD, id holds the menu, so it is not reported.
    if (w == nullptr || !(w->style & WS_CHILD)) return 0;
    return static_cast<int>(w->id);
}

// Looks at direct children only; with duplicate ids the one highest in the Z order wins.
HWND GetDlgItem(HWND dialog, int id) {
    Window* d = FromHandle(dialog);
    if (d == nullptr) return nullptr;
    for (Window* c : d->children) {
        if (static_cast<int>(c->id) == id) return c->handle;
    }
    return nullptr;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) return nullptr;
    if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front()->handle;
    if (relation == GW_OWNER) return w->owner ? w->owner->handle : nullptr;
    // The desktop has no siblings, but its child and owner were answered above.
    if (w->parent == nullptr) return nullptr;
    const auto& sib = w->parent->children;
    auto it = std::find(sib.begin(), sib.end(), w);
    switch (relation) {
        case GW_HWNDFIRST:
            return sib.front()->handle;
        case GW_HWNDLAST:
            return sib.back()->handle;
        // Next means lower in the Z order, previous means higher; both ends give null.
        case GW_HWNDNEXT:
            return (it + 1) == sib.end() ? nullptr : (*(it + 1))->handle;
        case GW_HWNDPREV:
            return it == sib.begin() ? nullptr : (*(it - 1))->handle;
    }
    return nullptr;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    return static_cast<int>(
        SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) { return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    if (FromHandle(hwnd) == nullptr) return FALSE;
    return static_cast<BOOL>(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

LONG_PTR GetWindowLongW(HWND hwnd, int index) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (index >= 0) {
        // Indexes from zero up are byte offsets: 4 is slot 1, and with 8 extra bytes offset 8 is
        // already out of range.
        if (index % 4 != 0 || static_cast<size_t>(index / 4) >= w->words.size()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        return w->words[static_cast<size_t>(index / 4)];
    }
    switch (index) {
        case GWL_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w->proc);
        case GWL_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(w->instance);
        case GWL_HWNDPARENT:
            return reinterpret_cast<LONG_PTR>(GetParent(hwnd));
        case GWL_ID:
            return w->id;
        case GWL_STYLE:
            return static_cast<LONG_PTR>(w->style);
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(w->ex_style);
        case GWL_USERDATA:
            return w->user_data;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

// Returns the previous value, so zero can mean either failure or an old value of zero.
// GWL_HWNDPARENT can be read through GetWindowLongW but not set here.
LONG_PTR SetWindowLongW(HWND hwnd, int index, LONG_PTR value) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    LONG_PTR old = 0;
    if (index >= 0) {
        if (index % 4 != 0 || static_cast<size_t>(index / 4) >= w->words.size()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        old = w->words[static_cast<size_t>(index / 4)];
        w->words[static_cast<size_t>(index / 4)] = value;
        return old;
    }
    switch (index) {
        case GWL_WNDPROC:
            // A null procedure is refused as an invalid parameter, since CallProc calls it without
            // a check.
            if (value == 0) break;
            old = reinterpret_cast<LONG_PTR>(w->proc);
            w->proc = reinterpret_cast<WNDPROC>(value);
            return old;
        case GWL_HINSTANCE:
            old = reinterpret_cast<LONG_PTR>(w->instance);
            w->instance = reinterpret_cast<HINSTANCE>(value);
            return old;
        case GWL_ID:
            old = w->id;
            w->id = value;
            return old;
        case GWL_STYLE: {
            old = static_cast<LONG_PTR>(w->style);
            DWORD keep_visible = w->style & WS_VISIBLE;
            // Visibility changes only through ShowWindow so that the screen follows.
            w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | keep_visible;
            return old;
        }
        case GWL_EXSTYLE:
            old = static_cast<LONG_PTR>(w->ex_style);
            w->ex_style = static_cast<DWORD>(value);
            return old;
        case GWL_USERDATA:
            old = w->user_data;
            w->user_data = value;
            return old;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}
