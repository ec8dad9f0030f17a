/*
 * Checks how pen and brush records are created, cached, rebuilt and selected into a drawing
 * context, and where the shape functions put their pixels. A record is made or fetched by index,
 * used through the context of a DrawingSurface, and then judged by its own fields or by pixels
 * read back. Colours passed in hold red in the low byte while pixels read back hold it in the high
 * byte, so red goes in as 0x0000FF and comes out as 0xFF0000. Records a test creates are freed by
 * that test; cached ones are shared and left alone.
 */
#include "platform/drawing/pens_brushes.h"

#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

TEST(Pens, DeviceWidthFollowsTheScaleAndIsNeverBelowOnePixel) {
    DrawingSurface s(64, 64, 96, 1200);
    PenRecord* thin = CreatePenRecord(0, 0, 0);
    // A width of 24 units at 1200 per inch is 24 * 96 / 1200 = 1.92 pixels on this surface and 24
    // * 384 / 1200 = 7.68 on the zoomed one, which round to the 2 and 8 expected below. The width
    // of 0 is raised to 1.
    PenRecord* wide = CreatePenRecord(0, 24, 0);
    ASSERT_EQ(SelectPenRecord(s.context(), thin), 1);
    EXPECT_EQ(thin->device.widthX, 1);
    ASSERT_EQ(SelectPenRecord(s.context(), wide), 1);
    EXPECT_EQ(wide->device.widthX, 2);
    HPEN first = wide->handle;

    // Another device scale rebuilds the pen there; the same scale does not.
    DrawingSurface zoomed(64, 64, 384, 1200);
    ASSERT_EQ(SelectPenRecord(zoomed.context(), wide), 1);
    EXPECT_EQ(wide->device.widthX, 8);
    EXPECT_NE(wide->handle, first);
    // A record holds one device pen, so rebuilding it for the zoomed context must make the first
    // context forget it. Otherwise that context would go on naming a pen whose handle has been
    // replaced.
    EXPECT_EQ(s.context()->penInDevice, nullptr);
    HPEN second = wide->handle;
    // With the field cleared, the context no longer names the pen as current, so the next select
    // cannot end early on that ground and has to compare scales.
    zoomed.context()->penInDevice = nullptr;
    ASSERT_EQ(SelectPenRecord(zoomed.context(), wide), 1);
    EXPECT_EQ(wide->handle, second);
    FreePenRecord(thin);
    // The wide pen is still current in the zoomed context, so freeing it must also clear that
    // context's pointer or it would dangle.
    FreePenRecord(wide);
    EXPECT_EQ(zoomed.context()->penInDevice, nullptr);
}

TEST(Brushes, HollowIsNoRecordAndTintsMoveTowardWhite) {
    EXPECT_EQ(CachedBrush(kBrushNone), nullptr);
    // A null record stands for hollow, so a caller must not take null simply as a failure to
    // create the brush.
    EXPECT_EQ(CreateBrushRecordFrom(kBrushStyleHollow, 0, nullptr, 0), nullptr);
    // These indexes are aliases for one and the same record. The two Own brushes below have
    // records of their own, although their colours match those of their counterparts.
    EXPECT_EQ(CachedBrush(kBrushShading), CachedBrush(kBrushLightGrey));
    EXPECT_EQ(CachedBrush(kBrushFieldBackground), CachedBrush(kBrushWindowBackground));
    EXPECT_EQ(CachedBrush(kBrushWindowColour), CachedBrush(kBrushWindowBackground));
    EXPECT_NE(CachedBrush(kBrushOwnWindowText), CachedBrush(kBrushWindowText));
    EXPECT_NE(CachedBrush(kBrushOwnFace), CachedBrush(kBrushFace));
    // Between the pens' indexes and after the last brush there is none.
    EXPECT_EQ(CachedBrush(kPenBlack), nullptr);
    EXPECT_EQ(CachedBrush(kPenNull), nullptr);
    EXPECT_EQ(CachedBrush(kBrushWindowChecker + 1), nullptr);
    // Each channel moves toward 255 by what the percentage leaves over: at 50, red stays 255 while
    // green and blue go from 0 to 127 (0x7F).
    EXPECT_EQ(TintColour(0x0000FF, 50), 0x7F7FFFu);
    EXPECT_EQ(TintColour(0x123456, 100), 0x123456u);
    EXPECT_EQ(TintColour(0x123456, 0), 0xFFFFFFu);
    EXPECT_EQ(TintColour(0x0000FF, 150), 0x0000FFu);  // out-of-range percents are held to 0..100
    EXPECT_EQ(TintColour(0x0000FF, -20), 0xFFFFFFu);
    EXPECT_EQ(PaletteColour(1, 2, 3), 0x030201u);  // no palette on this display
}

TEST(Shapes, FramesFillsAndOutlinesLandOnTheRightPixels) {
    DrawingSurface s(64, 64, 96, 96);
    DrawingContext* c = s.context();
    BrushRecord* red = CreateBrushRecordFrom(kBrushStyleSolid, 0x0000FF, nullptr, 0);
    // A border wider than the rectangle fills all of it.
    FrameRectangle(c, 2, 2, 10, 10, 20, 20, red);
    EXPECT_EQ(s.px(5, 5), 0xFF0000u);
    // Right and bottom are exclusive: for a rectangle ending at 10, the last filled column and row
    // are 9.
    EXPECT_EQ(s.px(9, 9), 0xFF0000u);
    EXPECT_EQ(s.px(10, 10), 0xFFFFFFu);

    // A border 2 thick covers columns 20 and 21 on the left, so 21 is red while 30 lies in the
    // untouched middle.
    FrameRectangle(c, 20, 2, 40, 22, 2, 2, red);
    EXPECT_EQ(s.px(21, 10), 0xFF0000u);
    EXPECT_EQ(s.px(30, 10), 0xFFFFFFu);

    // Without a current brush a rectangle is only an outline.
    SetContextBrush(c, nullptr);
    DrawRectangle(c, 2, 30, 20, 50);
    EXPECT_EQ(s.px(2, 30), 0u);
    EXPECT_EQ(s.px(19, 49), 0u);
    EXPECT_EQ(s.px(10, 40), 0xFFFFFFu);

    // Filled in a quarter-turned context: the logical rectangle lands turned.
    DrawingSurface t(64, 64, 96, 96);
    // The turned rectangle runs left from x = 60. To the right only 4 columns remain, so an ink
    // width of 10 also shows that the direction is correct.
    SetContextDeviceOrigin(t.context(), 60, 0, nullptr);
    SetContextOrientation(t.context(), kQuarterTurn);
    RECT r = {0, 0, 20, 10};  // 20 along logical x = device y
    FillRectangleWith(t.context(), &r, red);
    RECT ink = t.inkBox();
    EXPECT_EQ(ink.right - ink.left, 10);
    EXPECT_EQ(ink.bottom - ink.top, 20);
    FreeBrushRecord(red);
}

TEST(Shapes, XorDragFrameDrawnTwiceRestoresThePicture) {
    DrawingSurface s(40, 40, 96, 96);
    RECT r = {5, 5, 30, 30};
    DrawDragFrame(s.context(), &r, 1);
    EXPECT_GT(40 * 40 - s.count(0xFFFFFF), 0);
    // XOR with the same pattern cancels itself, so a drag frame is erased by drawing it again with
    // the same rectangle and width.
    DrawDragFrame(s.context(), &r, 1);
    EXPECT_EQ(s.count(0xFFFFFF), 40 * 40);
}

TEST(CachedPensAndBrushes, EachNamedOneTakesItsColour) {
    struct Case {
        int index;
        uint32_t colour;
    };
    // System colours are asked for when the test runs, so the expected values follow the colour
    // scheme of the machine.
    const Case pens[] = {
        {kPenBlack, 0x000000},
        {kPenWhite, 0xFFFFFF},
        {kPenLightGrey, 0xC0C0C0},
        {kPenDarkGrey, 0x7F7F7F},
        {kPenGreyText, SysColour(COLOR_GRAYTEXT)},
        {kPenButtonText, SysColour(COLOR_BTNTEXT)},
        {kPenWindowText, SysColour(COLOR_WINDOWTEXT)},
        {kPenShadow, SysColour(COLOR_BTNSHADOW)},
        {kPenHighlight, SysColour(COLOR_BTNHIGHLIGHT)},
        {kPenFace, SysColour(COLOR_BTNFACE)},
        {kPenWindowFrame, SysColour(COLOR_WINDOWFRAME)},
        {kPenMenuText, SysColour(COLOR_MENUTEXT)},
        {kPenHighlightText, SysColour(COLOR_HIGHLIGHTTEXT)},
    };
    for (const Case& c : pens) {
        ASSERT_NE(CachedPen(c.index), nullptr) << c.index;
        EXPECT_EQ(CachedPen(c.index)->device.colour, c.colour) << "pen " << c.index;
    }
    const Case brushes[] = {
        {kBrushLightGrey, 0xC0C0C0},
        {kBrushDarkGrey, 0x7F7F7F},
        {kBrushWhite, 0xFFFFFF},
        {kBrushBlack, 0x000000},
        {kBrushAppWorkspace, SysColour(COLOR_APPWORKSPACE)},
        {kBrushWindowBackground, SysColour(COLOR_WINDOW)},
        {kBrushFace, SysColour(COLOR_BTNFACE)},
        {kBrushShadow, SysColour(COLOR_BTNSHADOW)},
        {kBrushHighlight, SysColour(COLOR_BTNHIGHLIGHT)},
        {kBrushOwnFace, SysColour(COLOR_BTNFACE)},
        {kBrushWindowFrame, SysColour(COLOR_WINDOWFRAME)},
        {kBrushWindowText, SysColour(COLOR_WINDOWTEXT)},
        {kBrushActiveCaption, SysColour(COLOR_ACTIVECAPTION)},
        {kBrushInactiveCaption, SysColour(COLOR_INACTIVECAPTION)},
        {kBrushMenu, SysColour(COLOR_MENU)},
        {kBrushSelection, SysColour(COLOR_HIGHLIGHT)},
        {kBrushOwnWindowText, SysColour(COLOR_WINDOWTEXT)},
    };
    for (const Case& c : brushes) {
        ASSERT_NE(CachedBrush(c.index), nullptr) << c.index;
        EXPECT_EQ(CachedBrush(c.index)->style, kBrushStyleSolid) << "brush " << c.index;
        EXPECT_EQ(CachedBrush(c.index)->colour, c.colour) << "brush " << c.index;
    }
    // The face checker: face colour on the highlight colour.
    const BrushRecord* checker = CachedBrush(kBrushFaceChecker);
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->style, kBrushStylePattern);
    EXPECT_EQ(checker->colour, SysColour(COLOR_BTNFACE));
    EXPECT_EQ(checker->background, SysColour(COLOR_BTNHIGHLIGHT));
}

TEST(Brushes, APatternKeepsItsPlaceWhetherOrNotTheBrushWasJustAligned) {
    DrawingSurface s(16, 16, 96, 96);
    DrawingContext* c = s.context();
    // An origin of 1 shifts the checker by one pixel. A fill that missed the alignment would swap
    // the two colours, which shows at pixel (0, 0).
    SetContextDeviceOrigin(c, 1, 0, nullptr);
    BrushRecord* checker = CachedBrush(kBrushBlackChecker);
    // The first use aligns the brush to this context; the second finds it aligned.
    FillDeviceRectangle(c, 0, 0, 8, 8, checker);
    const uint32_t aligned = s.px(0, 0);
    // Taking the brush out of the context makes the next fill select it afresh, this time with its
    // alignment already done.
    SelectBrushRecord(c, nullptr);
    s.fill(0xFFFFFF);
    FillDeviceRectangle(c, 0, 0, 8, 8, checker);
    EXPECT_EQ(s.px(0, 0), aligned);
    // Neighbours must differ, since a plain one-colour fill would pass the check above as well.
    EXPECT_NE(s.px(1, 0), aligned);
    // The cached brush outlives this surface, so it is taken out of the context before the surface
    // goes away.
    SelectBrushRecord(c, nullptr);
}
