// Window classes: registered by name, found by name (case-insensitive, as the
// device compares class names) or by atom.
#include <memory>
#include <vector>

#include "wince/api/error.h"
#include "wince/user/system_classes.h"
#include "wince/user/text_util.h"
#include "wince/user/window_class_table.h"
#include "wince/user/window_tree.h"

namespace wince::user {
namespace {

// Keeps the registered window classes and looks them up for window creation and the class
// functions. RegisterClassW copies the caller's description into a record with its own atom, and
// FindClass is the one lookup the others share. Records are held by pointer so that their
// addresses, which windows keep, stay the same when the list grows.
std::vector<std::unique_ptr<WindowClass>>& Classes() {
    static std::vector<std::unique_ptr<WindowClass>> classes;
    return classes;
}

// Moves on with each registration; unregistering a class does not give its number back.
ATOM next_atom = 0xC000;

}  // namespace

// The system classes are registered on the first lookup with a non-null name. A small integer
// passed as a pointer is compared as an atom, anything else as text.
WindowClass* FindClass(LPCWSTR name) {
    if (name == nullptr) return nullptr;
    static bool system_classes = false;
    if (!system_classes) {
        system_classes = true;  // first, so that registering them finds nothing
        RegisterSystemClasses();
    }
    for (auto& c : Classes()) {
        if (IS_INTRESOURCE(name)) {
            if (c->atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name))) return c.get();
        } else if (EqualNoCase(c->name, name)) {
            return c.get();
        }
    }
    return nullptr;
}

}  // namespace wince::user

using namespace wince::user;

ATOM RegisterClassW(const WNDCLASSW* wc) {
    if (wc == nullptr || wc->lpszClassName == nullptr || IS_INTRESOURCE(wc->lpszClassName) ||
        wc->lpfnWndProc == nullptr || wc->cbWndExtra < 0 || wc->cbClsExtra < 0 || wc->cbWndExtra > 4096) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // This lookup also brings in the system classes first, so their names are already taken.
    if (FindClass(wc->lpszClassName) != nullptr) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto c = std::make_unique<WindowClass>();
    c->name = wc->lpszClassName;
    if (wc->lpszMenuName != nullptr) {
        if (IS_INTRESOURCE(wc->lpszMenuName)) {
            c->menu_by_id = true;
            // A numeric menu id is stored as one character: id 101 becomes a single unit of value
            // 101, and menu_by_id tells it from real text.
            c->menu_name.assign(1, static_cast<char16_t>(reinterpret_cast<uintptr_t>(wc->lpszMenuName)));
        } else {
            c->menu_name = wc->lpszMenuName;
        }
    }
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->class_extra = wc->cbClsExtra;
    c->window_extra = wc->cbWndExtra;
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    c->atom = next_atom++;
    // Read before the move below, which leaves c empty.
    ATOM atom = c->atom;
    Classes().push_back(std::move(c));
    return atom;
}

BOOL UnregisterClassW(LPCWSTR class_name, HINSTANCE) {
    WindowClass* c = FindClass(class_name);
    if (c == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // Windows hold a raw pointer to their class, so freeing it now would leave them dangling.
    if (c->window_count > 0) {
        SetLastError(ERROR_ACCESS_DENIED);  // windows of the class still exist
        return FALSE;
    }
    auto& all = Classes();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it->get() == c) {
            all.erase(it);
            break;
        }
    }
    return TRUE;
}

// The name pointers handed out belong to the record and end with it when the class is
// unregistered. Success returns the atom rather than plain TRUE.
BOOL GetClassInfoW(HINSTANCE, LPCWSTR class_name, LPWNDCLASSW out) {
    WindowClass* c = FindClass(class_name);
    if (c == nullptr || out == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    out->style = c->style;
    out->lpfnWndProc = c->proc;
    out->cbClsExtra = c->class_extra;
    out->cbWndExtra = c->window_extra;
    out->hInstance = c->instance;
    out->hIcon = c->icon;
    out->hCursor = c->cursor;
    out->hbrBackground = c->background;
    out->lpszMenuName = c->menu_name.empty() ? nullptr
                        : c->menu_by_id      ? MAKEINTRESOURCEW(c->menu_name[0])
                                             : c->menu_name.c_str();
    out->lpszClassName = c->name.c_str();
    return c->atom;
}

// Gives the name as spelled at registration, even if the window was created with different case or
// by atom.
int GetClassNameW(HWND hwnd, LPWSTR buffer, int size) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return CopyTextOut(w->cls->name, buffer, size);
}
