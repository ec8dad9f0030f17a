/*
 * Checks which parts of a window count as needing paint, when WM_PAINT and its relatives arrive,
 * and what scrolling does to the pixels. Most tests let the queue run dry first, so that the paint
 * from creation is over, then change something and read the update rectangle, the message log or
 * the framebuffer. The scroll tests write a pattern straight into the screen framebuffer, where
 * each pixel's value tells the place it came from. The caption tests cover the part outside the
 * client area.
 */
#include <algorithm>

#include "wince/common/surface.h"
#include "window_fixture.h"

namespace {

// Gives the bounding box of the update region and leaves the region as it is: FALSE asks for no
// erasing, and reading does not validate. With nothing to update the result is an empty rectangle.
RECT UpdateOf(HWND w) {
    RECT r{};
    GetUpdateRect(w, &r, FALSE);
    return r;
}

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

}  // namespace

TEST_F(WindowTest, UpdateRegionsGrowShrinkAndPaintWithTheEraseFlag) {
    HWND w = Frame(0, 0, 100, 100);
    QwkTestRunUntilIdle();
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
    RECT a{10, 10, 20, 20}, b{50, 60, 70, 80};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    // The box spans both areas, from (10, 10) of a to (70, 80) of b. Validating b then leaves
    // exactly a, so the two are kept as a region and not merged into the box.
    EXPECT_TRUE(Same(UpdateOf(w), RECT{10, 10, 70, 80}));
    ValidateRect(w, &b);
    EXPECT_TRUE(Same(UpdateOf(w), a));

    PAINTSTRUCT seen{};
    Reaction() = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT*) {
        if (message != WM_PAINT) return false;
        // BeginPaint fills in rcPaint and fErase and validates the region. Returning true without
        // it would leave the update pending, and WM_PAINT would come again.
        BeginPaint(hwnd, &seen);
        EndPaint(hwnd, &seen);
        return true;
    };
    Log().clear();
    UpdateWindow(w);  // synchronous: painted before it returns
    EXPECT_EQ(MessagesTo(w, {WM_PAINT, WM_ERASEBKGND}), std::vector<UINT>{WM_PAINT});
    EXPECT_TRUE(Same(seen.rcPaint, a));
    EXPECT_FALSE(seen.fErase);
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));

    // With erase, the class brush erases and the flag says nothing is left to do.
    InvalidateRect(w, nullptr, TRUE);
    Log().clear();
    UpdateWindow(w);
    // WM_ERASEBKGND is logged second because BeginPaint sends it from inside the WM_PAINT handler.
    EXPECT_EQ(MessagesTo(w, {WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_FALSE(seen.fErase);
    EXPECT_TRUE(Same(seen.rcPaint, RECT{0, 0, 100, 100}));
}

TEST_F(WindowTest, PaintComesParentsFirstOnlyWhenNothingElseWaits) {
    HWND frame = Frame(0, 0, 100, 100);
    HWND child = Child(frame, 1, 10, 10, 20, 20);
    QwkTestRunUntilIdle();
    // The order here is the reverse of the one expected: the child is invalidated before its
    // parent, and the posted message comes last but must be taken first.
    InvalidateRect(child, nullptr, FALSE);
    InvalidateRect(frame, nullptr, FALSE);
    PostMessageW(frame, WM_USER, 0, 0);
    MSG msg;
    std::vector<std::pair<HWND, UINT>> order;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        order.emplace_back(msg.hwnd, msg.message);
        // Dispatching lets DefWindowProcW validate the window. Without it WM_PAINT would stay
        // pending and this loop would not end.
        DispatchMessageW(&msg);
    }
    std::vector<std::pair<HWND, UINT>> expected{{frame, WM_USER}, {frame, WM_PAINT}, {child, WM_PAINT}};
    EXPECT_EQ(order, expected);
}

TEST_F(WindowTest, HidingAWindowInvalidatesOnlyWhatItUncovers) {
    HWND below = Frame(0, 0, 200, 200);
    HWND above = Frame(50, 50, 40, 30);
    QwkTestRunUntilIdle();
    ShowWindow(above, SW_HIDE);
    EXPECT_TRUE(Same(UpdateOf(below), RECT{50, 50, 90, 80}));
    // Repaints the uncovered part, so that the update region is empty before the hidden window
    // moves.
    QwkTestRunUntilIdle();
    MoveWindow(above, 10, 10, 10, 10, TRUE);  // hidden: nothing to repaint
    EXPECT_FALSE(GetUpdateRect(below, nullptr, FALSE));
}

TEST_F(WindowTest, ScrollWindowExMovesPixelsAndInvalidatesTheUncoveredBand) {
    HWND w = Frame(0, 0, 100, 100);
    QwkTestRunUntilIdle();
    wince::Framebuffer* fb = wince::ScreenFramebuffer();
    // Each pixel holds y * 1000 + x, which is unique as long as x is below 1000, so a moved pixel
    // names its source.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) fb->row(y)[x] = static_cast<uint32_t>(y * 1000 + x);
    // Row 120 lies below the window, which ends at row 99.
    uint32_t outside = fb->row(120)[5];
    RECT uncovered{};
    int kind = ScrollWindowEx(w, 0, -10, nullptr, nullptr, nullptr, &uncovered, SW_INVALIDATE);
    EXPECT_EQ(kind, SIMPLEREGION);
    EXPECT_TRUE(Same(uncovered, RECT{0, 90, 100, 100}));
    EXPECT_TRUE(Same(UpdateOf(w), RECT{0, 90, 100, 100}));
    EXPECT_EQ(fb->row(0)[5], 10u * 1000 + 5);  // row 10 moved up to row 0
    EXPECT_EQ(fb->row(89)[99], 99u * 1000 + 99);
    EXPECT_EQ(fb->row(120)[5], outside);  // outside the window nothing changed

    // A pending update moves with the pixels; scrolling sideways inside a rectangle.
    ValidateRect(w, nullptr);
    RECT pending{20, 20, 30, 30};
    InvalidateRect(w, &pending, FALSE);
    RECT area{0, 0, 50, 50};
    ScrollWindowEx(w, 5, 0, &area, &area, nullptr, &uncovered, SW_INVALIDATE);
    EXPECT_TRUE(Same(uncovered, RECT{0, 0, 5, 50}));
    // The pending rectangle moves 5 to the right and now spans x 25 to 35. Together with the
    // uncovered band, x 0 to 5 and y 0 to 50, the bounding box is (0, 0, 35, 50).
    EXPECT_TRUE(Same(UpdateOf(w), RECT{0, 0, 35, 50}));
    // Row 3 holds what was row 13 since the first scroll, and column 50 is the first one beyond
    // the area.
    EXPECT_EQ(fb->row(3)[50], 13u * 1000 + 50);  // right of the area: untouched
}

// Pixels move whole in every direction, overlapping their old place.
TEST_F(WindowTest, ScrollWindowExMovesEveryPixelInEveryDirection) {
    HWND w = Frame(0, 0, 100, 100);
    QwkTestRunUntilIdle();
    wince::Framebuffer* fb = wince::ScreenFramebuffer();
    // Both signs on each axis and some diagonals, because source and target overlap: a copy
    // running the wrong way would read pixels it had already overwritten.
    const POINT moves[] = {{0, 10}, {0, -10}, {7, 0}, {-7, 0}, {3, 4}, {-3, -4}, {5, -6}};
    for (const POINT move : moves) {
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) fb->row(y)[x] = static_cast<uint32_t>(y * 1000 + x);
        ScrollWindowEx(w, move.x, move.y, nullptr, nullptr, nullptr, nullptr, 0);
        int wrong = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const int fromX = x - move.x, fromY = y - move.y;
                // This pixel's source lies outside the window, so it belongs to the uncovered band
                // and its value is left open.
                if (fromX < 0 || fromX >= 100 || fromY < 0 || fromY >= 100) continue;
                wrong += fb->row(y)[x] != static_cast<uint32_t>(fromY * 1000 + fromX);
            }
        EXPECT_EQ(wrong, 0) << move.x << ", " << move.y;
    }
}

TEST_F(WindowTest, ACaptionStaleAfterActivationIsDrawnAtOnceNotReportedAsAPaint) {
    HWND first = Frame(0, 0, 200, 150, WS_POPUP | WS_CAPTION | WS_VISIBLE);
    HWND second = Frame(220, 0, 200, 150, WS_POPUP | WS_CAPTION | WS_VISIBLE);
    QwkTestRunUntilIdle();
    // Activating first and then second makes the activation change hands whichever window had it
    // before, so both captions go stale.
    SetActiveWindow(first);
    SetActiveWindow(second);
    // Only the captions changed: a program that paints by update regions
    // would find nothing to paint, so nothing may say that a paint waits.
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_FALSE(MessagesTo(first, {WM_NCPAINT}).empty());
    EXPECT_FALSE(MessagesTo(second, {WM_NCPAINT}).empty());
}

TEST_F(WindowTest, TheCaptionOkButtonSendsOkAsAClickFromTheWindowItself) {
    HWND frame = Frame(0, 0, 200, 150, WS_POPUP | WS_CAPTION | WS_VISIBLE);
    SetWindowLongW(frame, GWL_EXSTYLE, GetWindowLongW(frame, GWL_EXSTYLE) | WS_EX_CAPTIONOKBTN);
    QwkTestRunUntilIdle();
    RECT outer{};
    GetWindowRect(frame, &outer);
    POINT origin{0, 0};
    ClientToScreen(frame, &origin);
    // The OK box sits left of the close box at the caption's right end.
    const int edge = origin.x - outer.left;
    const int size = GetSystemMetrics(SM_CYCAPTION) - 2;
    Log().clear();
    // Counted from the right: the frame edge, one pixel, the close box with a gap of 2, then half
    // a box to the middle of OK. Vertically it is the edge, one pixel and half a box.
    QwkTestTap(outer.right - edge - 1 - (size + 2) - size / 2, outer.top + edge + 1 + size / 2);
    QwkTestRunUntilIdle();
    const auto command = std::find_if(Log().begin(), Log().end(),
                                      [&](const Received& r) { return r.hwnd == frame && r.message == WM_COMMAND; });
    ASSERT_NE(command, Log().end());
    // The whole wparam equals IDOK, so the notification code in its high word is 0, as for a
    // button click.
    EXPECT_EQ(command->wparam, static_cast<WPARAM>(IDOK));
    EXPECT_EQ(command->lparam, reinterpret_cast<LPARAM>(frame));
}
