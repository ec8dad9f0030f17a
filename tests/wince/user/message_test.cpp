/*
 * Checks how sent, posted and input messages reach a window, in what order, and what the key state
 * is at that moment. Sent messages run nested inside the caller, while posted messages and
 * synthetic input wait until they are taken. The tests take them by hand with PeekMessageW and
 * GetMessageW, or let QwkTestRunUntilIdle deliver them to the recording window procedure. What
 * arrived is then read from the shared log or gathered by a Reaction lambda.
 */
#include "window_fixture.h"

TEST_F(WindowTest, SendMessageIsSynchronousAndReentrant) {
    HWND a = Frame();
    HWND b = Frame();
    std::vector<int> trace;
    // wparam is the nesting depth, recorded as itself on entry and negated on exit. Depth 3
    // answers 100 and each of the three calls around it adds 1, which makes 103; the last exit
    // records -0, which is 0.
    Reaction() = [&](HWND hwnd, UINT message, WPARAM wparam, LPARAM, LRESULT* result) {
        if (message != WM_USER) return false;
        trace.push_back(static_cast<int>(wparam));
        // a asks b, which asks a again, inside the first call
        if (wparam < 3)
            *result = 1 + SendMessageW(hwnd == a ? b : a, WM_USER, wparam + 1, 0);
        else
            *result = 100;
        trace.push_back(-static_cast<int>(wparam));
        return true;
    };
    EXPECT_EQ(SendMessageW(a, WM_USER, 0, 0), 103);
    std::vector<int> expected{0, 1, 2, 3, -3, -2, -1, 0};
    EXPECT_EQ(trace, expected);
}

TEST_F(WindowTest, PeekFiltersByRangeAndWindowAndCanLeaveMessages) {
    HWND a = Frame();
    HWND b = Frame();
    // Takes whatever creating the windows left in the queue, so that the unfiltered peeks below
    // see only the two posts.
    QwkTestRunUntilIdle();
    PostMessageW(a, WM_USER + 5, 1, 0);
    PostMessageW(b, WM_USER + 1, 2, 0);
    MSG msg;
    // The range skips the older message, WM_USER + 5 for a, and finds WM_USER + 1 for b, whose
    // wParam is 2.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER, WM_USER + 2, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 2u);
    ASSERT_TRUE(PeekMessageW(&msg, a, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 5));
    EXPECT_FALSE(PeekMessageW(&msg, a, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));  // left in place by the first peek
    EXPECT_EQ(msg.hwnd, b);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x5), WM_USER, 0, 0));
}

TEST_F(WindowTest, QuitEndsGetMessageAfterEarlierMessages) {
    HWND a = Frame();
    QwkTestRunUntilIdle();
    PostMessageW(a, WM_USER, 0, 0);
    // The quit does not overtake the message posted before it: the first GetMessageW still returns
    // TRUE, the second returns FALSE with the exit code 3 in wParam.
    PostQuitMessage(3);
    MSG msg;
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 3u);
    // A bad window handle gives -1, which is neither TRUE nor FALSE, so a loop that tests only for
    // non-zero would go on.
    EXPECT_EQ(GetMessageW(&msg, reinterpret_cast<HWND>(0x5), 0, 0), -1);
}

TEST_F(WindowTest, KeysReachTheFocusTranslatedToCharacters) {
    HWND a = Frame();
    SetFocus(a);
    Log().clear();
    QwkTestKey('A', 0);
    QwkTestKey('A', QWK_MOD_SHIFT);
    QwkTestKey('1', QWK_MOD_SHIFT);
    QwkTestKey('C', QWK_MOD_CTRL);
    QwkTestKey(VK_RETURN, 0);
    QwkTestKey(VK_TAB, 0);
    QwkTestKey(VK_TAB, QWK_MOD_CTRL);
    QwkTestChar(u'\u00FC');
    QwkTestRunUntilIdle();
    std::u16string chars;
    for (const Received& r : Log()) {
        if (r.message == WM_CHAR) chars.push_back(static_cast<char16_t>(r.wparam));
    }
    // Eight inputs give seven characters: Ctrl+C becomes the control character 3, and Ctrl+Tab
    // gives none.
    EXPECT_EQ(chars, std::u16string(u"aA!\x03\r\t\u00FC"));
    // Alt with a key arrives as the system key-down, and the key states tell the modifiers.
    bool alt_seen = false;
    Reaction() = [&](HWND, UINT message, WPARAM wparam, LPARAM, LRESULT*) {
        // The state has to be read inside the handler, because Alt is up again once the queue has
        // run dry.
        if (message == WM_SYSKEYDOWN && wparam == 'F') alt_seen = (GetKeyState(VK_MENU) & 0x8000) != 0;
        return false;
    };
    QwkTestKey('F', QWK_MOD_ALT);
    QwkTestRunUntilIdle();
    EXPECT_TRUE(alt_seen);
    EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0);
}

// Input converted ahead (a filtered or non-removing peek looks past it) must
// not show in GetKeyState before the messages before it have been taken.
TEST_F(WindowTest, KeyStateIsAsOfTheMessageTakenLast) {
    HWND a = Frame(0, 0, 100, 100);
    SetFocus(a);
    QwkTestRunUntilIdle();
    // The filter admits only WM_USER + 100, which is never posted here, so the peek has to look
    // past all the waiting input and still returns nothing.
    auto look_past_everything = [] {
        MSG msg;
        EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_USER + 100, WM_USER + 100, PM_NOREMOVE));
    };

    QwkTestKeyDown(VK_SHIFT);
    QwkTestTap(50, 50);
    look_past_everything();
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);       // nothing taken yet
    EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);  // the live state
    QwkTestKeyUp(VK_SHIFT);
    look_past_everything();
    struct Seen {
        UINT message;
        bool shift, button;
    };
    std::vector<Seen> seen;
    Reaction() = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
            seen.push_back(
                Seen{message, (GetKeyState(VK_SHIFT) & 0x8000) != 0, (GetKeyState(VK_LBUTTON) & 0x8000) != 0});
        return false;
    };
    QwkTestRunUntilIdle();
    ASSERT_EQ(seen.size(), 4u);
    // Shift is down from its own key-down until its key-up is taken, and the button is down only
    // at WM_LBUTTONDOWN, although all of this input was converted before the first message was
    // taken.
    const Seen expected[] = {
        {WM_KEYDOWN, true, false}, {WM_LBUTTONDOWN, true, true}, {WM_LBUTTONUP, true, false}, {WM_KEYUP, false, false}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i].message, expected[i].message) << i;
        EXPECT_EQ(seen[i].shift, expected[i].shift) << i;
        EXPECT_EQ(seen[i].button, expected[i].button) << i;
    }

    // Translation reads the keys as the key-down was taken, not as converted last.
    Log().clear();
    Reaction() = nullptr;
    QwkTestKey('Q', QWK_MOD_SHIFT);
    // Shift is already released in the converted input, so translating with the latest state would
    // give 'q' instead of 'Q'.
    look_past_everything();
    QwkTestRunUntilIdle();
    std::vector<WPARAM> chars;
    for (const Received& r : Log()) {
        if (r.message == WM_CHAR) chars.push_back(r.wparam);
    }
    EXPECT_EQ(chars, std::vector<WPARAM>{'Q'});

    // Input that reaches no window counts once everything before it is taken.
    QwkTestKeyDown(VK_CONTROL);
    // The frame covers only 100 by 100 pixels, so this point hits no test window; the pen still
    // counts as the left button, but not before the Ctrl key-down has been taken.
    QwkTestPenDown(300, 300);  // the bare desktop
    look_past_everything();
    EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0);
    QwkTestRunUntilIdle();
    EXPECT_NE(GetKeyState(VK_LBUTTON) & 0x8000, 0);
    EXPECT_NE(GetKeyState(VK_CONTROL) & 0x8000, 0);
    QwkTestKeyUp(VK_CONTROL);
    QwkTestPenUp(300, 300);
    QwkTestRunUntilIdle();
    EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0);
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
}
