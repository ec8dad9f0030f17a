// Scaling by sampling, quarter turns and colour reductions of pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "pictures/bmp_filter.h"
#include "pictures/dib_picture.h"
#include "pictures/fixed_palettes.h"
#include "pictures/picture_conversion.h"
#include "pictures/picture_geometry.h"
#include "pictures/pixel_rows.h"
#include "pictures/rotated_bounds.h"

namespace {

// An 8-bit picture one row high whose pixel i holds i (or its given values).
DibPicture* Row(const std::vector<uint8_t>& values) {
    // A local picture serves as the workshop: it is filled, copied with CopyPicture and its own
    // pixels are freed. The caller owns the copy and ends it with FreePicture.
    DibPicture p;
    InitImageHeader(&p);
    SetPictureSize(&p, static_cast<int32_t>(values.size()), 1, 8, 256);
    AllocPictureBits(&p);
    std::memcpy(p.bits, values.data(), values.size());
    DibPicture* copy = CopyPicture(&p);
    FreeFilterBits(&p);
    return copy;
}

// Takes the width and not the stride, which leaves out the padding. This fits only pictures of 8
// bits and looks at stored row 0 alone.
std::vector<uint8_t> RowOf(const DibPicture* p) { return std::vector<uint8_t>(p->bits, p->bits + PictureWidth(p)); }

TEST(PictureGeometry, ScalingSamplesByTheIntegerPlan) {
    struct Case {
        std::vector<uint8_t> source;
        int32_t width;
        std::vector<uint8_t> expected;
    };
    // Enlarging 3 pixels to 7 repeats each 7 / 3 = 2 times and gives the last one the remaining 3.
    // Shrinking 7 to 3 steps by 7 / 3 = 2 and takes pixels 0, 2 and 4, so 5 and 6 are dropped.
    // Equal widths copy the row.
    const Case cases[] = {
        {{0, 1, 2}, 7, {0, 0, 1, 1, 2, 2, 2}},  // counts 2, 2 and the rest
        {{0, 1, 2, 3, 4, 5, 6}, 3, {0, 2, 4}},
        {{5, 6, 7}, 3, {5, 6, 7}},
    };
    for (const Case& c : cases) {
        DibPicture* source = Row(c.source);
        // The right and bottom edges belong to the part, unlike the usual RECT of GDI. A full row
        // of 3 pixels is therefore 0 to 2, and a single row has bottom 0.
        const RECT all = {0, 0, PictureWidth(source) - 1, 0};
        DibPicture* scaled = ScalePicture(source, c.width, 1, &all);
        ASSERT_NE(scaled, nullptr);
        EXPECT_EQ(RowOf(scaled), c.expected);
        FreePicture(scaled);
        FreePicture(source);
    }
}

TEST(PictureGeometry, CropCountsRowsFromTheTop) {
    DibPicture p;
    InitImageHeader(&p);
    SetPictureSize(&p, 4, 8, 8, 256);
    AllocPictureBits(&p);
    // Every stored row is filled with its own number, so a byte in the result tells which row it
    // came from.
    for (int y = 0; y < 8; ++y) std::memset(PictureRow(&p, y), y, 4);
    // Rows 2 to 4 from the top are stored rows 5 down to 3; 8 rows to 3 take every second.
    const RECT part = {1, 2, 2, 4};
    // The part is 2 wide and 3 high, the same as the size asked for, so this cuts without scaling.
    DibPicture* cut = ScalePicture(&p, 2, 3, &part);
    ASSERT_NE(cut, nullptr);
    // The order of the rows is kept: stored row 8 - 1 - 4 = 3 is the lowest of the part and
    // becomes row 0, and 8 - 1 - 2 = 5 becomes row 2.
    EXPECT_EQ(PictureRow(cut, 0)[0], 3);
    EXPECT_EQ(PictureRow(cut, 2)[1], 5);
    FreePicture(cut);
    const RECT all = {0, 0, 3, 7};
    DibPicture* fewer = ScalePicture(&p, 4, 3, &all);
    // Sampling starts at the stored bottom row with the step 8 / 3 = 2, which gives rows 0, 2 and
    // 4. Starting from the top would give other numbers.
    EXPECT_EQ(PictureRow(fewer, 0)[0], 0);
    EXPECT_EQ(PictureRow(fewer, 1)[0], 2);
    EXPECT_EQ(PictureRow(fewer, 2)[0], 4);
    FreePicture(fewer);
    FreeFilterBits(&p);
}

TEST(PictureGeometry, QuarterTurns) {
    // 3 x 2, stored bottom row {0, 1, 2}, top row {3, 4, 5}.
    DibPicture p;
    InitImageHeader(&p);
    SetPictureSize(&p, 3, 2, 8, 256);
    AllocPictureBits(&p);
    for (int i = 0; i < 3; ++i) {
        PictureRow(&p, 0)[i] = static_cast<uint8_t>(i);
        PictureRow(&p, 1)[i] = static_cast<uint8_t>(3 + i);
    }
    struct Case {
        int angle;
        int32_t width;
        uint8_t topLeft, bottomLeft;
    };
    // 90 turns counter-clockwise: the old top-right pixel comes to the top left.
    const Case cases[] = {{90, 2, 5, 3}, {180, 3, 2, 5}, {270, 2, 0, 2}, {450, 2, 5, 3}};
    for (const Case& c : cases) {
        // All angles start from the same picture, so RotatePicture must leave its source
        // unchanged.
        DibPicture* turned = RotatePicture(&p, c.angle, 0xFFFFFF);
        ASSERT_NE(turned, nullptr);
        EXPECT_EQ(PictureWidth(turned), c.width) << c.angle;
        // The last stored row is the top one on screen.
        EXPECT_EQ(PictureRow(turned, PictureHeight(turned) - 1)[0], c.topLeft) << c.angle;
        EXPECT_EQ(PictureRow(turned, 0)[0], c.bottomLeft) << c.angle;
        FreePicture(turned);
    }
    FreeFilterBits(&p);
}

TEST(PictureGeometry, OneBitHalfTurnKeepsThePaddingAtTheRowEnd) {
    DibPicture p;
    InitImageHeader(&p);
    SetPictureSize(&p, 10, 1, 1, 2);
    AllocPictureBits(&p);
    p.bits[0] = 0x80;  // pixel 0
    DibPicture* turned = RotatePicture(&p, 180, 0xFFFFFF);
    // Pixel 0 must land on pixel 9, which is bit 0x40 of the second byte. Reversing all 16 bits of
    // the two bytes would give 0x01 there and move the six padding bits to the front of the row.
    EXPECT_EQ(turned->bits[0], 0x00);
    EXPECT_EQ(turned->bits[1], 0x40);  // pixel 9
    FreePicture(turned);
    FreeFilterBits(&p);
}

TEST(RotatedBounds, BoxesOfTurnedRectangles) {
    struct Case {
        int32_t angle;
        RECT expected;
    };
    // Angles are hundredths of a degree, and the rectangle turns about the point (0, 0). At 9000 a
    // point (x, y) goes to (-y, x), so the corner (100, 50) becomes (-50, 100) and the box runs
    // from -50 to 0 across and from 0 to 100 down. The comparison is exact, so rounding may not
    // shift an edge by even one unit.
    const Case cases[] = {{0, {0, 0, 100, 50}},
                          {9000, {-50, 0, 0, 100}},
                          {18000, {-100, -50, 0, 0}},
                          {27000, {0, -100, 50, 0}},
                          {36000, {0, 0, 100, 50}}};
    for (const Case& c : cases) {
        RECT box;
        GetRotatedBounds(0, 0, 100, 50, c.angle, &box);
        EXPECT_EQ(box.left, c.expected.left) << c.angle;
        EXPECT_EQ(box.top, c.expected.top) << c.angle;
        EXPECT_EQ(box.right, c.expected.right) << c.angle;
        EXPECT_EQ(box.bottom, c.expected.bottom) << c.angle;
    }
}

// A true-colour picture of one colour.
DibPicture* Plain(int32_t width, int32_t height, uint8_t red, uint8_t green, uint8_t blue) {
    DibPicture p;
    InitImageHeader(&p);
    SetPictureSize(&p, width, height, 24, 0);
    AllocPictureBits(&p);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // Three bytes for each pixel, blue first. Going through PictureRow skips the padding,
            // for example one byte after the 27 of a row 9 wide.
            uint8_t* pixel = PictureRow(&p, y) + 3 * x;
            pixel[0] = blue;
            pixel[1] = green;
            pixel[2] = red;
        }
    DibPicture* copy = CopyPicture(&p);
    FreeFilterBits(&p);
    return copy;
}

int SetBits(const DibPicture* p) {
    int count = 0;
    // Counts pixel by pixel and not byte by byte, so padding bits at the end of a row cannot add
    // to the result.
    for (int32_t y = 0; y < PictureHeight(p); ++y)
        for (int32_t x = 0; x < PictureWidth(p); ++x) count += PixelIndex(PictureRow(p, y), x, 1);
    return count;
}

TEST(ColourReduction, TwoColoursByErrorDiffusion) {
    DibPicture* white = Plain(9, 4, 255, 255, 255);
    DibPicture* mono = ReducePictureColors(white, 2, kDitherFloydSteinberg);
    ASSERT_EQ(PictureDepth(mono), 1);
    // All 9 x 4 = 36 pixels are set, because white is entry 1 of the two-colour palette.
    EXPECT_EQ(SetBits(mono), 36);
    EXPECT_EQ(mono->palette[1].rgbRed, 255);
    EXPECT_EQ(mono->palette[0].rgbRed, 0);
    // Mid grey (tone 89) comes out about one bit in three.
    DibPicture* grey = Plain(30, 30, 128, 128, 128);
    DibPicture* pattern = ReducePictureColors(grey, 2, kDitherBurkes);
    // The integer result is 80100 / 255 = 314, so 284 to 344 set bits are accepted. The margin
    // leaves room for what the diffusion loses at the edges.
    EXPECT_NEAR(SetBits(pattern), 900 * 89 / 255, 30);
    FreePicture(pattern);
    FreePicture(grey);
    FreePicture(mono);
    FreePicture(white);
}

TEST(ColourReduction, FixedPalettes) {
    EXPECT_EQ(NearestPaletteIndex(255, 255, 255, 16, SixteenColourPalette()), 15);
    // This colour is only close to red, which shows that the search returns the nearest entry and
    // does not ask for an equal one.
    EXPECT_EQ(NearestPaletteIndex(250, 5, 0, 16, SixteenColourPalette()), 12);
    DibPicture* red = Plain(5, 2, 255, 0, 0);
    DibPicture* sixteen = ReducePictureColors(red, 16, kDitherFloydSteinberg);
    EXPECT_EQ(PictureDepth(sixteen), 4);
    // Five pixels of 4 bits are 20 bits, which need 3 bytes and are padded to 4.
    EXPECT_EQ(sixteen->rowStride, 4u);
    EXPECT_EQ(sixteen->paletteCount, 16u);
    // The last pixel of the top row sits alone in the high half of the third byte, the place where
    // an odd width is easily handled wrongly.
    EXPECT_EQ(PixelIndex(PictureRow(sixteen, 1), 4, 4), 12);
    // More than 256 colours cannot be asked for: the copy comes back unchanged.
    PictureCarrier carrier;
    SetFilterPicture(&carrier, red);
    EXPECT_EQ(ChangeColorDepth(&carrier, 300, kDitherBurkes), 0);
    EXPECT_EQ(PictureDepth(&carrier.picture), 24);
    FreePicture(sixteen);
    FreePicture(red);
    const RGBQUAD* full = FullColourPalette();
    // Single entries are checked because a pixel stores only the index: moving an entry would
    // change the colours shown for it.
    EXPECT_EQ(full[23].rgbRed, 170);
    EXPECT_EQ(full[23].rgbGreen, 244);
    EXPECT_EQ(full[31].rgbBlue, 244);
    EXPECT_EQ(full[196].rgbRed, 103);
}

}  // namespace
