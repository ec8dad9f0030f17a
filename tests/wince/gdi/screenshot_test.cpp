// A test screen with text in several fonts, sizes and turns, shapes and
// bitmaps, saved where a person can look at it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "surface_fixture.h"
#include "tests/support/device/reference_image.h"
#include "wince/common/png_write.h"

namespace {

constexpr ImageTolerance kTextTolerance{48, 0.01};

// The caller owns the returned font. A negative height asks for the character height without
// internal leading, and escapement counts tenths of a degree, so 900 is a quarter turn
// anticlockwise. The face name must be shorter than LF_FACESIZE; its end marker comes from the
// zeroed structure.
HFONT font(const char16_t* face, int height, int weight = FW_NORMAL, bool italic = false, int escapement = 0) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    // Both get the same angle so that the letters turn together with the baseline.
    lf.lfEscapement = lf.lfOrientation = escapement;
    for (int i = 0; face[i]; ++i) lf.lfFaceName[i] = face[i];
    return CreateFontIndirectW(&lf);
}

// Takes over the font and deletes it, so callers can pass the result of font() directly but must
// not use that handle again.
void text(HDC dc, HFONT f, int x, int y, const std::u16string& s) {
    HGDIOBJ old = SelectObject(dc, f);
    ExtTextOutW(dc, x, y, 0, nullptr, s.c_str(), static_cast<UINT>(s.size()), nullptr);
    // The font has to leave the context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(f);
}

TEST(Screenshot, TestScreenLooksRight) {
    TestSurface s(640, 480);
    HDC dc = s.dc();
    // Text leaves the white surface visible around its letters until OPAQUE is set for the last
    // line.
    SetBkMode(dc, TRANSPARENT);
    text(dc, font(u"Arial", -28, FW_BOLD), 20, 10, u"Quillwerk device drawing");
    text(dc, font(u"Times New Roman", -20), 20, 50, u"Times New Roman 20: The quick brown fox jumps.");
    text(dc, font(u"Times New Roman", -20, FW_NORMAL, true), 20, 76,
         u"Italic: \u00c4rger \u00fcber \u00df und \u20ac 12,50");
    text(dc, font(u"Courier New", -16), 20, 102, u"Courier New 16: int main() { return 0; }");
    text(dc, font(u"Tahoma", -11), 20, 126, u"Tahoma 11: small user-interface text");
    text(dc, font(u"Symbol", -18), 20, 146, u"abgdp \u00b7 \u00a5 \u00b3");
    SetTextColor(dc, RGB(0, 0, 160));
    // Turned text starts at the given point and runs from there: upwards from y = 440 here, then
    // downwards from y = 60 and leftwards from x = 580.
    text(dc, font(u"Arial", -16, FW_NORMAL, false, 900), 585, 440, u"Up: 90 degrees");
    text(dc, font(u"Arial", -16, FW_NORMAL, false, 2700), 625, 60, u"Down: 270 degrees");
    text(dc, font(u"Arial", -16, FW_NORMAL, false, 1800), 580, 470, u"Upside down: 180");
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(255, 255, 160));
    text(dc, font(u"Arial", -14), 20, 176, u"Opaque background");

    // Shapes.
    HBRUSH red = CreateSolidBrush(RGB(220, 40, 40));
    HPEN blue = CreatePen(PS_SOLID, 3, RGB(30, 60, 200));
    HPEN dashed = CreatePen(PS_DASH, 1, RGB(0, 120, 0));
    SelectObject(dc, red);
    // Drawn before a pen is selected, so its outline comes from the context's initial black pen.
    Rectangle(dc, 20, 210, 120, 290);
    SelectObject(dc, blue);
    Ellipse(dc, 140, 210, 260, 290);
    RoundRect(dc, 280, 210, 380, 290, 24, 24);
    SelectObject(dc, dashed);
    // With no brush the star is drawn as an outline alone.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    POINT star[] = {{450, 205}, {470, 290}, {400, 235}, {500, 235}, {430, 290}};
    SetPolyFillMode(dc, WINDING);
    Polygon(dc, star, 5);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    // The start points are 12 apart and the end points 20 apart, so the lines fan out: the first
    // is vertical at x = 20, the last runs from x = 128 to x = 200.
    for (int i = 0; i < 10; ++i) {
        MoveToEx(dc, 20 + i * 12, 300, nullptr);
        LineTo(dc, 20 + i * 20, 360);
    }
    // Pattern brush and hatches.
    const BYTE checker[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, checker);
    HBRUSH pat = CreatePatternBrush(pattern);
    // A monochrome pattern has no colours of its own: 0 bits take the text colour and 1 bits the
    // background colour, so both are set before the fill.
    SetTextColor(dc, RGB(0, 0, 128));
    SetBkColor(dc, RGB(200, 200, 255));
    RECT r{240, 300, 340, 360};
    FillRect(dc, &r, pat);
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(120, 0, 120));
    // In OPAQUE mode the gaps between the hatch lines take the background colour, so it returns to
    // white first.
    SetBkColor(dc, RGB(255, 255, 255));
    RECT r2{350, 300, 450, 360};
    FillRect(dc, &r2, hatch);
    // A bitmap: a colour gradient copied, stretched and inverted.
    HDC mem = CreateCompatibleDC(dc);
    // Made compatible with dc and not with mem, because a new memory context holds a monochrome
    // bitmap and would give another one.
    HBITMAP bm = CreateCompatibleBitmap(dc, 32, 32);
    HGDIOBJ old = SelectObject(mem, bm);
    // Red grows to the right and green downwards, in steps of 8; the largest value, 31 * 8 = 248,
    // still fits a byte.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) SetPixel(mem, x, y, RGB(x * 8, y * 8, 128));
    BitBlt(dc, 20, 380, 32, 32, mem, 0, 0, SRCCOPY);
    StretchBlt(dc, 70, 380, 64, 64, mem, 0, 0, 32, 32, SRCCOPY);
    // Each colour is complemented, so the corner RGB(0, 0, 128) arrives as RGB(255, 255, 127).
    BitBlt(dc, 150, 380, 32, 32, mem, 0, 0, NOTSRCCOPY);
    SelectObject(mem, old);
    RECT focus{200, 380, 300, 420};
    DrawFocusRect(dc, &focus);
    RECT inv{320, 380, 420, 420};
    InvertRect(dc, &inv);

    const char* out = std::getenv("QWK_TEST_OUTPUT");
    // The picture goes to the folder named by the environment variable, or to the temporary folder
    // when it is not set.
    std::filesystem::path dir = out ? out : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(dir);
    HBITMAP screen = s.bitmap();
    DIBSECTION ds{};
    // The full DIBSECTION size comes back only for a DIB section. Its bmBits then points at the
    // live pixels, so the picture is written without another copy.
    ASSERT_EQ(GetObjectW(screen, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    wince::Framebuffer fb{640, 480, 640, static_cast<uint32_t*>(ds.dsBm.bmBits)};
    const std::string shot = (dir / "gdi_test_screen.png").string();
    ASSERT_TRUE(wince::WritePng(fb, shot.c_str()));
    // Of 307200 pixels more than 20000 must be painted, a coarse check that does not depend on the
    // reference picture.
    EXPECT_GT(640 * 480 - s.count(0xFFFFFF), 20000);
    // Shapes, patterns and bitmaps below the text are the device's own
    // drawing and must match exactly; text may be rasterised a little
    // differently by another font library.
    EXPECT_EQ(CompareWithReference(shot, "gdi_test_screen", kTextTolerance, RECT{0, 200, 560, 480}), "");

    DeleteObject(bm);
    DeleteDC(mem);
    // Stock objects take the place of the test's own brushes and pens before these are deleted.
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(red), static_cast<HGDIOBJ>(blue), static_cast<HGDIOBJ>(dashed),
                      static_cast<HGDIOBJ>(pattern), static_cast<HGDIOBJ>(pat), static_cast<HGDIOBJ>(hatch)})
        DeleteObject(o);
}

}  // namespace
