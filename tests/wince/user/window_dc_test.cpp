// Contexts on windows: drawing lands at the window's place on the screen and
// stays inside what of it is visible.
#include "wince/common/surface.h"
#include "window_fixture.h"

namespace {

constexpr uint32_t kMarker = 0x00FF00;  // as framebuffer pixel 0x00RRGGBB: pure green

uint32_t At(int x, int y) { return wince::ScreenFramebuffer()->row(y)[x] & 0xFFFFFF; }

// Fills the whole screen with black, so what a window context draws stands out.
void ClearScreen() {
    wince::Framebuffer* fb = wince::ScreenFramebuffer();
    for (int y = 0; y < fb->height; ++y)
        for (int x = 0; x < fb->width; ++x) fb->row(y)[x] = 0;
}

// Fills rect (in the context's coordinates) with green through a fresh context.
void Mark(HWND hwnd, RECT rect, bool whole_window = false) {
    HDC hdc = whole_window ? GetWindowDC(hwnd) : GetDC(hwnd);
    ASSERT_NE(hdc, nullptr);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    EXPECT_TRUE(FillRect(hdc, &rect, green));
    DeleteObject(green);
    EXPECT_EQ(ReleaseDC(hwnd, hdc), 1);
}

}  // namespace

TEST_F(WindowTest, ChildContextDrawsAtItsScreenPlaceClippedByParentAndSiblings) {
    // The frame's border puts its client area at (41, 31); the child's client
    // corner is at (51, 51) after its own one-pixel border.
    HWND frame = Frame(40, 30, 200, 150, WS_POPUP | WS_VISIBLE | WS_BORDER);
    HWND child = Child(frame, 1, 9, 19, 80, 60, WS_BORDER | WS_CLIPSIBLINGS);
    HWND above = Child(frame, 2, 50, 40, 30, 30);
    SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    QwkTestRunUntilIdle();
    POINT corner{0, 0};
    ClientToScreen(child, &corner);
    ASSERT_EQ(corner.x, 51);
    ASSERT_EQ(corner.y, 51);

    ClearScreen();
    Mark(child, RECT{-20, -20, 500, 500});
    struct Case {
        int x, y;
        bool drawn;
        const char* what;
    };
    const Case cases[] = {
        {51, 51, true, "the child's client corner"},     {50, 51, false, "the child's left border"},
        {128, 108, true, "inside, at the bottom right"}, {129, 109, false, "just beyond the client area"},
        {95, 75, false, "under the sibling above it"},   {60, 75, true, "beside the sibling"},
        {30, 20, false, "outside the frame altogether"},
    };
    for (const Case& c : cases) EXPECT_EQ(At(c.x, c.y) == kMarker, c.drawn) << c.what;

    // A child reaching past its parent's client area is cut off there.
    MoveWindow(child, 150, 100, 100, 100, FALSE);
    ClearScreen();
    Mark(child, RECT{0, 0, 100, 100});
    EXPECT_EQ(At(192, 142), kMarker);
    EXPECT_NE(At(239, 142), kMarker);  // the frame's right border
    EXPECT_NE(At(192, 179), kMarker);  // the frame's bottom border
    EXPECT_NE(At(250, 142), kMarker);  // off the frame entirely
}

TEST_F(WindowTest, ParentContextLeavesChildrenAloneAndWindowContextIncludesTheFrame) {
    HWND frame = Frame(20, 20, 100, 100, WS_POPUP | WS_VISIBLE | WS_BORDER);
    HWND child = Child(frame, 1, 10, 10, 20, 20);
    QwkTestRunUntilIdle();

    ClearScreen();
    Mark(frame, RECT{0, 0, 98, 98});
    EXPECT_EQ(At(21, 21), kMarker);
    EXPECT_NE(At(35, 35), kMarker);  // the child's pixels are the child's
    EXPECT_NE(At(20, 20), kMarker);  // the border is outside the client context

    ClearScreen();
    Mark(frame, RECT{0, 0, 1, 1}, true);
    EXPECT_EQ(At(20, 20), kMarker);  // a window context starts at the frame's corner

    // Hidden windows draw nothing; a context's own clip is in its own coordinates.
    ShowWindow(child, SW_HIDE);
    ClearScreen();
    HDC hdc = GetDC(frame);
    IntersectClipRect(hdc, 5, 5, 10, 10);
    RECT all{0, 0, 98, 98};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(hdc, &all, green);
    ReleaseDC(frame, hdc);
    EXPECT_EQ(At(26, 26), kMarker);
    EXPECT_NE(At(25, 25), kMarker);
    EXPECT_NE(At(31, 31), kMarker);
    ShowWindow(frame, SW_HIDE);
    ClearScreen();
    hdc = GetDC(frame);
    FillRect(hdc, &all, green);
    ReleaseDC(frame, hdc);
    DeleteObject(green);
    EXPECT_NE(At(50, 50), kMarker);
}
