/*
 * Compares the drawn parts of controls pixel by pixel with expected pictures for several looks.
 * The look is chosen by displayFlags in the shared display facts, which a test sets before it
 * draws and the fixture restores. Surfaces are filled with kUntouched where it matters which
 * pixels a routine leaves alone. PixelLetters then turns the pixels into one string per row, top
 * row first, with one letter per colour.
 */
#include "controls/drawing/control_drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "layout/painter/background_picture.h"
#include "platform/windows/display_facts.h"
#include "tests/support/host_folder.h"
#include "tests/support/pixel_letters.h"

namespace {

class ControlDrawing : public ::testing::Test {
protected:
    // The display facts are shared by the whole process, so a look left behind would change what
    // later tests draw.
    void SetUp() override { saved_ = TheDisplayFacts()->displayFlags; }
    void TearDown() override { TheDisplayFacts()->displayFlags = saved_; }
    // Draws one bevel over a whole 12 by 10 surface and returns its rows, so rows[y][x] is a
    // pixel. Pixels the bevel does not paint keep the fill colour and read as a dot.
    std::vector<std::string> Bevel(uint32_t style, int isDefault, int pressed, int square, int plainPush) {
        TheDisplayFacts()->displayFlags = style;
        DrawingSurface s(12, 10, 96, 96);
        s.fill(kUntouched);
        RECT r = {0, 0, 12, 10};
        DrawBevel(s.context(), &r, isDefault, pressed, 1, 0, square, plainPush);
        return PixelLetters(s, 0, 0, 12, 10);
    }
    uint32_t saved_ = 0;
};

TEST_F(ControlDrawing, ClassicRaisedBevelHasRoundedCornersAndTwoPixelEdges) {
    // Row 3 reads from the left: one frame pixel, two H, six F, two S and one frame pixel. The two
    // edges meet along a diagonal at the top right and bottom left, so the rows there differ by
    // one letter. The four corner dots are pixels never painted.
    const std::vector<std::string> expected = {
        ".KKKKKKKKKK.", "KHHHHHHHHHSK", "KHHHHHHHHSSK", "KHHFFFFFFSSK", "KHHFFFFFFSSK",
        "KHHFFFFFFSSK", "KHHFFFFFFSSK", "KHSSSSSSSSSK", "KSSSSSSSSSSK", ".KKKKKKKKKK.",
    };
    EXPECT_EQ(Bevel(1, 0, 0, 0, 0), expected);
}

TEST_F(ControlDrawing, PressedTextButtonThickensItsFrameAndShowsAShadowInside) {
    const std::vector<std::string> expected = {
        ".KKKKKKKKKK.", "KKKKKKKKKKKK", "KKSSSSSSSFKK", "KKSFFFFFFFKK", "KKSFFFFFFFKK",
        "KKSFFFFFFFKK", "KKSFFFFFFFKK", "KKFFFFFFFFKK", "KKKKKKKKKKKK", ".KKKKKKKKKK.",
    };
    EXPECT_EQ(Bevel(1, 0, 1, 0, 1), expected);
    // Only the square flag differs from the call above, and it fills the corners that were dots.
    std::vector<std::string> square = Bevel(1, 0, 1, 1, 1);
    EXPECT_EQ(square[0][0], 'K');
    EXPECT_EQ(square[9][11], 'K');
}

TEST_F(ControlDrawing, EtchedDefaultBevelGainsAnOuterRingWithUntouchedCorners) {
    // The outer ring is window text, the frame inside it window frame: both black.
    std::vector<std::string> rows = Bevel(8, 1, 0, 0, 0);
    EXPECT_EQ(rows[0], ".KKKKKKKKKK.");
    // Two K in a row are the ring in column 0 and the frame in column 1, so the bevel starts one
    // pixel further in. Without the default flag, pixel (1,1) is not black.
    EXPECT_EQ(rows[2].substr(0, 4), "KKHH");
    EXPECT_EQ(rows[3].substr(0, 4), "KKHF");
    EXPECT_EQ(rows[7].substr(7, 5), "SSSKK");
    EXPECT_EQ(rows[9], ".KKKKKKKKKK.");
    EXPECT_NE(Bevel(8, 0, 0, 0, 0)[1][1], 'K');
}

TEST_F(ControlDrawing, FlatBevelsLeaveTheOuterRingAndDisabledDefaultsDrawAsPlain) {
    for (uint32_t style : {4u, 16u}) {
        std::vector<std::string> rows = Bevel(style, 0, 0, 0, 0);
        // Row 0 and column 0 stay unpainted, and the H edge starts at pixel (1,1).
        EXPECT_EQ(rows[0], "............") << style;
        EXPECT_EQ(rows[5][0], '.') << style;
        EXPECT_EQ(rows[1].substr(1, 3), "HHH") << style;
    }
    TheDisplayFacts()->displayFlags = 1;
    DrawingSurface a(12, 10, 96, 96), b(12, 10, 96, 96);
    RECT r = {0, 0, 12, 10};
    // The argument after pressed is 0 here, where the Bevel helper passes 1. With it at 0 the
    // default flag must make no difference.
    DrawBevel(a.context(), &r, 1, 0, 0, 0, 0, 0);
    DrawBevel(b.context(), &r, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(PixelLetters(a, 0, 0, 12, 10), PixelLetters(b, 0, 0, 12, 10));
}

TEST_F(ControlDrawing, SunkenFrameInTheClassicLook) {
    TheDisplayFacts()->displayFlags = 1;
    DrawingSurface s(12, 9, 96, 96);
    s.fill(kUntouched);
    // The sizes 10 and 7 reach column 10 and row 7, so the frame covers 11 by 8 pixels. The last
    // column and row of the surface stay free to show that it goes no further, and the inside is
    // not filled.
    DrawSunkenFrame(s.context(), 0, 0, 10, 7);
    const std::vector<std::string> expected = {
        "SSSSSSSSSSH.", "SKKKKKKKKFH.", "SK.......FH.", "SK.......FH.", "SK.......FH.",
        "SK.......FH.", "SFFFFFFFFFH.", "HHHHHHHHHHH.", "............",
    };
    EXPECT_EQ(PixelLetters(s, 0, 0, 12, 9), expected);
}

TEST_F(ControlDrawing, ComboGlyphsFollowTheLook) {
    // In the second case the H pixels are the S triangle again, shifted one pixel right and down
    // and visible where S does not cover it. In the third the glyph is drawn in K although enabled
    // is 0.
    const struct {
        uint32_t style;
        int enabled;
        std::vector<std::string> rows;
    } cases[] = {
        {1, 1, {"..KKK..", "..KKK..", "..KKK..", "KKKKKKK", ".KKKKK.", "..KKK..", "...K...", ".......", "KKKKKKK"}},
        {4, 0, {".......", ".......", ".......", ".......", "SSSSS..", ".SSSHH.", "..SHH..", "...H..."}},
        {8, 0, {".......", ".......", "KK.KK..", ".KKK...", "..K....", ".......", ".KKK...", ".......", ".KKK..."}},
    };
    for (const auto& c : cases) {
        TheDisplayFacts()->displayFlags = c.style;
        DrawingSurface s(7, 10, 96, 96);
        s.fill(kUntouched);
        DrawComboGlyph(s.context(), 0, 0, c.enabled);
        // Only as many rows as the case lists are compared, since the pictures differ in height.
        std::vector<std::string> rows = PixelLetters(s, 0, 0, 7, static_cast<int>(c.rows.size()));
        EXPECT_EQ(rows, c.rows) << c.style;
    }
}

TEST_F(ControlDrawing, DialogBackgroundIsWindowColourInTheClassicLookElseFace) {
    for (uint32_t style : {1u, 2u, 16u}) {
        TheDisplayFacts()->displayFlags = style;
        DrawingSurface s(4, 4, 96, 96);
        RECT r = {0, 0, 4, 4};
        PaintDialogBackground(s.context(), &r);
        EXPECT_EQ(s.px(2, 2), RgbOfSysColour(style == 1 ? COLOR_WINDOW : COLOR_BTNFACE)) << style;
    }
}

TEST_F(ControlDrawing, ABackgroundPictureIsDrawnOverTheAreaOrLeavesItWhenUnreadable) {
    HostFolder folder;
    // Builds the smallest 24-bit bitmap by hand: 14 bytes of file header, 40 of info header and
    // one pixel padded to 4 bytes make 58, which is 0x3A. Byte 10 holds the pixel offset, 14 + 40
    // = 54. Setting single bytes is enough because the fields are little-endian and the rest is
    // zero.
    std::string bitmap(58, '\0');
    bitmap.replace(0, 3, "BM\x3A");
    bitmap[10] = 54, bitmap[14] = 40, bitmap[18] = 1, bitmap[22] = 1, bitmap[26] = 1, bitmap[28] = 24;
    folder.write("back.bmp", bitmap);
    folder.write("broken.bmp", "not a picture");
    const struct {
        std::string file;
        bool painted;
    } cases[] = {{"", true},
                 {folder.text("back.bmp"), true},
                 {folder.text("missing.bmp"), false},
                 {folder.text("broken.bmp"), false}};
    for (const auto& c : cases) {
        DrawingSurface s(6, 6, 96, 96);
        s.fill(kUntouched);
        RECT r = {1, 1, 5, 5};
        FillWithBackgroundPicture(s.context(), &r, c.file.c_str(), CachedBrush(kBrushWindowBackground));
        // Pixel (2,2) lies inside the rectangle from 1 to 5 and (0,0) outside, so this pair shows
        // both whether something was painted and that it stayed within bounds.
        EXPECT_EQ(s.px(2, 2) != kUntouched, c.painted) << c.file;
        EXPECT_EQ(s.px(0, 0), kUntouched) << c.file;
        // Without a picture name the brush alone paints the area, so the exact colour is known.
        if (c.file.empty()) {
            EXPECT_EQ(s.px(2, 2), RgbOfSysColour(COLOR_WINDOW));
        }
    }
}

}  // namespace
