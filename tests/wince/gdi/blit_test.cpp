/*
 * Checks pixel transfers between contexts by drawing small known patterns and reading single
 * pixels back. The tests go from raster operations and monochrome conversion through overlap,
 * clipping and scaling to device-independent bitmaps, whose rows run bottom-up and are padded.
 * Bitmaps and brushes are deselected before they are deleted, since GDI objects must not be
 * deleted while a context holds them.
 */
#include <gtest/gtest.h>

#include "surface_fixture.h"

namespace {

// A COLORREF keeps red in its lowest byte, the reverse of the surface's pixels: 0xFF0000 becomes
// 0x0000FF.
COLORREF ref(uint32_t rgb) { return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF); }

TEST(BitBlt, EveryRasterOperationOnThePixels) {
    // Within a byte the bits of these three values run through all eight combinations of pattern,
    // source and destination, so one pixel tests an operation's whole truth table. SRCAND gives
    // 0xCC & 0xAA = 0x88, and 0xB8074A gives 0x88 | 0x30 = 0xB8.
    const uint32_t p = 0xF0F0F0, s = 0xCCCCCC, d = 0xAAAAAA;
    struct Case {
        DWORD rop;
        uint32_t expected;
    };
    const Case cases[] = {
        {SRCCOPY, s},
        {SRCAND, s & d},
        {SRCPAINT, s | d},
        {SRCINVERT, s ^ d},
        {SRCERASE, s & ~d & 0xFFFFFF},
        {NOTSRCCOPY, ~s & 0xFFFFFF},
        {MERGEPAINT, (~s | d) & 0xFFFFFF},
        {DSTINVERT, ~d & 0xFFFFFF},
        {PATINVERT, p ^ d},
        {0xA000C9, p & d},
        {0xFA0089, p | d},
        {0xB8074A, (s & d) | (~s & p & 0xFFFFFF)},  // source picks destination, else pattern
        {PATCOPY, p},
        {BLACKNESS, 0},
        {WHITENESS, 0xFFFFFF},
    };
    TestSurface src(4, 4);
    src.fill(s);
    for (const Case& c : cases) {
        TestSurface dst(4, 4);
        dst.fill(d);
        HBRUSH brush = CreateSolidBrush(ref(p));
        SelectObject(dst.dc(), brush);
        EXPECT_TRUE(BitBlt(dst.dc(), 1, 1, 2, 2, src.dc(), 0, 0, c.rop));
        EXPECT_EQ(dst.px(1, 1), c.expected) << std::hex << c.rop;
        // The copy covers pixels 1 and 2 both ways, so the two opposite corners must keep the old
        // colour.
        EXPECT_EQ(dst.px(0, 0), d) << std::hex << c.rop;
        EXPECT_EQ(dst.px(3, 3), d) << std::hex << c.rop;
        SelectObject(dst.dc(), GetStockObject(WHITE_BRUSH));
        DeleteObject(brush);
    }
}

TEST(BitBlt, MonochromeAndColourConvert) {
    // Monochrome to colour: 0 bits become the text colour, 1 bits the back colour.
    const BYTE rows[2] = {0x80, 0};  // pixel 0 white, 1 black
    // The highest bit is the leftmost pixel, so 0x80 sets pixel 0 and clears pixel 1. The second
    // byte pads the row to the 16 bits that CreateBitmap expects.
    HBITMAP mono = CreateBitmap(2, 1, 1, 1, rows);
    HDC mdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mdc, mono);
    TestSurface dst(4, 1);
    SetTextColor(dst.dc(), RGB(255, 0, 0));
    SetBkColor(dst.dc(), RGB(0, 0, 255));
    BitBlt(dst.dc(), 0, 0, 2, 1, mdc, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.px(0, 0), kBlue);
    EXPECT_EQ(dst.px(1, 0), kRed);

    // Colour to monochrome: the source's back colour becomes white, the rest black.
    dst.fill(kRed);
    SetBkColor(dst.dc(), RGB(255, 0, 0));
    SetPixel(dst.dc(), 2, 0, RGB(1, 2, 3));
    // Reading starts at column 1: that pixel has the back colour red and turns white, while column
    // 2, just set to another colour, turns black.
    BitBlt(mdc, 0, 0, 2, 1, dst.dc(), 1, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mdc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(mdc, 1, 0), RGB(0, 0, 0));
    SelectObject(mdc, old);
    DeleteDC(mdc);
    DeleteObject(mono);
}

// Source and target overlap by all but one column. Copying from left to right in place would
// spread pixel 0 over the whole row; each pixel must instead get its left neighbour's old value,
// so column 7 ends with 6.
TEST(BitBlt, OverlappingCopyOnOneContextReadsTheOldPixels) {
    TestSurface s(8, 1);
    for (int x = 0; x < 8; ++x) SetPixel(s.dc(), x, 0, RGB(x, 0, 0));
    BitBlt(s.dc(), 1, 0, 7, 1, s.dc(), 0, 0, SRCCOPY);
    for (int x = 1; x < 8; ++x) EXPECT_EQ(s.px(x, 0), static_cast<uint32_t>(x - 1) << 16);
}

// A copy reaching past the source's edges leaves those pixels alone, and
// the destination's clip holds.
TEST(BitBlt, PlainCopyKeepsToTheSourceAndTheClip) {
    TestSurface src(4, 4), dst(8, 8);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) SetPixel(src.dc(), x, y, RGB(x + 1, y + 1, 7));
    IntersectClipRect(dst.dc(), 0, 0, 6, 8);
    // Target 1, 1 corresponds to source -1, -1, so the source column is the target column less 2.
    // Target 2, 2 gets source 0, 0, which is 0x010107, while row 1 and column 1 have no source and
    // stay white.
    EXPECT_TRUE(BitBlt(dst.dc(), 1, 1, 6, 6, src.dc(), -1, -1, SRCCOPY));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int sx = x - 2, sy = y - 2;
            const bool copied = x >= 1 && x < 6 && y >= 1 && y < 7 && sx >= 0 && sx < 4 && sy >= 0 && sy < 4;
            const uint32_t expected = copied ? static_cast<uint32_t>((sx + 1) << 16 | (sy + 1) << 8 | 7) : 0xFFFFFF;
            EXPECT_EQ(dst.px(x, y), expected) << x << "," << y;
        }
    }
}

// Each source pixel becomes a block of 2 by 2. With the negative width the columns are filled from
// the right, so the red source column 0 ends up in target columns 3 and 2.
TEST(StretchBlt, ScalesByWholePixelsAndMirrors) {
    TestSurface src(2, 2);
    SetPixel(src.dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(src.dc(), 1, 0, RGB(0, 0, 255));
    TestSurface dst(4, 4);
    StretchBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(dst.px(0, 0), kRed);
    EXPECT_EQ(dst.px(1, 1), kRed);
    EXPECT_EQ(dst.px(2, 0), kBlue);
    EXPECT_EQ(dst.px(3, 1), kBlue);
    EXPECT_EQ(dst.px(0, 2), kWhite);
    StretchBlt(dst.dc(), 4, 0, -4, 4, src.dc(), 0, 0, 2, 2, SRCCOPY);  // mirrored: columns 3 down to 0
    EXPECT_EQ(dst.px(0, 0), kBlue);
    EXPECT_EQ(dst.px(3, 0), kRed);
}

// The caller's memory and the context must show the same picture at any moment: a pixel set
// through GDI is read from the bits, and bytes written to the bits are read through GDI.
TEST(Dib, SectionsOfOtherDepthsKeepTheirBitsInStep) {
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = 2;  // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bm, nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    SetPixel(dc, 0, 0, RGB(10, 20, 30));  // top row = last row in memory
    const BYTE* b = static_cast<const BYTE*>(bits);
    const int stride = 12;  // 9 bytes padded to 4
    // The bytes of a 24-bit pixel are stored as blue, green, red, so RGB(10, 20, 30) reads back as
    // 30, 20, 10.
    EXPECT_EQ(b[stride + 0], 30);
    EXPECT_EQ(b[stride + 1], 20);
    EXPECT_EQ(b[stride + 2], 10);
    BYTE* w = static_cast<BYTE*>(bits);
    w[0] = 255, w[1] = 0, w[2] = 0;  // bottom-left blue, written by the caller
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 255));
    BITMAP info_out{};
    EXPECT_EQ(GetObjectW(bm, sizeof(info_out), &info_out), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(info_out.bmWidth, 3);
    EXPECT_EQ(info_out.bmBitsPixel, 24);
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);

    info.bmiHeader.biBitCount = 7;
    // The pointer still holds the deleted section's address here, so the refusal has to reset it
    // to null.
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
}

TEST(Dib, StretchDIBitsReadsPaletteImagesBottomUp) {
    // BITMAPINFO declares room for one colour, but a 1-bit image needs two. This struct puts both
    // directly behind the header, where the palette is looked for.
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colours[2];
    } info{};
    info.h.biSize = sizeof(BITMAPINFOHEADER);
    info.h.biWidth = 2;
    info.h.biHeight = 2;
    info.h.biPlanes = 1;
    info.h.biBitCount = 1;
    info.colours[0] = RGBQUAD{0, 0, 255, 0};              // red
    info.colours[1] = RGBQUAD{255, 0, 0, 0};              // blue
    const BYTE bits[8] = {0x40, 0, 0, 0, 0x80, 0, 0, 0};  // bottom row: 0 1, top row: 1 0
    TestSurface s(4, 4);
    EXPECT_EQ(StretchDIBits(s.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                            SRCCOPY),
              2);
    EXPECT_EQ(s.px(0, 0), kBlue);
    EXPECT_EQ(s.px(1, 0), kRed);
    EXPECT_EQ(s.px(0, 1), kRed);
    EXPECT_EQ(s.px(1, 1), kBlue);
    s.fill(kWhite);
    // The result is the number of scan lines, 2. With the image's top left corner at 1, 1, the
    // blue pixel of its bottom row falls on 2, 2.
    EXPECT_EQ(
        SetDIBitsToDevice(s.dc(), 1, 1, 2, 2, 0, 0, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS),
        2);
    EXPECT_EQ(s.px(1, 1), kBlue);
    EXPECT_EQ(s.px(2, 2), kBlue);
    EXPECT_EQ(s.px(0, 0), kWhite);
    info.h.biSize = 12;  // too short to be a header: refused, nothing drawn
    EXPECT_EQ(
        SetDIBitsToDevice(s.dc(), 1, 1, 2, 2, 0, 0, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS),
        0);
    EXPECT_EQ(StretchDIBits(s.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                            SRCCOPY),
              0);
    EXPECT_EQ(s.px(0, 0), kWhite);
}

TEST(Bitmaps, CompatibleBitmapFollowsTheContext) {
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP mono = CreateCompatibleBitmap(mem, 4, 4);  // a fresh memory context holds a monochrome bitmap
    BITMAP b{};
    GetObjectW(mono, sizeof(b), &b);
    EXPECT_EQ(b.bmBitsPixel, 1);
    TestSurface s(2, 2);
    HBITMAP colour = CreateCompatibleBitmap(s.dc(), 4, 4);
    GetObjectW(colour, sizeof(b), &b);
    EXPECT_EQ(b.bmBitsPixel, 32);
    HGDIOBJ old = SelectObject(mem, colour);
    // The bitmap is still selected into mem, so the second context must refuse it and return null.
    EXPECT_EQ(SelectObject(s.dc(), colour), nullptr) << "one context at a time";
    SelectObject(mem, old);
    // Ten thousand million pixels exceed a 32-bit count and, even at one bit each, take over a
    // gigabyte; the call must fail cleanly with null.
    EXPECT_EQ(CreateCompatibleBitmap(mem, 100000, 100000), nullptr);
    DeleteObject(mono);
    DeleteObject(colour);
    DeleteDC(mem);
}

}  // namespace
