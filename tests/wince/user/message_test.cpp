#include "window_fixture.h"

TEST_F(WindowTest, SendMessageIsSynchronousAndReentrant) {
    HWND a = Frame();
    HWND b = Frame();
    std::vector<int> trace;
    Reaction() = [&](HWND hwnd, UINT message, WPARAM wparam, LPARAM, LRESULT* result) {
        if (message != WM_USER) return false;
        trace.push_back(static_cast<int>(wparam));
        // a asks b, which asks a again, inside the first call
        if (wparam < 3) *result = 1 + SendMessageW(hwnd == a ? b : a, WM_USER, wparam + 1, 0);
        else *result = 100;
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
    QwkTestRunUntilIdle();
    PostMessageW(a, WM_USER + 5, 1, 0);
    PostMessageW(b, WM_USER + 1, 2, 0);
    MSG msg;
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
    PostQuitMessage(3);
    MSG msg;
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 3u);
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
    QwkTestChar(u'\u00FC');
    QwkTestRunUntilIdle();
    std::u16string chars;
    for (const Received& r : Log()) {
        if (r.message == WM_CHAR) chars.push_back(static_cast<char16_t>(r.wparam));
    }
    EXPECT_EQ(chars, std::u16string(u"aA!\x03\r\u00FC"));
    // Alt with a key arrives as the system key-down, and the key states tell the modifiers.
    bool alt_seen = false;
    Reaction() = [&](HWND, UINT message, WPARAM wparam, LPARAM, LRESULT*) {
        if (message == WM_SYSKEYDOWN && wparam == 'F') alt_seen = (GetKeyState(VK_MENU) & 0x8000) != 0;
        return false;
    };
    QwkTestKey('F', QWK_MOD_ALT);
    QwkTestRunUntilIdle();
    EXPECT_TRUE(alt_seen);
    EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0);
}
