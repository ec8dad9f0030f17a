/*
 * Loads icons and a bitmap by resource number or from a hand-made mask, draws or selects them, and
 * checks single pixels and sizes. The icon tests draw on a surface filled with red, so an
 * untouched pixel tells itself apart from one the icon painted. The bitmap test first writes its
 * own PNG into the program's image folder, loads it by number and removes it again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "surface_fixture.h"
#include "wince/common/png_write.h"
#include "wince/kernel/device_path.h"

namespace {

TEST(Icons, ProgramIconsLoadByNumberAndDrawThroughTheirMask) {
    HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(904));
    ASSERT_NE(icon, nullptr);
    TestSurface s(40, 40);
    s.fill(kRed);
    EXPECT_TRUE(DrawIcon(s.dc(), 4, 4, icon));
    EXPECT_EQ(s.px(4, 4), kRed);             // transparent corner of the icon
    EXPECT_EQ(s.px(4 + 10, 4 + 6), kWhite);  // the page
    EXPECT_EQ(s.px(4 + 6, 4 + 2), 0x282828u);
    EXPECT_EQ(s.px(36, 36), kRed);  // nothing beyond its 32 x 32
    s.fill(kRed);
    // Scaled to 16 x 16 the icon ends before (20, 20). At its natural 32 x 32 it would reach that
    // pixel, so the next check tells the two apart.
    DrawIconEx(s.dc(), 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(s.px(20, 20), kRed);

    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bm{};
    GetObjectW(info.hbmMask, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidth, 32);
    // GetIconInfo hands out bitmaps that belong to the caller, separate from the icon itself.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
}

TEST(Icons, MonochromeIconFromADoubleHeightMask) {
    // 8 x 16: upper half mask (left half transparent), lower half image (all white).
    BYTE bits[32] = {};
    // CreateBitmap rows are padded to 2 bytes, so row y starts at y * 2 and the second byte is
    // unused. 0xF0 sets the left four pixels.
    for (int y = 0; y < 8; ++y) bits[y * 2] = 0xF0;
    for (int y = 8; y < 16; ++y) bits[y * 2] = 0xFF;
    HBITMAP mask = CreateBitmap(8, 16, 1, 1, bits);
    // With no colour bitmap, the mask holds both halves, and the icon is 8 x 8, not 8 x 16.
    ICONINFO info{TRUE, 0, 0, mask, nullptr};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    ASSERT_NE(icon, nullptr);
    TestSurface s(8, 8);
    s.fill(kRed);
    DrawIcon(s.dc(), 0, 0, icon);
    // Red 0xFF0000 kept by mask bit 1, then XOR 0xFFFFFF, gives 0x00FFFF. At (7, 0) mask bit 0
    // clears to black first, so the XOR gives white.
    EXPECT_EQ(s.px(0, 0), 0x00FFFFu);  // screen XOR white where transparent: inverted
    EXPECT_EQ(s.px(7, 0), kWhite);
    DestroyIcon(icon);
}

TEST(Bitmaps, LoadedByNumberFromTheProgramImages) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(wince::ProgramHostFolder()) / "images" / "bitmaps";
    fs::create_directories(dir);
    uint32_t pixels[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0, 0xFFFFFF, 0x808080};
    wince::Framebuffer fb{3, 2, 3, pixels};
    ASSERT_TRUE(wince::WritePng(fb, (dir / "65001.png").c_str()));
    HBITMAP bm = LoadBitmapW(nullptr, MAKEINTRESOURCEW(65001));
    // Removed before the assertion, so a failed load leaves no file behind.
    fs::remove(dir / "65001.png");
    ASSERT_NE(bm, nullptr);
    BITMAP info{};
    GetObjectW(bm, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bm);
    // Pixel (2, 0) is entry 2 of the array and (2, 1) is entry 1 * 3 + 2 = 5, so both colour order
    // and row order are checked.
    EXPECT_EQ(GetPixel(mem, 2, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(mem, 2, 1), RGB(128, 128, 128));
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bm);
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(65002)), nullptr);
    EXPECT_EQ(LoadBitmapW(nullptr, u"../icons/900"), nullptr);  // names stay inside the folder
}

}  // namespace
