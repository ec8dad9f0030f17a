// The one-message routine: paint or idle turn when the queue is empty, mouse
// bookkeeping, Alt with the pen as the right button, double-click release
// guards, the key table looked up before anything sees a key, and the second
// delivery of key-downs with their modifier-coded key.
#include "platform/windows/message_loop.h"

#include "base/text/strings.h"
#include "platform/drawing/text_drawing.h"
#include "platform/windows/message_loop_flags.h"
#include "platform/windows/pointer_facts.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {

int quitFlag = 0;
HWND idleTargetWindow = nullptr;
HWND loopTargetWindow = nullptr;
const KeyTable* loopKeyTable = nullptr;
ModifiedKey currentModifiers = 0;
HWND leftReleaseGuard = nullptr;
HWND rightReleaseGuard = nullptr;
HWND middleReleaseGuard = nullptr;
POINT lastMousePosition = {0, 0};
MessageLoopHooks messageLoopHooks;

constexpr WPARAM kAltMouseFlag = 0x4000;

// Whether a message other than a paint request waits. The device reports
// pending updates as WM_PAINT; painting is done by the routine's own walk,
// children first, so that the idle turn can follow in the same call.
// The device gives queued input its window when a look reaches it, and a look
// for messages below WM_PAINT passes over all of it (input lies above): the
// upper range is looked at first, so that only the next input is given its
// window now and the rest goes to the focus of its own turn.
bool IsInputWaiting(MSG* msg) {
    return PeekMessageW(msg, nullptr, WM_PAINT + 1, 0xFFFFFFFFu, PM_NOREMOVE) ||
           PeekMessageW(msg, nullptr, 0, WM_PAINT - 1, PM_NOREMOVE);
}

bool IsDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool IsRecordedMouseMessage(UINT m) { return (m >= WM_MOUSEMOVE && m <= WM_MBUTTONUP) && m != WM_MBUTTONDBLCLK; }

// Drops a release aimed at another window than the last double-click's.
bool DropGuardedRelease(HWND* guard, HWND window) {
    bool drop = *guard && *guard != window;
    *guard = nullptr;
    return drop;
}

// Keys delivered a second time only while a shortcut entry field listens.
bool IsFunctionOrModifierKey(WPARAM k) {
    return k == 0x71 || k == 0x72 || (k >= 0x74 && k <= 0x78) || k == 0x7A || k == 0x7B || (k >= 0x10 && k <= 0x12);
}

bool IsNavigationKey(WPARAM k) {
    return (k >= 0x21 && k <= 0x25) || k == 0x27 || k == 0x2D || (k >= 0x60 && k <= 0x6F) || k == 0x70;
}

}  // namespace

void RunMessageLoop(HWND frame, const KeyTable* keyTable) {
    loopTargetWindow = frame;
    loopKeyTable = keyTable;
    while (!quitFlag) {
        TheMessageLoopFlags()->waitAllowed = 1;
        ProcessOneMessage(loopTargetWindow, loopKeyTable);
    }
    quitFlag = 0;
}

int ProcessOneMessage(HWND target, const KeyTable* keyTable, int, int) {
    if (IsTextDrawingActive()) return 1;
    MessageLoopFlags* loop = TheMessageLoopFlags();
    MSG msg;
    if (!loop->waitAllowed || idleTargetWindow) {
        if (!IsInputWaiting(&msg)) {
            HWND first = GetWindow(TheProgramFacts()->frameWindow, GW_HWNDFIRST);
            if (PaintPendingWindows(first, 1) == 1 && idleTargetWindow)
                SendMessageW(idleTargetWindow, kIdleMessage, 0, 0);
            return 0;
        }
    }
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
        quitFlag = 1;
        return 0;
    }
    if (got < 0) return 0;
    UINT m = msg.message;
    if (IsRecordedMouseMessage(m)) {
        if (m == WM_MOUSEMOVE && !(msg.wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
            ThePointerFacts()->pointerSeen = 1;
        POINT p = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        ClientToScreen(msg.hwnd, &p);
        SetLastMousePosition(p.x, p.y);
    }
    if (m == WM_CHAR) {
        WCHAR wide = static_cast<WCHAR>(msg.wParam);
        char narrow = 0;
        WideToNarrow(0, &wide, 1, &narrow, 1);
        msg.wParam = static_cast<unsigned char>(narrow);
    }
    ModifiedKey code = 0;
    bool keyDown = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
    if (keyDown) {
        currentModifiers =
            (IsDown(VK_MENU) ? kKeyAlt : 0) | (IsDown(VK_SHIFT) ? kKeyShift : 0) | (IsDown(VK_CONTROL) ? kKeyCtrl : 0);
        code = static_cast<ModifiedKey>((msg.wParam & 0xFF) | currentModifiers);
        if (target && keyTable && messageLoopHooks.commandOfKey) {
            uint16_t command = messageLoopHooks.commandOfKey(keyTable, code);
            if (command) {
                SendMessageW(target, WM_COMMAND, command, 0);
                return 1;
            }
        }
    }
    if (m >= WM_MOUSEMOVE && m <= WM_MOUSEWHEEL && IsDown(VK_MENU)) {
        msg.wParam |= kAltMouseFlag;
        if (m == WM_LBUTTONDOWN)
            msg.message = WM_RBUTTONDOWN;
        else if (m == WM_LBUTTONDBLCLK)
            msg.message = WM_RBUTTONDBLCLK;
        else if (m == WM_LBUTTONUP)
            msg.message = WM_RBUTTONUP;
    }
    switch (msg.message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            leftReleaseGuard = nullptr;
            break;
        case WM_LBUTTONUP:
            if (DropGuardedRelease(&leftReleaseGuard, msg.hwnd)) return 0;
            break;
        case WM_LBUTTONDBLCLK: {
            char name[41];
            GetClassNameNarrow(msg.hwnd, name, sizeof name);
            leftReleaseGuard = StrCmpN(name, "VLDIALOG", 40) == 0 ? msg.hwnd : nullptr;
            break;
        }
        case WM_RBUTTONUP:
            if (DropGuardedRelease(&rightReleaseGuard, msg.hwnd)) return 0;
            break;
        case WM_RBUTTONDBLCLK:
            rightReleaseGuard = msg.hwnd;
            break;
        case WM_MBUTTONDOWN:
            middleReleaseGuard = nullptr;
            break;
        case WM_MBUTTONUP:
            if (DropGuardedRelease(&middleReleaseGuard, msg.hwnd)) return 0;
            break;
        case WM_MBUTTONDBLCLK:
            middleReleaseGuard = msg.hwnd;
            break;
        default:
            break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    if (!keyDown) return 1;

    WPARAM k = msg.wParam;
    bool capture = loop->keyCapture != 0;
    bool functionKey = IsFunctionOrModifierKey(k);
    if (functionKey && !capture) return 1;
    if ((functionKey || IsNavigationKey(k)) && (currentModifiers & kKeyAlt) && !capture) return 1;
    if (currentModifiers == 0 && k >= 'A' && k <= 'Z') return 1;
    msg.message = kSecondKeyMessage;
    msg.wParam = 0;
    msg.lParam = static_cast<LPARAM>(static_cast<uint32_t>(code) << 16);
    DispatchMessageW(&msg);
    return 0;
}

void SetMessageLoopHooks(const MessageLoopHooks& hooks) { messageLoopHooks = hooks; }

void SetIdleTargetWindow(HWND window) { idleTargetWindow = window; }

const KeyTable* SetLoopKeyTable(const KeyTable* keyTable) {
    const KeyTable* previous = loopKeyTable;
    loopKeyTable = keyTable;
    return previous;
}

int PaintPendingWindows(HWND start, int stopAfterPaint) {
    for (HWND w = start; w; w = GetWindow(w, GW_HWNDNEXT)) {
        HWND child = GetWindow(w, GW_CHILD);
        if (child) PaintPendingWindows(child, stopAfterPaint);
        if (GetUpdateRect(w, nullptr, FALSE)) {
            SendMessageW(w, WM_PAINT, 0, 0);
            if (stopAfterPaint) return 0;
        }
    }
    return 1;
}

int IsMessageWaiting() {
    MSG msg;
    return PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) ? 1 : 0;
}

int IsKeyMessageWaiting() {
    MSG msg;
    return PeekMessageW(&msg, nullptr, WM_KEYDOWN, 0x108, PM_NOREMOVE) ? 1 : 0;
}

int GetLastMousePosition(POINT* out) {
    *out = lastMousePosition;
    return 1;
}

int SetLastMousePosition(int32_t x, int32_t y) {
    lastMousePosition = {x, y};
    return 1;
}
