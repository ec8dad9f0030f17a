// The test and automation interface over the input queue and message loop.
#include "wince/api/testing.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "wince/api/user.h"
#include "wince/display/display.h"
#include "wince/user/clock.h"
#include "wince/user/input_queue.h"
#include "wince/user/script.h"

using namespace wince::user;

// Like the other input calls here, this only queues; the program reacts once messages are fetched
// and dispatched, for example by QwkTestRunUntilIdle.
void QwkTestKeyDown(BYTE vk) { QueueKey(vk, true); }
void QwkTestKeyUp(BYTE vk) { QueueKey(vk, false); }

// Modifiers go down before the key and come up after it in reverse order, so none stays held.
void QwkTestKey(BYTE vk, UINT modifiers) {
    if (modifiers & QWK_MOD_SHIFT) QueueKey(VK_SHIFT, true);
    if (modifiers & QWK_MOD_CTRL) QueueKey(VK_CONTROL, true);
    if (modifiers & QWK_MOD_ALT) QueueKey(VK_MENU, true);
    QueueKey(vk, true);
    QueueKey(vk, false);
    if (modifiers & QWK_MOD_ALT) QueueKey(VK_MENU, false);
    if (modifiers & QWK_MOD_CTRL) QueueKey(VK_CONTROL, false);
    if (modifiers & QWK_MOD_SHIFT) QueueKey(VK_SHIFT, false);
}

void QwkTestChar(WCHAR ch) { QueueChar(ch); }

// Queues one character per UTF-16 unit, so a surrogate pair becomes two; null queues nothing.
void QwkTestText(LPCWSTR text) {
    for (; text != nullptr && *text; ++text) QueueChar(*text);
}

void QwkTestPenDown(int x, int y) { QueuePen(PenAction::Down, PenButton::Left, x, y); }
void QwkTestPenMove(int x, int y) { QueuePen(PenAction::Move, PenButton::Left, x, y); }
void QwkTestPenUp(int x, int y) { QueuePen(PenAction::Up, PenButton::Left, x, y); }

// A tap-and-hold is queued as a right button press and release, with no time passing between them.
void QwkTestPenHold(int x, int y) {
    QueuePen(PenAction::Down, PenButton::Right, x, y);
    QueuePen(PenAction::Up, PenButton::Right, x, y);
}

void QwkTestTap(int x, int y) {
    QwkTestPenDown(x, y);
    QwkTestPenUp(x, y);
}

// Returns the number of messages dispatched; a quit message is not counted.
int QwkTestRunUntilIdle() {
    // A loop that never settles (a window that keeps posting to itself)
    // ends after this many messages rather than hanging the test.
    constexpr int kLimit = 100000;
    int handled = 0;
    MSG msg;
    // The limit is checked first, so no message is removed and then lost when it is reached.
    while (handled < kLimit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // left for the program's own loop
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ++handled;
    }
    return handled;
}

// A script plays a person's part: its lines answer what the program shows.
BOOL QwkScreenHasUser() { return !wince::display::IsHeadless() || wince::user::ScriptRunning() ? TRUE : FALSE; }

void QwkTestUseManualClock(BOOL manual) { SetManualClock(manual != FALSE); }
void QwkTestAdvanceTime(DWORD ms) { AdvanceClock(ms); }

BOOL QwkTestSetDesktopText(const char* utf8) {
    return utf8 != nullptr && wince::display::SetDesktopText(utf8) ? TRUE : FALSE;
}

// Returns the full length in bytes, or -1 without text. A result of size or more means the copy
// was cut: "hello" with size 4 stores "hel" and returns 5. A null buffer just asks for the length.
int QwkTestGetDesktopText(char* buffer, int size) {
    std::string text;
    if (!wince::display::GetDesktopText(&text)) return -1;
    if (buffer != nullptr && size > 0) {
        size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
        std::memcpy(buffer, text.data(), n);
        buffer[n] = 0;
    }
    return static_cast<int>(text.size());
}

BOOL QwkTestSaveScreen(const char* path) {
    if (path == nullptr) return FALSE;
    // Pending messages, repaints among them, are handled first so that the picture shows their
    // effect.
    QwkTestRunUntilIdle();
    return wince::display::SaveScreenPng(path) ? TRUE : FALSE;
}
