// A window class that records the messages it receives, and a fixture that
// leaves no window behind.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "wince/api/testing.h"
#include "wince/windows.h"

// One message as it arrived. A pointer in lparam, such as the one WM_CREATE carries, need not be
// valid any more when the log is read.
struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};

// The static inside an inline function gives one log for the whole program, shared by every source
// that includes this header.
inline std::vector<Received>& Log() {
    static std::vector<Received> log;
    return log;
}

// Optional per-test reaction: returning true means handled with *result.
inline std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>& Reaction() {
    static std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> reaction;
    return reaction;
}

// Logs before reacting, so a message sent from inside a reaction stands after the one that caused
// it. When the reaction returns false, its *result is dropped and DefWindowProcW answers.
inline LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    Log().push_back(Received{hwnd, message, wparam, lparam});
    LRESULT result = 0;
    if (Reaction() && Reaction()(hwnd, message, wparam, lparam, &result)) return result;
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

// The types of the messages hwnd received, oldest first; an empty list lets every type through.
inline std::vector<UINT> MessagesTo(HWND hwnd, std::initializer_list<UINT> only = {}) {
    std::vector<UINT> out;
    for (const Received& r : Log()) {
        if (r.hwnd != hwnd) continue;
        bool wanted = only.size() == 0;
        for (UINT m : only) wanted |= m == r.message;
        if (wanted) out.push_back(r.message);
    }
    return out;
}

class WindowTest : public ::testing::Test {
protected:
    static constexpr const WCHAR* kClass = u"RecordingWindow";
    static constexpr const WCHAR* kDoubleClass = u"RecordingDoubleClicks";

    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = RecordingProc;
        // Room for the window words at offsets 0, 4 and 8.
        wc.cbWndExtra = 12;
        wc.lpszClassName = kClass;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
        // Registration is repeated for every test and never undone, so the result goes unchecked:
        // a name that is already taken is refused.
        RegisterClassW(&wc);
        wc.style = CS_DBLCLKS;
        wc.lpszClassName = kDoubleClass;
        RegisterClassW(&wc);
        // Timers then follow QwkTestAdvanceTime and not the real time a test takes.
        QwkTestUseManualClock(TRUE);
        QwkTestRunUntilIdle();
        Log().clear();
        Reaction() = nullptr;
    }

    void TearDown() override {
        // Must come first: destroying windows sends messages, and the reaction may hold references
        // to locals of the test body that has ended.
        Reaction() = nullptr;
        while (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD)) DestroyWindow(top);
        QwkTestRunUntilIdle();
        Log().clear();
    }

    // A top-level window. The default style has no border or caption, so its client area is the
    // whole window.
    HWND Frame(int x = 10, int y = 10, int w = 200, int h = 150, DWORD style = WS_POPUP | WS_VISIBLE,
               const WCHAR* cls = kClass) {
        return CreateWindowExW(0, cls, u"frame", style, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
    }

    // For a child window the menu parameter carries the control id.
    HWND Child(HWND parent, int id, int x, int y, int w, int h, DWORD extra_style = 0, const WCHAR* cls = kClass) {
        return CreateWindowExW(0, cls, u"child", WS_CHILD | WS_VISIBLE | extra_style, x, y, w, h, parent,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    }
};
