// The message queue: posted messages, input turned into messages, WM_QUIT,
// WM_PAINT for windows with pending updates and WM_TIMER, taken in that order.
#include "wince/user/message_queue.h"

#include <deque>

#include "wince/api/error.h"
#include "wince/user/clock.h"
#include "wince/user/remote_window.h"
#include "wince/user/window_tree.h"

namespace wince::user {
namespace {

struct InputMessage {
    MSG msg;
    KeyStates keys;  // as they are once this message has been taken
};

std::deque<MSG> posted;
std::deque<InputMessage> input_messages;
bool quit_pending = false;
int quit_code = 0;
DWORD last_message_time = 0;
POINT last_message_point{};

Window* NextToPaintWithin(HWND filter) {
    if (filter == nullptr) return NextWindowToPaint();
    Window* root = FromHandle(filter);
    return root ? NextWindowToPaint(root) : nullptr;
}

// The desktop is the device's own window: it is painted as soon as it is
// found stale instead of being reported as a message, so that a program
// that paints its own windows is never told that something waits.
// A window whose only stale part is its frame (its caption after activation
// or a new title) has the frame drawn at once, as the platform does: a
// program that paints by its windows' update regions would find nothing to
// paint and be told for ever that a paint waits. True when it was so.
bool PaintFrameOnly(Window* w) {
    if (!w->update.empty() || w->internal_paint || !w->frame_pending) return false;
    w->frame_pending = false;
    SendMessageW(w->handle, WM_NCPAINT, 1, 0);
    return true;
}

void PaintDesktopNow() {
    Window* desktop = Desktop();
    if (!NeedsPaint(desktop)) return;
    SendMessageW(desktop->handle, WM_PAINT, 0, 0);
    desktop->update.clear();
    desktop->internal_paint = false;
    desktop->frame_pending = false;
    desktop->erase_pending = false;
}

bool TakeFrom(std::deque<MSG>& queue, MSG* out, HWND filter, UINT first, UINT last, bool remove) {
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!MatchesFilter(*it, filter, first, last)) continue;
        *out = *it;
        if (remove) queue.erase(it);
        return true;
    }
    return false;
}

bool TakeInput(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
    for (auto it = input_messages.begin(); it != input_messages.end(); ++it) {
        if (!MatchesFilter(it->msg, filter, first, last)) continue;
        *out = it->msg;
        if (remove) {
            TakeKeyStates(it->keys);
            input_messages.erase(it);
            // Input that made no message after it counts once nothing waits before it.
            if (input_messages.empty()) CatchUpKeyStates();
        }
        return true;
    }
    return false;
}

bool Peek(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
    if (TakeFrom(posted, out, filter, first, last, remove)) return true;
    if (TakeInput(out, filter, first, last, remove)) return true;
    while (HasRawInput()) {
        InputMessage converted{};
        if (!ConvertNextInput(&converted.msg, &converted.keys)) continue;
        if (converted.msg.message == 0) {
            if (input_messages.empty()) CatchUpKeyStates();
            continue;
        }
        input_messages.push_back(converted);
        if (MatchesFilter(converted.msg, filter, first, last)) return TakeInput(out, filter, first, last, remove);
    }
    if (quit_pending) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quit_code), 0, NowMs(), last_message_point};
        if (remove) quit_pending = false;
        return true;
    }
    bool wants_paint = (first == 0 && last == 0) || (first <= WM_PAINT && WM_PAINT <= last);
    if (wants_paint) {
        PaintDesktopNow();
        while (Window* w = NextToPaintWithin(filter)) {
            if (PaintFrameOnly(w)) continue;
            *out = MSG{w->handle, WM_PAINT, 0, 0, NowMs(), last_message_point};
            return true;
        }
    }
    bool wants_timer = (first == 0 && last == 0) || (first <= WM_TIMER && WM_TIMER <= last);
    if (wants_timer && TakeDueTimer(filter, out, remove)) return true;
    return false;
}

}  // namespace

bool MatchesFilter(const MSG& msg, HWND filter, UINT first, UINT last) {
    if (msg.message == WM_QUIT) return true;
    if (filter != nullptr && msg.hwnd != filter && !IsChild(filter, msg.hwnd)) return false;
    if (first == 0 && last == 0) return true;
    return msg.message >= first && msg.message <= last;
}

void PostToQueue(const MSG& msg) { posted.push_back(msg); }

}  // namespace wince::user

using namespace wince::user;

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (hwnd != nullptr && FromHandle(hwnd) == nullptr) {
        if (IsRemoteWindow(hwnd)) return RemotePost(hwnd, message, wparam, lparam);
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    POINT pt{};
    GetCursorPos(&pt);
    posted.push_back(MSG{hwnd, message, wparam, lparam, NowMs(), pt});
    return TRUE;
}

void PostQuitMessage(int exit_code) {
    quit_pending = true;
    quit_code = exit_code;
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* w = FromHandle(hwnd);
    if (w == nullptr) {
        if (IsRemoteWindow(hwnd)) return RemoteSend(hwnd, message, wparam, lparam);
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return CallProc(w, message, wparam, lparam);
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    if (msg == nullptr) return FALSE;
    ServeIpc(0);
    WaitForEvents(0);
    if (!Peek(msg, hwnd, first, last, (remove & PM_REMOVE) != 0)) return FALSE;
    if (remove & PM_REMOVE) {
        last_message_time = msg->time;
        last_message_point = msg->pt;
    }
    return TRUE;
}

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT first, UINT last) {
    if (msg == nullptr) return -1;
    if (hwnd != nullptr && FromHandle(hwnd) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    for (;;) {
        if (PeekMessageW(msg, hwnd, first, last, PM_REMOVE)) return msg->message == WM_QUIT ? FALSE : TRUE;
        WaitForEvents(MsUntilNextTimer());
    }
}

BOOL WaitMessage() {
    MSG msg;
    while (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) WaitForEvents(MsUntilNextTimer());
    return TRUE;
}

DWORD GetQueueStatus(UINT flags) {
    DWORD status = 0;
    MSG msg;
    if (!posted.empty()) status |= QS_POSTMESSAGE;
    if (HasRawInput() || !input_messages.empty()) status |= QS_INPUT;
    if (NextWindowToPaint() != nullptr) status |= QS_PAINT;
    if (TakeDueTimer(nullptr, &msg, false)) status |= QS_TIMER;
    status &= flags;
    return (status << 16) | status;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (msg == nullptr) return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        DispatchScope scope;
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    Window* w = FromHandle(msg->hwnd);
    if (w == nullptr) return 0;
    LRESULT result = CallProc(w, msg->message, msg->wParam, msg->lParam);
    if (msg->message == WM_PAINT && (w = FromHandle(msg->hwnd)) != nullptr && NeedsPaint(w)) {
        // A window procedure that ignored WM_PAINT would be asked for ever.
        w->update.clear();
        w->internal_paint = false;
        w->frame_pending = false;
        w->erase_pending = false;
    }
    return result;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (proc == nullptr) return 0;
    DispatchScope scope;
    return proc(hwnd, message, wparam, lparam);
}

DWORD GetMessagePos() {
    return MAKELONG(static_cast<WORD>(last_message_point.x), static_cast<WORD>(last_message_point.y));
}

LONG GetMessageTime() { return static_cast<LONG>(last_message_time); }
