// Cursors by resource id: the platform's (arrow, I-beam, wait ...) and the
// program's own. A cursor handle carries its id; the display shows it.
#include "wince/user/cursor_state.h"

namespace wince::user {
namespace {

HCURSOR current = reinterpret_cast<HCURSOR>(0x7C0000 | 32512);  // the arrow until set
int show_count = 0;

}  // namespace

int CurrentCursorId() {
    if (show_count < 0 || current == nullptr) return 0;
    return static_cast<int>(reinterpret_cast<uintptr_t>(current) & 0xFFFF);
}

}  // namespace wince::user

using namespace wince::user;

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR name) {
    if (name == nullptr || !IS_INTRESOURCE(name)) return nullptr;  // cursors are loaded by number
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    if (id == 0) return nullptr;
    return reinterpret_cast<HCURSOR>(0x7C0000 | id);
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = current;
    current = cursor;
    return old;
}

HCURSOR GetCursor() { return current; }

int ShowCursor(BOOL show) {
    show_count += show ? 1 : -1;
    return show_count;
}
