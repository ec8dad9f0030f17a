/*
 * Draws shapes, lines, brushes and regions on small surfaces and checks exact pixels and pixel
 * counts, mostly worked out from the rule that right and bottom edges are exclusive. Each test
 * sets up its own context, so selected objects, clipping and raster modes do not carry over to the
 * next. The later tests cover what a context saves and restores, how long a selected object lives,
 * and what calls return for a deleted context.
 */
#include <gtest/gtest.h>

#include "surface_fixture.h"
#include "wince/api/user.h"

namespace {

TEST(FillRect, CoversLeftTopButNotRightBottom) {
    TestSurface s(20, 20);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT r{2, 3, 6, 8};
    EXPECT_EQ(FillRect(s.dc(), &r, red), 1);
    EXPECT_EQ(s.px(2, 3), kRed);
    EXPECT_EQ(s.px(5, 7), kRed);
    EXPECT_EQ(s.px(6, 7), kWhite);
    EXPECT_EQ(s.px(5, 8), kWhite);
    EXPECT_EQ(s.count(kRed), 4 * 5);
    DeleteObject(red);
}

TEST(FillRect, FollowsOriginsAndClipping) {
    TestSurface s(20, 20);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    // Device position is logical position minus window origin plus viewport origin: 1 - 1 + 5 = 5.
    SetViewportOrgEx(s.dc(), 5, 5, nullptr);
    SetWindowOrgEx(s.dc(), 1, 1, nullptr);
    RECT r{1, 1, 3, 3};  // device (5,5)-(7,7)
    FillRect(s.dc(), &r, blue);
    EXPECT_EQ(s.px(5, 5), kBlue);
    EXPECT_EQ(s.px(6, 6), kBlue);
    EXPECT_EQ(s.count(kBlue), 4);
    // The way back from device to logical coordinates: 5 - 5 + 1 = 1.
    POINT p{5, 5};
    DPtoLP(s.dc(), &p, 1);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 1);

    s.fill(kWhite);
    // Clip rectangles are given in logical coordinates, so the origins return to zero to make
    // these equal to surface pixels.
    SetViewportOrgEx(s.dc(), 0, 0, nullptr);
    SetWindowOrgEx(s.dc(), 0, 0, nullptr);
    IntersectClipRect(s.dc(), 0, 0, 10, 10);
    ExcludeClipRect(s.dc(), 2, 2, 4, 4);
    RECT all{0, 0, 20, 20};
    FillRect(s.dc(), &all, blue);
    // The clip is 10 x 10 with a 2 x 2 hole: 96 pixels, although the fill asks for all 400.
    EXPECT_EQ(s.count(kBlue), 100 - 4);
    EXPECT_EQ(s.px(3, 3), kWhite);
    EXPECT_EQ(s.px(10, 0), kWhite);
    RECT box;
    // The box still spans the full 10 x 10; the hole shows only in the region kind.
    EXPECT_EQ(GetClipBox(s.dc(), &box), COMPLEXREGION);
    EXPECT_EQ(box.right, 10);
    // The first rectangle is exactly the hole. The second shares just the pixel (3, 3) with it,
    // and one visible pixel is enough.
    RECT hidden{2, 2, 4, 4}, shown{3, 3, 5, 5};
    EXPECT_FALSE(RectVisible(s.dc(), &hidden));
    EXPECT_TRUE(RectVisible(s.dc(), &shown));

    HRGN rgn = CreateRectRgn(15, 15, 17, 17);
    // This replaces the old clip and does not intersect with it: the new 2 x 2 region lies wholly
    // outside the earlier 10 x 10, and yet 4 pixels get painted.
    SelectClipRgn(s.dc(), rgn);
    DeleteObject(rgn);  // the context keeps its own copy
    s.fill(kWhite);
    FillRect(s.dc(), &all, blue);
    EXPECT_EQ(s.count(kBlue), 4);
    EXPECT_EQ(s.px(16, 16), kBlue);
    DeleteObject(blue);
}

TEST(Lines, EndPointIsNotDrawn) {
    struct Case {
        POINT from, to;
        int pixels;
    };
    // The count is the longer of the two distances: (1, 1) to (6, 6) gives 5. The last case runs
    // leftwards, where the left point is the one left out.
    const Case cases[] = {{{1, 1}, {8, 1}, 7}, {{1, 1}, {1, 8}, 7}, {{1, 1}, {6, 6}, 5}, {{8, 5}, {2, 5}, 6}};
    for (const Case& c : cases) {
        TestSurface s(12, 12);
        MoveToEx(s.dc(), c.from.x, c.from.y, nullptr);
        LineTo(s.dc(), c.to.x, c.to.y);
        EXPECT_EQ(s.count(kBlack), c.pixels) << c.to.x << "," << c.to.y;
        EXPECT_EQ(s.px(c.from.x, c.from.y), kBlack);
        EXPECT_EQ(s.px(c.to.x, c.to.y), kWhite);
        POINT pos;
        // The position moves to the end point although that pixel is not drawn, so a following
        // line starts there and fills it.
        GetCurrentPositionEx(s.dc(), &pos);
        EXPECT_EQ(pos.x, c.to.x);
    }
}

TEST(Lines, XorPolylineDrawsEachPixelOnceAndTwiceErases) {
    TestSurface s(12, 12);
    // XOR with a white pen inverts: white becomes black, and a second pass makes it white again.
    SetROP2(s.dc(), R2_XORPEN);
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    SelectObject(s.dc(), white);
    POINT pts[] = {{1, 1}, {8, 1}, {8, 8}, {1, 8}};
    Polyline(s.dc(), pts, 4);
    EXPECT_EQ(s.px(8, 1), kBlack);  // a shared corner is inverted once, not twice
    // Three segments of 7 pixels, each beginning at the corner the one before left out. The final
    // point (1, 8) stays white.
    EXPECT_EQ(s.count(kBlack), 21);
    Polyline(s.dc(), pts, 4);
    EXPECT_EQ(s.count(kWhite), 144);
    DeleteObject(white);
}

TEST(Lines, WidePenCoversItsWidth) {
    TestSurface s(20, 20);
    HPEN pen = CreatePen(PS_SOLID, 5, RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(s.dc(), pen);
    MoveToEx(s.dc(), 3, 10, nullptr);
    LineTo(s.dc(), 16, 10);
    // Five pixels centred on row 10 are rows 8 to 12.
    EXPECT_EQ(s.px(10, 8), kBlue);
    EXPECT_EQ(s.px(10, 12), kBlue);
    EXPECT_EQ(s.px(10, 14), kWhite);
    SelectObject(s.dc(), old);
    DeleteObject(pen);
}

TEST(Shapes, RectangleOutlineAndInside) {
    TestSurface s(20, 20);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(s.dc(), red);
    Rectangle(s.dc(), 2, 2, 10, 8);
    EXPECT_EQ(s.px(2, 2), kBlack);
    EXPECT_EQ(s.px(9, 7), kBlack);
    EXPECT_EQ(s.px(10, 7), kWhite);
    EXPECT_EQ(s.px(3, 3), kRed);
    // The box is 8 x 6 = 48 pixels. A frame one pixel wide leaves 6 x 4 = 24 inside, so 24 belong
    // to the outline.
    EXPECT_EQ(s.count(kRed), 6 * 4);
    EXPECT_EQ(s.count(kBlack), 8 * 6 - 6 * 4);

    s.fill(kWhite);
    SelectObject(s.dc(), GetStockObject(NULL_PEN));
    Rectangle(s.dc(), 2, 2, 10, 8);  // one pixel smaller without a pen
    EXPECT_EQ(s.count(kRed), 7 * 5);
    // The red brush must leave the context before it is deleted.
    SelectObject(s.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(Shapes, ARectangleReachingPastTheClipHasNoOutlineAlongIt) {
    TestSurface s(20, 20);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(s.dc(), red);
    // The edges would lie at -5 and 24, off a surface of 0 to 19. They are cut away and not moved
    // to the border, so every pixel is inside colour.
    Rectangle(s.dc(), -5, -5, 25, 25);  // past the surface
    EXPECT_EQ(s.count(kRed), 20 * 20);
    s.fill(kWhite);
    IntersectClipRect(s.dc(), 5, 5, 15, 15);
    Rectangle(s.dc(), 0, 0, 20, 20);  // past the clip
    EXPECT_EQ(s.count(kRed), 10 * 10);
    s.fill(kWhite);
    // The sides fall on columns 8 and 11, within the clip, while the top and bottom edges at rows
    // 0 and 19 are cut off. Rows 5 and 14, the first and last visible ones, are therefore red
    // between the sides.
    Rectangle(s.dc(), 8, 0, 12, 20);  // left and right edges inside the clip
    EXPECT_EQ(s.px(8, 10), kBlack);
    EXPECT_EQ(s.px(11, 10), kBlack);
    EXPECT_EQ(s.px(9, 5), kRed);
    EXPECT_EQ(s.px(9, 14), kRed);
    SelectObject(s.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(Shapes, EllipseAndRoundRectStayInsideTheirBox) {
    TestSurface s(40, 30);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(s.dc(), red);
    // The right and bottom limits are exclusive, so the outline touches columns 5 and 34 and rows
    // 5 and 24.
    Ellipse(s.dc(), 5, 5, 35, 25);
    EXPECT_EQ(s.px(20, 15), kRed);
    EXPECT_EQ(s.px(5, 15), kBlack);   // leftmost point of the outline
    EXPECT_EQ(s.px(34, 15), kBlack);  // rightmost
    EXPECT_EQ(s.px(20, 5), kBlack);
    EXPECT_EQ(s.px(20, 24), kBlack);
    EXPECT_EQ(s.px(5, 5), kWhite);  // corners of the box are outside
    EXPECT_EQ(s.px(34, 24), kWhite);
    // ink_box also counts right and bottom as exclusive, so its result can equal the numbers given
    // to Ellipse.
    RECT ink = s.ink_box(kWhite);
    EXPECT_EQ(ink.left, 5);
    EXPECT_EQ(ink.top, 5);
    EXPECT_EQ(ink.right, 35);
    EXPECT_EQ(ink.bottom, 25);

    s.fill(kWhite);
    // The corner ellipse is 10 x 10, a radius of 5: it cuts off (5, 5) but leaves the middle of
    // each side straight.
    RoundRect(s.dc(), 5, 5, 35, 25, 10, 10);
    EXPECT_EQ(s.px(5, 5), kWhite);
    EXPECT_EQ(s.px(20, 5), kBlack);
    EXPECT_EQ(s.px(5, 15), kBlack);
    EXPECT_EQ(s.px(20, 15), kRed);
    SelectObject(s.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(Shapes, PolygonFillsItsInside) {
    TestSurface s(30, 30);
    SelectObject(s.dc(), GetStockObject(BLACK_BRUSH));
    // Without a pen, black pixels can come only from the fill.
    SelectObject(s.dc(), GetStockObject(NULL_PEN));
    // The slanted side runs along x + y = 29, so (10, 10) with a sum of 20 is inside and (20, 20)
    // with 40 is outside.
    POINT tri[] = {{2, 2}, {27, 2}, {2, 27}};
    Polygon(s.dc(), tri, 3);
    EXPECT_EQ(s.px(5, 5), kBlack);
    EXPECT_EQ(s.px(25, 25), kWhite);
    EXPECT_EQ(s.px(20, 20), kWhite);
    EXPECT_EQ(s.px(10, 10), kBlack);
}

TEST(Xor, DrawingTwiceLeavesNothing) {
    TestSurface s(24, 24);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT fill{0, 0, 24, 12};
    FillRect(s.dc(), &fill, red);  // two backgrounds: the operations must restore both
    const auto before = s.snapshot();
    RECT r{3, 4, 20, 18};
    // The first check catches a call that draws nothing, which would otherwise pass as a perfect
    // undo. Each use ends with the surface as it began, so one snapshot serves them all.
    auto twice = [&](auto draw) {
        draw();
        EXPECT_NE(s.snapshot(), before);
        draw();
        EXPECT_EQ(s.snapshot(), before);
    };
    twice([&] { DrawFocusRect(s.dc(), &r); });
    twice([&] { InvertRect(s.dc(), &r); });
    SelectObject(s.dc(), red);
    twice([&] { PatBlt(s.dc(), 2, 2, 15, 15, PATINVERT); });
    SetROP2(s.dc(), R2_XORPEN);
    // The pen is still the initial black one, and XOR with black changes nothing; the visible
    // change comes from the red brush.
    twice([&] { Rectangle(s.dc(), 1, 1, 22, 22); });
    twice([&] { Ellipse(s.dc(), 1, 1, 22, 22); });
    // A line has no brush to help it, so plain XOR with the black pen would leave the surface
    // alone. The inverted XOR turns each pixel into its complement instead.
    SetROP2(s.dc(), R2_NOTXORPEN);
    twice([&] {
        MoveToEx(s.dc(), 0, 0, nullptr);
        LineTo(s.dc(), 23, 17);
    });
    SelectObject(s.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(Xor, FocusRectIsDottedOnTheFrameOnly) {
    TestSurface s(16, 16);
    RECT r{2, 2, 12, 10};
    DrawFocusRect(s.dc(), &r);
    EXPECT_NE(s.px(2, 2), s.px(3, 2));  // alternating dots
    EXPECT_EQ(s.px(5, 5), kWhite);      // inside untouched
    EXPECT_EQ(s.px(12, 2), kWhite);     // right edge exclusive
    // Limits are checked instead of exact values, since a dotted edge need not have ink at its
    // outermost pixels.
    RECT ink = s.ink_box(kWhite);
    EXPECT_GE(ink.left, 2);
    EXPECT_LE(ink.right, 12);
    EXPECT_LE(ink.bottom, 10);
}

TEST(Brushes, MonochromePatternTakesTextAndBackColours) {
    TestSurface s(16, 16);
    // Rows of 2 bytes; 0x55 = .x.x.x.x
    const BYTE rows[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);  // the brush keeps its copy
    // The colours are set after the brush was made, so they must be applied when the brush is
    // used.
    SetTextColor(s.dc(), RGB(255, 0, 0));
    SetBkColor(s.dc(), RGB(0, 0, 255));
    RECT r{0, 0, 16, 16};
    FillRect(s.dc(), &r, brush);
    EXPECT_EQ(s.px(0, 0), kRed);   // bit 0 -> text colour
    EXPECT_EQ(s.px(1, 0), kBlue);  // bit 1 -> back colour
    EXPECT_EQ(s.px(0, 1), kBlue);
    EXPECT_EQ(s.px(8, 0), kRed);  // repeats every 8 pixels
    // The pattern moves one pixel to the right, so x = 0 now shows pattern column 7, a 1 bit in
    // 0x55, and x = 1 shows column 0.
    SetBrushOrgEx(s.dc(), 1, 0, nullptr);
    FillRect(s.dc(), &r, brush);
    EXPECT_EQ(s.px(0, 0), kBlue);  // shifted by the brush origin
    EXPECT_EQ(s.px(1, 0), kRed);
    DeleteObject(brush);
}

TEST(Brushes, HatchAndRop2Modes) {
    struct Case {
        int rop;
        uint32_t pen, dest, expected;
    };
    // For XOR, 0xFF00FF with 0x0F0F0F gives 0xF00FF0, and NOTXOR gives its complement 0x0FF00F.
    // MASK is AND: 0xF0F0F0 with 0x3C3C3C leaves 0x303030. NOT ignores the pen and complements the
    // surface.
    const Case cases[] = {
        {R2_COPYPEN, 0x123456, 0xABCDEF, 0x123456},   {R2_XORPEN, 0xFF00FF, 0x0F0F0F, 0xF00FF0},
        {R2_MASKPEN, 0xF0F0F0, 0x3C3C3C, 0x303030},   {R2_MERGEPEN, 0xF00000, 0x0000F0, 0xF000F0},
        {R2_NOTXORPEN, 0xFF00FF, 0x0F0F0F, 0x0FF00F}, {R2_NOT, 0x000000, 0x0F0F0F, 0xF0F0F0},
    };
    for (const Case& c : cases) {
        TestSurface s(4, 4);
        s.fill(c.dest);
        // The table is written as 0xRRGGBB like the pixels, but a COLORREF keeps red in its low
        // byte, so the parts are taken out one by one.
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(c.pen >> 16, (c.pen >> 8) & 0xFF, c.pen & 0xFF));
        SelectObject(s.dc(), pen);
        SetROP2(s.dc(), c.rop);
        // The line lies on row 1, which leaves row 0 as proof that nothing else was touched.
        MoveToEx(s.dc(), 0, 1, nullptr);
        LineTo(s.dc(), 3, 1);
        EXPECT_EQ(s.px(0, 1), c.expected) << "rop " << c.rop;
        EXPECT_EQ(s.px(0, 0), c.dest);
        SelectObject(s.dc(), GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

TEST(Brushes, SystemColourValuesFillWithTheSystemColour) {
    const uint32_t highlight = 0x000080;  // the device's highlight colour
    // Puts a small number where a brush handle is expected; the drawing calls must recognise it as
    // a colour index. The plus one in the first form keeps index 0 apart from a null brush.
    auto brush_value = [](uintptr_t v) { return reinterpret_cast<HBRUSH>(v); };
    struct Case {
        HBRUSH brush;
        const char* what;
    };
    const Case cases[] = {
        {brush_value(COLOR_HIGHLIGHT + 1), "index plus one"},
        {brush_value(SYS_COLOR_INDEX_FLAG | COLOR_HIGHLIGHT), "index with the device's flag"},
        {GetSysColorBrush(COLOR_HIGHLIGHT), "system-colour brush"},
        {GetSysColorBrush(SYS_COLOR_INDEX_FLAG | COLOR_HIGHLIGHT), "system-colour brush by flagged index"},
    };
    for (const Case& c : cases) {
        TestSurface s(8, 8);
        RECT r{1, 1, 5, 5};
        EXPECT_EQ(FillRect(s.dc(), &r, c.brush), 1) << c.what;
        EXPECT_EQ(s.px(1, 1), highlight) << c.what;
        EXPECT_EQ(s.count(highlight), 16) << c.what;
        s.fill(kWhite);
        EXPECT_EQ(FrameRect(s.dc(), &r, c.brush), 1) << c.what;
        // A frame one pixel wide around 4 x 4 is 16 - 2 * 2 = 12 pixels.
        EXPECT_EQ(s.count(highlight), 12) << c.what;
        // Its corner (0, 0) lies outside the rectangle used before, so only FillRgn can have
        // coloured it.
        HRGN rgn = CreateRectRgn(0, 0, 2, 2);
        EXPECT_TRUE(FillRgn(s.dc(), rgn, c.brush)) << c.what;
        EXPECT_EQ(s.px(0, 0), highlight) << c.what;
        DeleteObject(rgn);
    }

    // Values that name no colour draw nothing and say so.
    TestSurface s(8, 8);
    RECT r{0, 0, 8, 8};
    // The first value stands for index COLOR_STATICTEXT + 1 in the plus-one form, the same index
    // that GetSysColorBrush refuses below.
    for (uintptr_t bad : {uintptr_t{COLOR_STATICTEXT + 2}, uintptr_t{SYS_COLOR_INDEX_FLAG | 200}}) {
        EXPECT_EQ(FillRect(s.dc(), &r, brush_value(bad)), 0) << bad;
    }
    EXPECT_EQ(GetSysColorBrush(COLOR_STATICTEXT + 1), nullptr);
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
    EXPECT_EQ(s.count(kWhite), 64);

    // The brush lasts: the same handle every time, deleting it does nothing,
    // and it follows a change of the system colour.
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    // The flag is just another way to write the index, so it must lead to the same handle.
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE | SYS_COLOR_INDEX_FLAG), face);
    DeleteObject(face);
    const INT index = COLOR_BTNFACE;
    // The colour is shared beyond this surface, so the old value is kept and put back after the
    // checks.
    const COLORREF old = GetSysColor(index), changed = RGB(1, 2, 3);
    ASSERT_TRUE(SetSysColors(1, &index, &changed));
    EXPECT_EQ(FillRect(s.dc(), &r, face), 1);
    EXPECT_EQ(s.px(3, 3), 0x010203u);
    FillRect(s.dc(), &r, brush_value(COLOR_BTNFACE + 1));
    EXPECT_EQ(s.px(3, 3), 0x010203u);
    SetSysColors(1, &index, &old);
    FillRect(s.dc(), &r, face);
    // GetSysColor returns red in the low byte; this rebuilds the 0xRRGGBB form in which pixels are
    // read.
    EXPECT_EQ(s.px(3, 3), static_cast<uint32_t>((GetRValue(old) << 16) | (GetGValue(old) << 8) | GetBValue(old)));
}

TEST(Regions, CombineAndFill) {
    // The two squares share the 5 x 5 area from (5, 5) to (10, 10). The third region starts empty
    // and only receives results, as CombineRgn needs an existing region to write to.
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), d = CreateRectRgn(0, 0, 0, 0);
    struct Case {
        int mode;
        int kind;
        POINT in, out;
    };
    // Only the intersection is a single rectangle. The point (7, 7) is in both squares, so it
    // belongs to AND but not to XOR or DIFF; (12, 2) is within the bounding box of OR but in
    // neither square.
    const Case cases[] = {{RGN_AND, SIMPLEREGION, {7, 7}, {2, 2}},
                          {RGN_OR, COMPLEXREGION, {2, 2}, {12, 2}},
                          {RGN_XOR, COMPLEXREGION, {12, 12}, {7, 7}},
                          {RGN_DIFF, COMPLEXREGION, {2, 2}, {7, 7}}};
    for (const Case& c : cases) {
        EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.kind) << c.mode;
        EXPECT_TRUE(PtInRegion(d, c.in.x, c.in.y)) << c.mode;
        EXPECT_FALSE(PtInRegion(d, c.out.x, c.out.y)) << c.mode;
    }
    // Left and right are both 20, so the region has no width and counts as empty.
    SetRectRgn(d, 20, 20, 20, 25);
    RECT box;
    EXPECT_EQ(GetRgnBox(d, &box), NULLREGION);
    // RGN_AND needs two sources, so a missing second one is an error.
    EXPECT_EQ(CombineRgn(d, a, nullptr, RGN_AND), ERROR);

    TestSurface s(20, 20);
    CombineRgn(d, a, b, RGN_XOR);
    FillRgn(s.dc(), d, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The shared 25 pixels drop out of both squares: 75 + 75 = 150.
    EXPECT_EQ(s.count(kBlack), 100 + 100 - 2 * 25);
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(d);
}

TEST(Contexts, SaveAndRestoreBringBackStateAndClip) {
    TestSurface s(10, 10);
    // Nothing has been saved yet, so there is no state to go back to.
    EXPECT_FALSE(RestoreDC(s.dc(), -1));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SetTextColor(s.dc(), RGB(1, 2, 3));
    EXPECT_EQ(SaveDC(s.dc()), 1);
    SelectObject(s.dc(), red);
    SetTextColor(s.dc(), RGB(9, 9, 9));
    IntersectClipRect(s.dc(), 0, 0, 2, 2);
    EXPECT_EQ(SaveDC(s.dc()), 2);
    // A positive number names a saved level, while -1 means the latest one. Going to level 1 also
    // discards level 2.
    EXPECT_TRUE(RestoreDC(s.dc(), 1));  // back past both saves
    EXPECT_EQ(GetTextColor(s.dc()), RGB(1, 2, 3));
    EXPECT_EQ(GetCurrentObject(s.dc(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    RECT all{0, 0, 10, 10};
    FillRect(s.dc(), &all, red);
    // All 100 pixels are filled, so the 2 x 2 clip set after the first save is gone.
    EXPECT_EQ(s.count(kRed), 100);
    EXPECT_FALSE(RestoreDC(s.dc(), -1));
    // The restore has already put the white brush back, so red is no longer selected.
    DeleteObject(red);
}

TEST(Contexts, DeletingASelectedObjectKeepsItUntilDeselected) {
    TestSurface s(4, 4);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(s.dc(), red);
    // From here the brush is held twice, by the current state and by the saved one.
    SaveDC(s.dc());
    EXPECT_TRUE(DeleteObject(red));
    Rectangle(s.dc(), 0, 0, 4, 4);  // still drawable through the context
    EXPECT_EQ(s.px(1, 1), kRed);
    // This ends the current state's hold only; the saved state still has the brush.
    SelectObject(s.dc(), GetStockObject(WHITE_BRUSH));
    RestoreDC(s.dc(), -1);              // the saved state brings it back once more
    EXPECT_EQ(GetObjectType(red), 0u);  // but no handle reaches it
    SelectObject(s.dc(), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetObjectType(red), 0u);
}

TEST(Contexts, DeviceCapsOfTheScreenAndBadHandles) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    // NUMCOLORS is -1 for a device with more than 8 bits per pixel, which fits the missing palette
    // flag checked next.
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
    EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_GT(GetDeviceCaps(dc, HORZRES), 0);
    DeleteDC(dc);
    // The handle is used on purpose after its deletion: each call has to return its own failure
    // value, 0, FALSE or null.
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 0);
    EXPECT_FALSE(DeleteDC(dc));
    RECT r{0, 0, 1, 1};
    EXPECT_EQ(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
}

}  // namespace
