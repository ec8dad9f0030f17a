// Keyboard and pen input: key states, turning raw input into messages for
// the focus or the window under the pen (or the capturing window), double
// clicks, and the focus, activation and capture that decide the targets.
#include <cstdlib>
#include <deque>

#include "wince/user/clock.h"
#include "wince/user/frame.h"
#include "wince/user/input_queue.h"
#include "wince/user/message_queue.h"
#include "wince/user/remote_window.h"
#include "wince/user/window_tree.h"

namespace wince::user {
namespace {

// One input as it arrived. The time is stamped on queueing, so double clicks are judged by when
// the presses happened, not by when the program reads them.
struct RawInput {
    enum Kind { Key, Char, Pen, Wheel } kind;
    uint8_t vk = 0;
    bool down = false;
    char16_t ch = 0;
    PenAction action = PenAction::Move;
    PenButton button = PenButton::Left;
    POINT pt{};
    int delta = 0;
    uint32_t time = 0;
};

// Oldest first. Inputs wait here untargeted, because focus, capture and windows may change before
// ConvertNextInput reaches them.
std::deque<RawInput> raw;
KeyStates converted_keys{};  // as of the last input turned into a message
KeyStates message_keys{};    // as of the last input message taken from the queue (GetKeyState)
KeyStates async_keys{};      // as of the input queued last (GetAsyncKeyState)
bool display_supplies_text = false;
// The pen position of the last converted input, or the one set by SetCursorPos; moves still
// waiting in raw do not show here.
POINT cursor{};

// These three are plain pointers into the window tree. WindowDestroyed must clear them before a
// window goes away.
Window* focus = nullptr;
Window* active = nullptr;
Window* capture = nullptr;

// The last press that could begin a double click. A null hwnd matches no target.
struct LastClick {
    HWND hwnd = nullptr;
    UINT message = 0;
    uint32_t time = 0;
    POINT pt{};
} last_click;

// Bit 0x80 means held and bit 1 is the toggle. From 0, press, release, press, release gives 0x81,
// 0x01, 0x80, 0x00. A repeated press while the key is held does not flip the toggle.
void SetDown(KeyStates& state, uint8_t vk, bool down) {
    if (down) {
        if (!(state[vk] & 0x80)) state[vk] ^= 1;  // toggle on each press
        state[vk] |= 0x80;
    } else {
        state[vk] &= static_cast<uint8_t>(~0x80);
    }
    uint8_t generic = vk == VK_LSHIFT || vk == VK_RSHIFT       ? VK_SHIFT
                      : vk == VK_LCONTROL || vk == VK_RCONTROL ? VK_CONTROL
                      : vk == VK_LMENU || vk == VK_RMENU       ? VK_MENU
                                                               : 0;
    // Passes a left or right key on to its common key. The common keys map to 0, so this goes only
    // one level deep.
    if (generic != 0) SetDown(state, generic, down);
}

uint8_t ButtonKey(PenButton b) {
    return b == PenButton::Left ? VK_LBUTTON : b == PenButton::Right ? VK_RBUTTON : VK_MBUTTON;
}

// Reads converted_keys, so the flags match the input being converted and not later ones that are
// still waiting.
WPARAM MouseKeys() {
    WPARAM k = 0;
    if (converted_keys[VK_LBUTTON] & 0x80) k |= MK_LBUTTON;
    if (converted_keys[VK_RBUTTON] & 0x80) k |= MK_RBUTTON;
    if (converted_keys[VK_MBUTTON] & 0x80) k |= MK_MBUTTON;
    if (converted_keys[VK_SHIFT] & 0x80) k |= MK_SHIFT;
    if (converted_keys[VK_CONTROL] & 0x80) k |= MK_CONTROL;
    return k;
}

bool HitsClient(Window* w, POINT p) {
    RECT c = ClientScreenRect(w);
    return p.x >= c.left && p.x < c.right && p.y >= c.top && p.y < c.bottom;
}

// Updates the cursor and button state, picks the target, settles activation and cursor shape, then
// builds a frame or client message. On false no message results and out is left as it was.
bool ConvertPen(const RawInput& in, MSG* out) {
    cursor = in.pt;
    uint8_t vk = ButtonKey(in.button);
    // Done before any early return, so a button's state stays right even when its press or release
    // reaches no window.
    if (in.action != PenAction::Move) SetDown(converted_keys, vk, in.action == PenAction::Down);
    // A capturing window gets the input wherever the pen is, skipping hit testing, activation,
    // WM_SETCURSOR and the frame.
    Window* target = capture;
    if (target == nullptr) {
        target = FromHandle(WindowFromPoint(in.pt));
        if (target == nullptr || target == Desktop()) return false;
        Window* top = TopLevelOf(target);
        // A disabled window gets nothing; only a press beeps, so moving across it stays silent.
        if ((top->style & WS_DISABLED) || (target->style & WS_DISABLED)) {
            if (in.action == PenAction::Down) MessageBeep(0);
            return false;
        }
        if (in.action == PenAction::Down && top != active) {
            // Asked before the press is delivered. Reply 3 delivers it without activating, 4 drops
            // it without activating, and other replies activate the top-level window first.
            LRESULT how = SendMessageW(target->handle, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle), 0);
            if (FromHandle(target->handle) == nullptr) return false;
            if (how != 3 /* MA_NOACTIVATE */ && how != 4 /* MA_NOACTIVATEANDEAT */) SetActiveWindow(top->handle);
            if (how == 4 || FromHandle(target->handle) == nullptr) return false;
        }
        if (in.action != PenAction::Up) {
            UINT mouse = in.action == PenAction::Move ? WM_MOUSEMOVE : WM_LBUTTONDOWN;
            SendMessageW(target->handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(target->handle),
                         MAKELPARAM(static_cast<WORD>(FrameHitTest(target, in.pt)), static_cast<WORD>(mouse)));
            if (FromHandle(target->handle) == nullptr) return false;
        }
        if (!HitsClient(target, in.pt)) {
            // The frame: the caption's boxes and the scroll bars act on a press.
            if (in.action != PenAction::Down || in.button != PenButton::Left) return false;
            *out = MSG{target->handle,
                       WM_NCLBUTTONDOWN,
                       static_cast<WPARAM>(FrameHitTest(target, in.pt)),
                       MAKELPARAM(static_cast<WORD>(in.pt.x), static_cast<WORD>(in.pt.y)),
                       in.time,
                       in.pt};
            return true;
        }
    }
    UINT base = in.button == PenButton::Left    ? WM_LBUTTONDOWN
                : in.button == PenButton::Right ? WM_RBUTTONDOWN
                                                : WM_MBUTTONDOWN;
    // The messages of a button are numbered down, up, double click. The right button has 0x204,
    // 0x205 and 0x206, so base + 1 is its release and base + 2 its double click.
    UINT message = in.action == PenAction::Move ? WM_MOUSEMOVE : in.action == PenAction::Down ? base : base + 1;
    if (in.action == PenAction::Down) {
        int dx = std::abs(in.pt.x - last_click.pt.x), dy = std::abs(in.pt.y - last_click.pt.y);
        // The same window, the same button, close in time and close in place. The unsigned
        // subtraction gives the right interval even when the millisecond clock wraps between the
        // presses.
        bool twice = last_click.hwnd == target->handle && last_click.message == message &&
                     in.time - last_click.time <= GetDoubleClickTime() && dx <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                     dy <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        // Without CS_DBLCLKS the second press stays an ordinary press and is remembered as the
        // latest one.
        if (twice && (target->cls->style & CS_DBLCLKS)) {
            message = base + 2;
            last_click = LastClick{};  // a third press starts again
        } else {
            last_click = LastClick{target->handle, message, in.time, in.pt};
        }
    }
    POINT origin = ClientOrigin(target);
    // Can be negative or beyond the client area while the pen is captured; the casts below keep
    // the low 16 bits and thus the sign.
    LONG x = in.pt.x - origin.x, y = in.pt.y - origin.y;
    *out = MSG{
        target->handle, message,
        MouseKeys(),    MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y))),
        in.time,        in.pt};
    return true;
}

bool ConvertKey(const RawInput& in, MSG* out) {
    // Must be read before SetDown overwrites it; it tells a repeat from a first press.
    bool was_down = (converted_keys[in.vk] & 0x80) != 0;
    SetDown(converted_keys, in.vk, in.down);
    // Without a focus window the keys go to the active window. The key state above has changed
    // even if there is neither.
    Window* target = focus != nullptr ? focus : active;
    if (target == nullptr) return false;
    bool alt = (converted_keys[VK_MENU] & 0x80) != 0;
    // Alt alone makes a system key, while Ctrl+Alt does not. VK_MENU is tested by itself because
    // on its release the Alt bit has already been cleared.
    bool sys = (alt && !(converted_keys[VK_CONTROL] & 0x80)) || in.vk == VK_F10 || in.vk == VK_MENU;
    UINT message = in.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // The low part is a repeat count of 1. Bit 29 says that Alt is held, bit 30 that the key was
    // down before, and bit 31 that it is going up, so a release sets both upper bits.
    LPARAM lp = 1;
    if (alt) lp |= 1 << 29;
    if (!in.down)
        lp |= static_cast<LPARAM>(3u << 30);
    else if (was_down)
        lp |= static_cast<LPARAM>(1u << 30);
    *out = MSG{target->handle, message, in.vk, lp, in.time, cursor};
    return true;
}

bool ConvertChar(const RawInput& in, MSG* out) {
    Window* target = focus != nullptr ? focus : active;
    if (target == nullptr) return false;
    // With Ctrl held as well, the character stays a plain WM_CHAR, which is how AltGr characters
    // arrive.
    bool alt = (converted_keys[VK_MENU] & 0x80) && !(converted_keys[VK_CONTROL] & 0x80);
    *out = MSG{target->handle, static_cast<UINT>(alt ? WM_SYSCHAR : WM_CHAR), in.ch, alt ? (1 << 29) | 1 : 1, in.time,
               cursor};
    return true;
}

// The character a key-down types on the device's US keyboard, with the keys
// held as the key-down was taken from the queue.
char16_t KeyCharacter(WPARAM vk) {
    bool shift = (message_keys[VK_SHIFT] & 0x80) != 0;
    bool ctrl = (message_keys[VK_CONTROL] & 0x80) != 0;
    // Caps Lock counts by its toggle bit, not by being held down.
    bool caps = (message_keys[VK_CAPITAL] & 1) != 0;
    bool alt = (message_keys[VK_MENU] & 0x80) != 0;
    switch (vk) {
        case VK_BACK:
            return 8;
        case VK_TAB:
            return ctrl ? 0 : 9;  // Ctrl+Tab is a key of its own, no tab character
        case VK_RETURN:
            return 13;
        case VK_ESCAPE:
            return 27;
    }
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl+A gives 1 and Ctrl+Z gives 26.
        if (ctrl) return alt ? 0 : static_cast<char16_t>(vk - 'A' + 1);  // Ctrl+Alt is AltGr, no control code
        // Stands after the control codes on purpose: Ctrl with a letter still makes its code here,
        // while plain letters come from QueueChar and would otherwise appear twice.
        if (display_supplies_text) return 0;
        // Shift and Caps Lock cancel each other out. Adding 32 turns 'A' (65) into 'a' (97).
        return static_cast<char16_t>((shift != caps) ? vk : vk + 32);
    }
    if (display_supplies_text || ctrl) return 0;
    if (vk == VK_SPACE) return u' ';
    if (vk >= '0' && vk <= '9') {
        // Indexed by the digit: Shift+2 takes entry 2, '@'.
        static const char16_t shifted[] = u")!@#$%^&*(";
        return shift ? shifted[vk - '0'] : static_cast<char16_t>(vk);
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char16_t>(u'0' + (vk - VK_NUMPAD0));
    struct Oem {
        WPARAM vk;
        char16_t plain, shifted;
    };
    static const Oem oem[] = {
        {VK_OEM_1, u';', u':'},      {VK_OEM_PLUS, u'=', u'+'}, {VK_OEM_COMMA, u',', u'<'}, {VK_OEM_MINUS, u'-', u'_'},
        {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},    {VK_OEM_3, u'`', u'~'},     {VK_OEM_4, u'[', u'{'},
        {VK_OEM_5, u'\\', u'|'},     {VK_OEM_6, u']', u'}'},    {VK_OEM_7, u'\'', u'"'},    {VK_MULTIPLY, u'*', u'*'},
        {VK_ADD, u'+', u'+'},        {VK_SUBTRACT, u'-', u'-'}, {VK_DECIMAL, u'.', u'.'},   {VK_DIVIDE, u'/', u'/'}};
    for (const Oem& o : oem) {
        if (o.vk == vk) return shift ? o.shifted : o.plain;
    }
    // Zero means that the key types nothing, and TranslateMessage then posts no message.
    return 0;
}

// A window counts as part of its own subtree. The walk follows parents, not owners, so owned
// windows are outside.
bool InSubtree(Window* w, Window* root) {
    for (Window* a = w; a != nullptr; a = a->parent) {
        if (a == root) return true;
    }
    return false;
}

// Prefers the owner, so closing a dialog returns to the window it belongs to. Otherwise takes the
// frontmost usable top-level window, or null.
Window* NextActivationCandidate(Window* leaving) {
    if (leaving->owner != nullptr && (leaving->owner->style & WS_VISIBLE) && !(leaving->owner->style & WS_DISABLED))
        return leaving->owner;
    for (Window* t : Desktop()->children) {
        if (t != leaving && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED) && !t->destroying) return t;
    }
    return nullptr;
}

}  // namespace

void QueueKey(uint8_t vk, bool down) {
    // The asynchronous state changes at once, ahead of the messages; converted_keys follows when
    // this input is converted.
    SetDown(async_keys, vk, down);
    RawInput in{RawInput::Key};
    in.vk = vk;
    in.down = down;
    in.time = NowMs();
    raw.push_back(in);
}

void QueueChar(char16_t ch) {
    RawInput in{RawInput::Char};
    in.ch = ch;
    in.time = NowMs();
    raw.push_back(in);
}

void QueuePen(PenAction action, PenButton button, int x, int y) {
    if (action != PenAction::Move) SetDown(async_keys, ButtonKey(button), action == PenAction::Down);
    RawInput in{RawInput::Pen};
    in.action = action;
    in.button = button;
    in.pt = POINT{x, y};
    in.time = NowMs();
    raw.push_back(in);
}

void QueueWheel(int x, int y, int delta) {
    RawInput in{RawInput::Wheel};
    in.pt = POINT{x, y};
    in.delta = delta;
    in.time = NowMs();
    raw.push_back(in);
}

void SetDisplaySuppliesText(bool supplies) { display_supplies_text = supplies; }
bool InputPending() { return !raw.empty(); }
bool HasRawInput() { return !raw.empty(); }

// Makes the states that ConvertNextInput handed out with a message the ones GetKeyState sees, so
// keys pressed later do not disturb a program that is still reading older input.
void TakeKeyStates(const KeyStates& keys) { message_keys = keys; }
void CatchUpKeyStates() { message_keys = converted_keys; }

// True means that an input was used up, not that it made a message. If it had no target, out stays
// all zero and callers have to look for that. The key states are handed out in either case.
bool ConvertNextInput(MSG* out, KeyStates* keys_after) {
    if (raw.empty()) return false;
    // Copied and removed before converting, because conversion sends messages whose handlers may
    // queue or convert further input.
    RawInput in = raw.front();
    raw.pop_front();
    *out = MSG{};
    switch (in.kind) {
        case RawInput::Key:
            ConvertKey(in, out);
            break;
        case RawInput::Char:
            ConvertChar(in, out);
            break;
        case RawInput::Pen:
            ConvertPen(in, out);
            break;
        case RawInput::Wheel: {
            cursor = in.pt;
            // The wheel goes to the focus window, not to the one under the pen, and its position
            // stays in screen coordinates.
            Window* target = focus != nullptr ? focus : active;
            if (target != nullptr) {
                *out = MSG{target->handle,
                           WM_MOUSEWHEEL,
                           MAKEWPARAM(static_cast<WORD>(MouseKeys()), static_cast<WORD>(static_cast<SHORT>(in.delta))),
                           MAKELPARAM(static_cast<WORD>(in.pt.x), static_cast<WORD>(in.pt.y)),
                           in.time,
                           in.pt};
            }
            break;
        }
    }
    *keys_after = converted_keys;
    return true;
}

// Gives up capture first, then focus, then activation, for the window and its subtree. Each step
// can send messages.
void WindowHidden(Window* w) {
    if (capture != nullptr && InSubtree(capture, w)) ReleaseCapture();
    if (focus != nullptr && InSubtree(focus, w)) {
        Window* parent = (w->style & WS_CHILD) ? w->parent : nullptr;
        // Hiding a child hands the focus to its parent if that is visible; otherwise no window has
        // it.
        SetFocus(parent != nullptr && IsVisibleOnScreen(parent) ? parent->handle : nullptr);
    }
    if (active == w) {
        Window* next = NextActivationCandidate(w);
        SetActiveWindow(next != nullptr ? next->handle : nullptr);
        // A handler may have made the window active again during the change, so the pointer is
        // cleared by force.
        if (active == w) active = nullptr;
    }
}

// The focus is dropped rather than passed to the parent, and the window stays active if it was.
void WindowDisabled(Window* w) {
    if (capture != nullptr && InSubtree(capture, w)) ReleaseCapture();
    if (focus != nullptr && InSubtree(focus, w)) SetFocus(nullptr);
}

void WindowDestroyed(Window* w) {
    WindowHidden(w);
    // Handlers run by WindowHidden may have given focus or capture back, so the pointers are now
    // cleared without sending anything.
    if (focus != nullptr && InSubtree(focus, w)) focus = nullptr;
    if (capture != nullptr && InSubtree(capture, w)) capture = nullptr;
    if (active == w) active = nullptr;
    // Prevents a new window that gets the same handle from completing an old double click.
    if (last_click.hwnd == w->handle) last_click = LastClick{};
}

}  // namespace wince::user

using namespace wince::user;

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    char16_t ch = KeyCharacter(msg->wParam);
    if (ch == 0) return FALSE;
    UINT message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // Posted, not sent, so the character arrives as a message of its own after the key-down, with
    // the same time and position.
    PostToQueue(MSG{msg->hwnd, message, ch, msg->lParam, msg->time, msg->pt});
    return TRUE;
}

SHORT GetKeyState(int vk) {
    if (vk < 0 || vk > 255) return 0;
    uint8_t s = message_keys[vk];
    // The held bit becomes the sign bit, so callers may test for a negative result; the toggle
    // stays in bit 0.
    return static_cast<SHORT>(((s & 0x80) ? 0x8000 : 0) | (s & 1));
}

SHORT GetAsyncKeyState(int vk) {
    if (vk < 0 || vk > 255) return 0;
    return static_cast<SHORT>((async_keys[vk] & 0x80) ? 0x8000 : 0);
}

// Simulated keys join the same queue as real ones; the scan code and the extra value are ignored.
void keybd_event(BYTE vk, BYTE, DWORD flags, ULONG_PTR) { QueueKey(vk, !(flags & KEYEVENTF_KEYUP)); }

BOOL GetCursorPos(LPPOINT point) {
    if (point == nullptr) return FALSE;
    *point = cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    cursor = POINT{x, y};
    return TRUE;
}

HWND GetFocus() { return focus ? focus->handle : nullptr; }

// Activates the window's top-level window if needed, then sends WM_KILLFOCUS, switches and sends
// WM_SETFOCUS. Returns the previous focus, which may be null, or null when the window is refused.
HWND SetFocus(HWND hwnd) {
    Window* old = focus;
    HWND old_handle = old ? old->handle : nullptr;
    Window* w = nullptr;
    if (hwnd != nullptr) {
        w = FromHandle(hwnd);
        if (w == nullptr || (w->style & WS_DISABLED) || w == Desktop()) return nullptr;
        Window* top = TopLevelOf(w);
        // Activation comes first because it takes the focus from the old window's tree.
        if (top != active) {
            SetActiveWindow(top->handle);
            if (FromHandle(hwnd) == nullptr) return nullptr;
            // The WM_ACTIVATE handler may already have set the focus here; otherwise the old focus
            // is read again, since activation may have changed it.
            if (focus == w) return old_handle;
            old = focus;
            old_handle = old ? old->handle : nullptr;
        }
    }
    if (old == w) return old_handle;
    if (old != nullptr) {
        // Sent while focus still names the old window, so GetFocus in the handler answers the
        // window that is losing it.
        SendMessageW(old->handle, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
        if (focus != old) return old_handle;  // the handler moved the focus itself
    }
    focus = w;
    if (w != nullptr && FromHandle(hwnd) != nullptr) {
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old_handle), 0);
    } else {
        // Reached when the focus is being cleared, or when the WM_KILLFOCUS handler destroyed the
        // new window.
        focus = nullptr;
    }
    return old_handle;
}

HWND GetActiveWindow() { return active ? active->handle : nullptr; }

HWND SetActiveWindow(HWND hwnd) {
    Window* w = hwnd ? FromHandle(hwnd) : nullptr;
    if (hwnd != nullptr && w == nullptr) return nullptr;
    // Any window may be passed, but only top-level windows become active.
    if (w != nullptr) w = TopLevelOf(w);
    Window* old = active;
    HWND old_handle = old ? old->handle : nullptr;
    // Activating the active window again sends nothing and leaves the Z order alone.
    if (w == old) return old_handle;
    HWND new_handle = w ? w->handle : nullptr;
    // Lets the capturing window end a drag or similar mode before activation changes.
    if (capture != nullptr && FromHandle(capture->handle) != nullptr)
        SendMessageW(capture->handle, WM_CANCELMODE, 0, 0);
    if (old != nullptr && FromHandle(old_handle) != nullptr) {
        SendMessageW(old_handle, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(new_handle));
        // With a null handle SetFocus skips its activation step, so this does not come back here.
        if (focus != nullptr && InSubtree(focus, old)) SetFocus(nullptr);
        if (FromHandle(old_handle) != nullptr) old->frame_pending = true;
    }
    // Set before the calls below, so a WM_ACTIVATE handler that sets the focus inside this window
    // finds it active and does not start a second activation.
    active = w;
    if (w != nullptr) {
        BringWindowToTop(new_handle);
        // PaintFrame chooses the caption colours by the active window, so both the old and the new
        // frame are marked.
        w->frame_pending = true;
        SendMessageW(new_handle, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old_handle));
    }
    return old_handle;
}

// Answers FALSE only for a handle that is unknown here and not remote, or when the remote side
// reports failure.
BOOL SetForegroundWindow(HWND hwnd) {
    if (IsRemoteWindow(hwnd)) return RemoteShow(hwnd, SW_SHOW);
    if (FromHandle(hwnd) == nullptr) return FALSE;
    SetActiveWindow(hwnd);
    return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND GetCapture() { return capture ? capture->handle : nullptr; }

HWND SetCapture(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    HWND old = GetCapture();
    // A null or unknown handle changes nothing; giving up the capture takes ReleaseCapture.
    if (w == nullptr) return old;
    if (capture != w) {
        // Changed before the loser is told, so GetCapture in its handler already names the new
        // window.
        capture = w;
        if (old != nullptr) SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    }
    return old;
}

BOOL ReleaseCapture() {
    HWND old = GetCapture();
    // Cleared before the message goes out, so a handler that calls ReleaseCapture again finds
    // nothing to release and gets no second message.
    capture = nullptr;
    if (old != nullptr) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}
