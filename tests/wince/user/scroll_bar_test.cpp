/*
 * Checks the built-in vertical scroll bar, the static control's image and a few system values. A
 * scroll range decides whether the bar exists, and so how wide the client area is. Pen input on
 * the bar turns into WM_VSCROLL messages, which ScrollCodes picks out of the shared log. The
 * recording window does not react to them, so its scroll position stays where it was.
 */
#include "window_fixture.h"

namespace {

// Splits each WM_VSCROLL sent to w into its code, the low word, and its position, the high word.
// The cast to SHORT keeps the sign of a negative position.
std::vector<std::pair<int, int>> ScrollCodes(HWND w) {
    std::vector<std::pair<int, int>> out;
    for (const Received& r : Log()) {
        if (r.hwnd == w && r.message == WM_VSCROLL)
            out.emplace_back(LOWORD(r.wparam), static_cast<SHORT>(HIWORD(r.wparam)));
    }
    return out;
}

}  // namespace

TEST_F(WindowTest, ScrollRangesShowAndHideTheBarAndResizeTheClientArea) {
    HWND w = Frame(0, 0, 200, 200);
    QwkTestRunUntilIdle();
    Log().clear();
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE, 0, 1100, 100, 0, 0};
    SetScrollInfo(w, SB_VERT, &info, TRUE);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(MessagesTo(w, {WM_SIZE}).size(), 1u);
    // SetScrollPos returns the position before the call, which is 0. The new one is limited to
    // maximum - page + 1, here 1100 - 100 + 1 = 1001.
    EXPECT_EQ(SetScrollPos(w, SB_VERT, 5000, TRUE), 0);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 1001);  // the last page shows values 1001..1100
    int lo = -1, hi = -1;
    GetScrollRange(w, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 1100);
    EXPECT_TRUE(SetScrollRange(w, SB_VERT, 0, 0, TRUE));  // an empty range hides the bar
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);
}

TEST_F(WindowTest, PenOnTheScrollBarSendsScrollMessages) {
    HWND w = Frame(0, 0, 200, 200);
    SetScrollRange(w, SB_VERT, 0, 100, TRUE);
    QwkTestRunUntilIdle();
    Log().clear();
    // The middle of the bar, which takes up the rightmost SM_CXVSCROLL pixels of the window.
    int bar_x = 200 - GetSystemMetrics(SM_CXVSCROLL) / 2;
    QwkTestTap(bar_x, 3);    // the up arrow
    QwkTestTap(bar_x, 196);  // the down arrow
    QwkTestTap(bar_x, 150);  // the track below the thumb
    QwkTestRunUntilIdle();
    // Each tap gives its action and then SB_ENDSCROLL. The thumb stays at the top throughout, so y
    // = 150 is still below it at the third tap.
    std::vector<std::pair<int, int>> expected{{SB_LINEUP, 0},    {SB_ENDSCROLL, 0}, {SB_LINEDOWN, 0},
                                              {SB_ENDSCROLL, 0}, {SB_PAGEDOWN, 0},  {SB_ENDSCROLL, 0}};
    EXPECT_EQ(ScrollCodes(w), expected);

    // Dragging the thumb from the top to the bottom of the track.
    Log().clear();
    int arrow = GetSystemMetrics(SM_CXVSCROLL);
    // The up arrow is taken to be as high as the bar is wide, so two pixels further down is on the
    // thumb at position 0.
    QwkTestPenDown(bar_x, arrow + 2);
    // y = 300 is below the 200-pixel window; the drag is still followed there, and the position
    // stops at the range's end, 100.
    QwkTestPenMove(bar_x, 300);
    QwkTestPenUp(bar_x, 300);
    QwkTestRunUntilIdle();
    std::vector<std::pair<int, int>> drag = ScrollCodes(w);
    ASSERT_EQ(drag.size(), 3u);
    EXPECT_EQ(drag[0], std::make_pair(SB_THUMBTRACK, 100));
    EXPECT_EQ(drag[1], std::make_pair(SB_THUMBPOSITION, 100));
    EXPECT_EQ(drag[2].first, SB_ENDSCROLL);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 0);  // the window moves the thumb itself
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowTest, StaticControlShowsItsImage) {
    HWND frame = Frame(0, 0, 100, 100);
    HWND indicator = CreateWindowExW(0, u"static", u"", 0x4080000E, 10, 10, 18, 18, frame, nullptr, nullptr, nullptr);
    ASSERT_NE(indicator, nullptr);
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 18, 18);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT all{0, 0, 18, 18};
    HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
    FillRect(memory, &all, green);
    // A bitmap can be selected into only one context at a time, so it is taken out of this one
    // before the control gets it.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(green);
    // STM_SETIMAGE returns the image it replaces, and there was none.
    EXPECT_EQ(SendMessageW(indicator, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)), 0);
    EXPECT_EQ(SendMessageW(indicator, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bitmap));
    ShowWindow(indicator, SW_SHOWNA);  // created hidden, as the busy indicator is
    QwkTestRunUntilIdle();
    POINT inside{5, 5};
    ClientToScreen(indicator, &inside);
    EXPECT_EQ(GetPixel(screen, inside.x, inside.y), RGB(0, 200, 0));
    ReleaseDC(nullptr, screen);
    // The control goes with its frame, so the bitmap is deleted only when no window shows it any
    // more.
    DestroyWindow(frame);
    DeleteObject(bitmap);
}

TEST_F(WindowTest, SystemColoursTakeTheDeviceFlag) {
    EXPECT_EQ(GetSysColor(COLOR_WINDOW | SYS_COLOR_INDEX_FLAG), GetSysColor(COLOR_WINDOW));
    EXPECT_NE(GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
}
