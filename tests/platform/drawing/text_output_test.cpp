/*
 * Checks that formatted text lands where it should: justified, very long, underlined, grey,
 * small-capital and blank-showing runs are drawn and then judged by the box their ink fills.
 * LayoutAndView lays text out at 1200 units per inch and draws it at 96, so a logical distance
 * times 0.08 gives pixels. DrawFormattedText takes flags, an optional clip and optional advances;
 * without advances, the font record supplies the widths. A region without ink gives a box whose
 * right edge is 0, which the tests use as the sign that nothing was drawn there.
 */
#include "platform/drawing/text_output.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "drawing_fixture.h"
#include "platform/drawing/fonts.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {

// Text laid out with the widths of a 1200-per-inch layout device and drawn
// into a 96-per-inch view.
struct LayoutAndView {
    DrawingSurface layout{8, 8, 1200, 1200};
    DrawingSurface view;
    FontRecord* font = nullptr;
    // The font record is created on the layout context, which ties its widths to 1200 per inch,
    // and only then made current in the view. The transparent background keeps a run's cell boxes
    // from painting over other ink.
    LayoutAndView(int width, int height, const FontSpec& spec) : view(width, height, 96, 1200) {
        font = CreateFontRecord(layout.context(), &spec);
        SetCurrentFont(view.context(), font);
        SetContextBackColour(view.context(), kTransparentColour);
    }
    // The destructor body runs before the members are destroyed, so the font is freed while both
    // surfaces still exist.
    ~LayoutAndView() { FreeFontRecord(font); }
    // Gives the width in logical units; callers pass it through LogicalToDeviceX to compare it
    // with ink positions.
    int32_t Width(const std::string& text) {
        int32_t w = 0, h = 0;
        MeasureText(view.context(), text.data(), static_cast<int>(text.size()), &w, &h);
        return w;
    }
};

}  // namespace

TEST(TextOutput, JustifyIncrementSpreadsTheShortfallOverTheBlanks) {
    // With each width 10, the first text takes 140 of the 240 units. The missing 100 over 4 blanks
    // is 25 each, returned as fixed point with 16 fraction bits so that uneven shares keep their
    // remainder.
    int32_t widths[256];
    for (int32_t& w : widths) w = 10;
    // "ab cd ef gh ij": 14 characters of 10 units, 4 blanks, target 240.
    EXPECT_EQ(JustifyIncrement("ab cd ef gh ij", 14, widths, 0, 256, 0, 240), 25u << 16);
    // Without a blank there is nothing to spread the shortfall over, so the answer is 0 and no
    // division by zero takes place.
    EXPECT_EQ(JustifyIncrement("abcdefghij", 10, widths, 0, 256, 0, 240), 0u);
    EXPECT_EQ(JustifyIncrement("ab cd", 5, widths, 0, 256, 0, 50), 0u);  // already wide enough
    // A no-break space (0xA0) counts as a blank: 60 - 50 leaves 10 for the single one. The literal
    // is split because a hex escape swallows the hex digits that follow it, and c and d are such
    // digits.
    EXPECT_EQ(JustifyIncrement("ab\xA0"
                               "cd",
                               5, widths, 0, 256, 0, 60),
              10u << 16);
}

TEST(TextOutput, LongRunsAreDrawnWholePastChunksAnd65536Units) {
    // 2500 characters: chunks of 1024, 1024 and 452, over 125000 logical units.
    std::string text(2500, 'x');
    // About 50 units a character make 125000 units, which is 10000 pixels at this scale, so the
    // view has to be wider than that.
    LayoutAndView t(10300, 24, TestFontSpec("Arial", 100));
    int32_t logicalWidth = t.Width(text);
    // The run has to pass 65536 units, or a position cut to 16 bits would go unnoticed.
    ASSERT_GT(logicalWidth, 65536);
    ASSERT_EQ(DrawFormattedText(t.view.context(), 0, 0, 0, nullptr, text.data(), 2500, nullptr, 0), 1);
    RECT ink = t.view.inkBox();
    int deviceEnd = LogicalToDeviceX(t.view.context(), logicalWidth);
    EXPECT_NEAR(ink.right, deviceEnd, 3);
    EXPECT_LE(ink.left, 2);
    // Every stretch of the run has ink: nothing was dropped or drawn on top.
    for (int x = 0; x + 50 < deviceEnd; x += 50) EXPECT_GT(t.view.inkBox(x, 0, x + 50, 24).right, 0) << x;

    // Given advances (the device's own widths path) draw every chunk as well.
    DrawingSurface s(6100, 24, 96, 1200);
    FontSpec spec = TestFontSpec("Arial", 100);
    FontRecord* f = CreateFontRecord(s.context(), &spec);
    SetCurrentFont(s.context(), f);
    static int32_t advances[2500];
    // Advances of 30 units add up to 75000, again past 65536, and end near pixel 6000 of the 6100
    // available.
    for (int32_t& a : advances) a = 30;
    ASSERT_EQ(DrawFormattedText(s.context(), 0, 0, 0, nullptr, text.data(), 2500, advances, 0), 1);
    RECT given = s.inkBox();
    EXPECT_NEAR(given.right, LogicalToDeviceX(s.context(), 2500 * 30), 8);
    FreeFontRecord(f);
}

TEST(TextOutput, JustifiedRunReachesTheRightEdgeOfItsClip) {
    const std::string text = "ab cd ef gh";
    LayoutAndView t(400, 40, TestFontSpec("Arial", 200));
    RECT clip = {0, 0, 3000, 400};  // 240 device pixels
    ASSERT_EQ(DrawFormattedText(t.view.context(), 0, 0, kTextJustify, &clip, text.data(), 11, nullptr, 0), 1);
    EXPECT_NEAR(t.view.inkBox().right, 240, 3);

    // The same clip without the justify flag leaves the text at its natural width, so it is the
    // flag and not the clip that stretches the run.
    LayoutAndView natural(400, 40, TestFontSpec("Arial", 200));
    DrawFormattedText(natural.view.context(), 0, 0, 0, &clip, text.data(), 11, nullptr, 0);
    EXPECT_LT(natural.view.inkBox().right, 100);
}

TEST(TextOutput, UnderlineAndStrikeOutAreDrawnAsBands) {
    LayoutAndView t(300, 60, TestFontSpec("Arial", 400, 4 | kFontUnderline | kFontStrikeOut));
    DrawingContext* c = t.view.context();
    SetContextTextAlign(c, kTextAtBaseline);
    const int32_t baseline = 400;  // device 32
    ASSERT_EQ(DrawFormattedText(c, 0, baseline, 0, nullptr, "I   I", 5, nullptr, 0), 1);
    int by = LogicalToDeviceY(c, baseline);
    int last = t.view.inkBox().right;
    // Between the two letters only the bands have ink.
    int gap = last / 2;
    int underlineRows = 0, strikeRows = 0;
    for (int y = 0; y < 60; y++) {
        if (!t.view.inkAt(gap, y)) continue;
        // Rows grow downward, so ink below the baseline belongs to the underline and ink at or
        // above it to the strike-out.
        if (y > by)
            underlineRows++;
        else
            strikeRows++;
    }
    EXPECT_GE(underlineRows, 1);
    EXPECT_LE(underlineRows, 3);
    EXPECT_GE(strikeRows, 1);
    EXPECT_LE(strikeRows, 3);
    EXPECT_TRUE(t.view.inkAt(1, by + 2) || t.view.inkAt(1, by + 1));

    // Text placed by its top is underlined below its baseline, not across its top.
    LayoutAndView top(300, 60, TestFontSpec("Arial", 400, 4 | kFontUnderline));
    ASSERT_EQ(DrawFormattedText(top.view.context(), 0, 0, 0, nullptr, "I   I", 5, nullptr, 0), 1);
    FontMetrics m;
    ASSERT_EQ(GetFontMetrics(top.view.context(), top.font, &m), 1);
    // The text and font size are those of the first run, so the same column falls between the
    // letters and shows only the underline.
    RECT band = top.view.inkBox(gap, 0, gap + 1, 60);
    ASSERT_GT(band.bottom, 0);
    EXPECT_GE(band.top, LogicalToDeviceY(top.view.context(), m.ascent));

    // A thin font still gets a one-pixel underline.
    LayoutAndView small(100, 20, TestFontSpec("Arial", 10, 4 | kFontUnderline));
    DrawFormattedText(small.view.context(), 0, 0, 0, nullptr, "----", 4, nullptr, 0);
    EXPECT_GT(small.view.inkBox().bottom, 0);
}

TEST(TextOutput, GreyTextUsesTheSystemGreyOnADisplayAndBlackInLayoutWidths) {
    // The grey expected below holds only while none of these flag bits is set, so the test stops
    // here if one is.
    ASSERT_EQ(TheDisplayFacts()->displayFlags & 0x114, 0u);
    DWORD grey = GetSysColor(COLOR_GRAYTEXT);
    // A system grey of 0 could not be told apart from black text, and the counts below would prove
    // nothing.
    ASSERT_NE(grey, 0u);
    // GetSysColor keeps red in the low byte, while the surface reports it in the high byte, so red
    // and blue change places.
    uint32_t greyPixel = ((grey & 0xFF) << 16) | (grey & 0xFF00) | ((grey >> 16) & 0xFF);

    DrawingSurface s(200, 40, 96, 96);
    FontSpec spec = TestFontSpec("Arial", 24);
    FontRecord* f = CreateFontRecord(nullptr, &spec);
    SetCurrentFont(s.context(), f);
    SetContextTextColour(s.context(), kGreyTextColour);
    SetContextBackColour(s.context(), kTransparentColour);
    ASSERT_EQ(DrawFormattedText(s.context(), 0, 0, 0, nullptr, "IIII", 4, nullptr, 0), 1);
    EXPECT_GT(s.count(greyPixel), 0);
    EXPECT_EQ(s.count(0x000000), 0);
    FreeFontRecord(f);

    // This font takes its widths from a layout device, and such text is drawn in solid black even
    // when the grey colour is set.
    LayoutAndView t(200, 40, TestFontSpec("Arial", 300));
    SetContextTextColour(t.view.context(), kGreyTextColour);
    DrawFormattedText(t.view.context(), 0, 0, 0, nullptr, "IIII", 4, nullptr, 0);
    EXPECT_GT(t.view.count(0x000000), 0);
}

TEST(TextOutput, DottedUnderlineRunsToTheClipEdgeOnlyWithAClip) {
    // The painter clips a hidden-text run to its own extent; the dots fill it.
    struct Case {
        bool clipped;
        int expectedEnd;  // device x; -1: the end of the text
    } cases[] = {{true, 200}, {false, -1}};
    for (const Case& k : cases) {
        LayoutAndView t(260, 40, TestFontSpec("Arial", 200));
        DrawingContext* c = t.view.context();
        // The clip ends at 2500 units, which is pixel 200, far beyond the two letters. Only the
        // dots can carry ink that far.
        RECT clip = {0, 0, 2500, 500};
        ASSERT_EQ(DrawFormattedText(c, 0, 0, kTextDottedUnderline, k.clipped ? &clip : nullptr, "ab", 2, nullptr, 0),
                  1);
        int textEnd = LogicalToDeviceX(c, t.Width("ab"));
        RECT ink = t.view.inkBox();
        EXPECT_NEAR(ink.right, k.expectedEnd < 0 ? textEnd : k.expectedEnd, 3) << k.clipped;
        // Two dots on and two off along the line below the text.
        RECT dots = t.view.inkBox(textEnd + 4, 0, 260, 40);
        if (k.clipped)
            EXPECT_EQ(dots.bottom - dots.top, 1);
        else
            EXPECT_EQ(dots.right, 0);
    }
}

TEST(TextOutput, RunsLongerThanTheSharedBuffersStayInsideThem) {
    std::string text(1500, 'x');
    // These advances are device pixels: 1500 of them at 6 end at pixel 9000, inside the 9200 of
    // the view. The count of 1500 is more than one chunk of 1024.
    static int32_t advances[1500];
    for (int32_t& a : advances) a = 6;
    FontSpec spec = TestFontSpec("Arial", 100);
    spec.smallCapsSize = 70;
    LayoutAndView t(9200, 24, spec);
    DrawingContext* c = t.view.context();
    // DrawSmallCapitals is called directly here, so the font must already be selected; the tests
    // that go through DrawFormattedText only make it current.
    ASSERT_EQ(SelectFontRecord(c, t.font, 0), 1);
    EXPECT_EQ(DrawSmallCapitals(c, 0, 0, 0, nullptr, text.data(), 1500, advances), 1);
    EXPECT_NEAR(t.view.inkBox().right, 9000, 8);

    DrawingSurface s(200, 40, 96, 96);
    FontSpec small = TestFontSpec("Arial", 12);
    FontRecord* f = CreateFontRecord(nullptr, &small);
    ASSERT_EQ(SelectFontRecord(s.context(), f, 0), 1);
    // DrawGreyText works on the bare device context and not on the drawing context, so the
    // background mode is set on the device context itself.
    SetBkMode(s.dc(), TRANSPARENT);
    EXPECT_NE(DrawGreyText(s.dc(), text.data(), 1500, 0, 0), 0);
    EXPECT_GT(s.inkBox().right, 0);
    FontSpec underlined = TestFontSpec("Arial", 12, 4 | kFontUnderline | kFontWordsUnderline);
    FontRecord* u = CreateFontRecord(nullptr, &underlined);
    // No result is compared here: the call only has to get through 1500 characters without leaving
    // its buffers.
    DrawTextDecorations(s.context(), u, {0, 20}, text.data(), 1500, 0, nullptr);
    FreeFontRecord(u);
    FreeFontRecord(f);
}

TEST(TextOutput, SmallCapitalsShareTheBaselineAndAreShorter) {
    FontSpec spec = TestFontSpec("Arial", 600);
    spec.smallCapsSize = 70;
    LayoutAndView t(200, 80, spec);
    DrawingContext* c = t.view.context();
    SetContextTextAlign(c, kTextAtBaseline);
    ASSERT_EQ(DrawFormattedText(c, 0, 700, 0, nullptr, "Hh", 2, nullptr, 0), 1);
    RECT all = t.view.inkBox();
    // The measured end of the capital divides the ink into two boxes, one for each letter.
    int split = LogicalToDeviceX(c, t.Width("H"));
    RECT capital = t.view.inkBox(0, 0, split, 80), small = t.view.inkBox(split, 0, 200, 80);
    ASSERT_GT(small.right, 0);
    // Equal bottoms mean a shared baseline. A small capital placed by its top would instead line
    // up with the capital above.
    EXPECT_EQ(capital.bottom, small.bottom);
    EXPECT_GT(small.top, capital.top + 3);
    EXPECT_EQ(all.top, capital.top);
}

TEST(TextOutput, BaselinePlacementAndVisibleBlanks) {
    LayoutAndView t(200, 120, TestFontSpec("Arial", 400));
    DrawingContext* c = t.view.context();
    FontMetrics m;
    ASSERT_EQ(GetFontMetrics(c, t.font, &m), 1);
    SetContextTextAlign(c, kTextAtBaseline);
    DrawFormattedText(c, 0, 1000, 0, nullptr, "H", 1, nullptr, 0);
    RECT ink = t.view.inkBox();
    // The cell of the font starts one unit more than the ascent above the baseline, which lies at
    // unit 1000, or pixel 80.
    int top = LogicalToDeviceY(c, 1000 - (m.ascent + 1));
    EXPECT_GE(ink.top, top);
    EXPECT_LE(ink.top, top + 8);  // the internal leading above the capital
    EXPECT_LE(ink.bottom, LogicalToDeviceY(c, 1000) + 1);

    // A blank shows as a middle dot in its own cell; the advances stay the blank's.
    LayoutAndView blanks(200, 40, TestFontSpec("Arial", 400));
    int32_t a = blanks.Width("a"), ab = blanks.Width("a ");
    DrawFormattedText(blanks.view.context(), 0, 0, 0, nullptr, "a a", 3, nullptr, kShowBlanks);
    // The context used for the conversion belongs to another view of the same scale, so the
    // positions agree. Drawing the box in by a pixel on both sides keeps the neighbouring letters
    // out of it.
    RECT dot = blanks.view.inkBox(LogicalToDeviceX(c, a) + 1, 0, LogicalToDeviceX(c, ab) - 1, 40);
    EXPECT_GT(dot.right, 0);
    LayoutAndView plain(200, 40, TestFontSpec("Arial", 400));
    DrawFormattedText(plain.view.context(), 0, 0, 0, nullptr, "a a", 3, nullptr, 0);
    EXPECT_EQ(plain.view.inkBox(LogicalToDeviceX(c, a) + 1, 0, LogicalToDeviceX(c, ab) - 1, 40).right, 0);
    // An equal right end shows that the dot did not change the advance of the blank, so the last
    // letter stays in place.
    EXPECT_EQ(blanks.view.inkBox().right, plain.view.inkBox().right);
}

TEST(TextOutput, MeasuringAnEmptyTextGivesTheFontHeight) {
    LayoutAndView t(20, 20, TestFontSpec("Arial", 200));
    // Starting from -1 shows that both results are written even when there are no characters.
    int32_t w = -1, h = -1;
    ASSERT_EQ(MeasureText(t.view.context(), "", 0, &w, &h), 1);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, t.font->metrics.height);
}
