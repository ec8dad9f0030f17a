/*
 * Checks font selection, text measurement and text drawing through the GDI calls, partly by
 * numbers and partly by pixels. A test makes a font, selects it into the surface's device context
 * and then measures or draws, since those calls work with whatever font is selected at that
 * moment. Drawing tests read the result back as the bounds of the inked area or as single pixel
 * colours. The expected figures depend on the Liberation and DejaVu faces being installed. Tests
 * share no state, and fonts are taken out of the context before they are deleted.
 */
#include <gtest/gtest.h>

#include <string>

#include "surface_fixture.h"

namespace {

// The sign of height matters: negative gives the em height, positive the height of the whole cell.
// Escapement is in tenths of a degree, and a width of 0 keeps the natural proportions of the face.
// The loop copies no terminator, the zeroed structure supplies it, so face must be shorter than
// LF_FACESIZE. The caller has to delete the font.
HFONT make_font(const char16_t* face, int height, int weight = FW_NORMAL, int escapement = 0, int width = 0) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfWeight = weight;
    lf.lfEscapement = lf.lfOrientation = escapement;
    for (int i = 0; face[i]; ++i) lf.lfFaceName[i] = face[i];
    return CreateFontIndirectW(&lf);
}

// Returns the name of the face really in use, which differs from the requested one where the font
// mapper substitutes another.
std::u16string face_used(HDC dc) {
    WCHAR face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    return face;
}

TEST(Fonts, DeviceFaceNamesMapToInstalledFaces) {
    struct Case {
        const char16_t* asked;
        const char16_t* used;
    };
    const Case cases[] = {{u"Arial", u"Liberation Sans"},       {u"Times New Roman", u"Liberation Serif"},
                          {u"Courier New", u"Liberation Mono"}, {u"Tahoma", u"DejaVu Sans"},
                          {u"MS Sans Serif", u"DejaVu Sans"},   {u"Liberation Serif", u"Liberation Serif"}};
    TestSurface s(4, 4);
    for (const Case& c : cases) {
        HFONT f = make_font(c.asked, -13);
        HGDIOBJ old = SelectObject(s.dc(), f);
        EXPECT_EQ(face_used(s.dc()), c.used);
        // The earlier font goes back in first, because a GDI object must not be deleted while it
        // is selected.
        SelectObject(s.dc(), old);
        DeleteObject(f);
    }
}

TEST(Fonts, MetricsComeFromTheFontFile) {
    TestSurface s(4, 4);
    HFONT f = make_font(u"Arial", -20);
    SelectObject(s.dc(), f);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(s.dc(), &tm));
    // Liberation Sans: 2048 units an em, Windows ascent 1854, descent 434.
    EXPECT_EQ(tm.tmAscent, 18);
    // At an em of 20 pixels the ascent is 1854 * 20 / 2048 = 18.1, so 18, and the descent 434 * 20
    // / 2048 = 4.2, so 4. The cell is their sum, 22, and the internal leading is its excess over
    // the em, 22 - 20 = 2.
    EXPECT_EQ(tm.tmDescent, 4);
    EXPECT_EQ(tm.tmHeight, 22);
    EXPECT_EQ(tm.tmInternalLeading, 2);
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_SWISS);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
    EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);

    // A positive height asks for the cell: the same font.
    HFONT cell = make_font(u"Arial", 22);
    // A cell of 22 leads back to an em of 22 * 2048 / (1854 + 434) = 19.7, which rounds to the 20
    // used above.
    SelectObject(s.dc(), cell);
    TEXTMETRICW tm2{};
    GetTextMetricsW(s.dc(), &tm2);
    EXPECT_EQ(tm2.tmHeight, 22);
    SelectObject(s.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
    DeleteObject(cell);
}

TEST(Fonts, ExtentsAreSumsOfCharacterWidths) {
    TestSurface s(4, 4);
    HFONT f = make_font(u"Times New Roman", -16);
    SelectObject(s.dc(), f);
    const char16_t text[] = u"Quillwerk";
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32W(s.dc(), text, 9, &size));
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        INT w = 0;
        GetCharWidth32W(s.dc(), text[i], text[i], &w);
        ABC abc{};
        GetCharABCWidthsW(s.dc(), text[i], text[i], &abc);
        // The A and C bearings are signed and can be negative, while B is unsigned; the cast keeps
        // the sum signed.
        EXPECT_EQ(abc.abcA + static_cast<int>(abc.abcB) + abc.abcC, w);
        sum += w;
    }
    EXPECT_EQ(size.cx, sum);
    TEXTMETRICW tm{};
    GetTextMetricsW(s.dc(), &tm);
    EXPECT_EQ(size.cy, tm.tmHeight);

    INT fit = 0, dx[9] = {};
    // dx is still zero here, so the limit is simply 1000 and all nine characters fit. The call
    // fills dx with running widths: dx[2] covers the first three characters.
    GetTextExtentExPointW(s.dc(), text, 9, dx[2] + 1000, &fit, dx, &size);
    EXPECT_EQ(fit, 9);
    // A limit of exactly dx[2] still admits the third character, so the limit is inclusive. size
    // receives the extent of the whole string, not of the part that fits.
    GetTextExtentExPointW(s.dc(), text, 9, dx[2], &fit, nullptr, &size);
    EXPECT_EQ(fit, 3);
    EXPECT_EQ(dx[8], size.cx);

    // The same text measures the same again, and a font twice the size about twice as wide.
    SIZE again{};
    GetTextExtentPoint32W(s.dc(), text, 9, &again);
    EXPECT_EQ(again.cx, size.cx);
    HFONT big = make_font(u"Times New Roman", -32);
    SelectObject(s.dc(), big);
    GetTextExtentPoint32W(s.dc(), text, 9, &again);
    // Widths are rounded to whole pixels at each size, so twice the height does not give exactly
    // twice the sum. The tolerance amounts to one pixel per character.
    EXPECT_NEAR(again.cx, 2 * size.cx, 9);

    // A width asks for horizontal scaling.
    HFONT wide = make_font(u"Times New Roman", -16, FW_NORMAL, 0, 16);
    SelectObject(s.dc(), wide);
    GetTextExtentPoint32W(s.dc(), text, 9, &again);
    EXPECT_GT(again.cx, size.cx * 3 / 2);
    SelectObject(s.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
    DeleteObject(big);
    DeleteObject(wide);
}

TEST(Fonts, FixedPitchAndBold) {
    TestSurface s(4, 4);
    HFONT mono = make_font(u"Courier New", -14);
    SelectObject(s.dc(), mono);
    INT w[3];
    GetCharWidth32W(s.dc(), 'i', 'i', &w[0]);
    GetCharWidth32W(s.dc(), 'W', 'W', &w[1]);
    EXPECT_EQ(w[0], w[1]);
    TEXTMETRICW tm{};
    GetTextMetricsW(s.dc(), &tm);
    // The flag is named the wrong way round in the Windows API: the bit is set for variable pitch,
    // so a fixed pitch font has it clear.
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    HFONT bold = make_font(u"Arial", -40, FW_BOLD), normal = make_font(u"Arial", -40);
    SIZE a{}, b{};
    SelectObject(s.dc(), normal);
    GetTextExtentPoint32W(s.dc(), u"Bold text", 9, &a);
    SelectObject(s.dc(), bold);
    GetTextExtentPoint32W(s.dc(), u"Bold text", 9, &b);
    EXPECT_GT(b.cx, a.cx);
    SelectObject(s.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(mono);
    DeleteObject(bold);
    DeleteObject(normal);
}

TEST(Fonts, FamiliesIncludeInstalledAndDeviceNames) {
    TestSurface s(4, 4);
    std::vector<std::u16string> names;
    // The callback captures nothing, so that it converts to the plain function pointer the call
    // takes. The list reaches it through the LPARAM instead.
    EnumFontFamiliesW(
        s.dc(), nullptr,
        [](const LOGFONTW* lf, const TEXTMETRICW*, DWORD type, LPARAM user) -> int {
            reinterpret_cast<std::vector<std::u16string>*>(user)->push_back(lf->lfFaceName);
            EXPECT_EQ(type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
            return 1;
        },
        reinterpret_cast<LPARAM>(&names));
    auto has = [&](const char16_t* n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    EXPECT_TRUE(has(u"Liberation Sans"));
    EXPECT_TRUE(has(u"Arial"));
    EXPECT_TRUE(has(u"Times New Roman"));
    int calls = 0;
    // The call returns the last callback result, so stopping at the first family gives 0.
    EXPECT_EQ(EnumFontFamiliesW(
                  s.dc(), nullptr,
                  [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM user) -> int {
                      ++*reinterpret_cast<int*>(user);
                      return 0;
                  },
                  reinterpret_cast<LPARAM>(&calls)),
              0);
    EXPECT_EQ(calls, 1);  // a callback result of 0 stops the walk
}

TEST(Text, DrawsInsideItsCellAtTheTopLeft) {
    TestSurface s(200, 60);
    HFONT f = make_font(u"Arial", -20);
    SelectObject(s.dc(), f);
    SetBkMode(s.dc(), TRANSPARENT);
    ExtTextOutW(s.dc(), 10, 10, 0, nullptr, u"Hello", 5, nullptr);
    SIZE size{};
    GetTextExtentPoint32W(s.dc(), u"Hello", 5, &size);
    // The right and bottom of the box lie one past the last inked pixel, as in other GDI
    // rectangles.
    RECT ink = s.ink_box(kWhite);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.left, 13);
    EXPECT_LE(ink.right, 10 + size.cx + 1);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.top, 14);  // the tall H starts near the top of the cell
    EXPECT_LE(ink.bottom, 10 + size.cy);
    EXPECT_GT(s.count(0), 20);  // solid black stems

    // Baseline alignment: the same text drawn at its baseline sits ascent higher.
    s.fill(kWhite);
    SetTextAlign(s.dc(), TA_BASELINE);
    TEXTMETRICW tm{};
    GetTextMetricsW(s.dc(), &tm);
    // y now names the baseline, so 10 plus the ascent puts the top of the cell back at 10 and the
    // ink must land where it did before.
    ExtTextOutW(s.dc(), 10, 10 + tm.tmAscent, 0, nullptr, u"Hello", 5, nullptr);
    RECT ink2 = s.ink_box(kWhite);
    EXPECT_EQ(ink2.top, ink.top);
    EXPECT_EQ(ink2.left, ink.left);
    SelectObject(s.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}

TEST(Text, OpaqueBackgroundClippingAndAdvances) {
    TestSurface s(200, 60);
    HFONT f = make_font(u"Arial", -20);
    SelectObject(s.dc(), f);
    // A COLORREF keeps blue in its high byte, so this value is 0xFF0000, while px reports the same
    // blue as 0x0000FF.
    SetBkColor(s.dc(), RGB(0, 0, 255));
    SIZE size{};
    GetTextExtentPoint32W(s.dc(), u"Hi", 2, &size);
    ExtTextOutW(s.dc(), 5, 5, 0, nullptr, u"Hi", 2, nullptr);  // opaque mode fills the cell
    EXPECT_EQ(s.px(5, 5), 0x0000FFu);
    EXPECT_EQ(s.px(5 + size.cx - 1, 5 + size.cy - 1), 0x0000FFu);
    // The filled cell is half open: column 5 + cx is the first one outside it.
    EXPECT_EQ(s.px(5 + size.cx, 5), kWhite);

    s.fill(kWhite);
    RECT clip{0, 0, 100, 15};
    // ETO_OPAQUE fills the whole rectangle, well past the two letters, and ETO_CLIPPED cuts the
    // glyphs at row 15, although their cell would run from row 5 to row 27.
    ExtTextOutW(s.dc(), 5, 5, ETO_CLIPPED | ETO_OPAQUE, &clip, u"Hi", 2, nullptr);
    RECT ink = s.ink_box(kWhite);
    EXPECT_EQ(ink.right, 100);
    EXPECT_EQ(ink.bottom, 15);

    s.fill(kWhite);
    SetBkMode(s.dc(), TRANSPARENT);
    const INT dx[3] = {60, 60, 60};
    // The given advances replace the natural widths, so the three glyphs start at 0, 60 and 120.
    // Ink is looked for in a band of 8 columns at each start.
    ExtTextOutW(s.dc(), 0, 5, 0, nullptr, u"lll", 3, dx);
    int columns_with_ink = 0;
    for (int x : {0, 60, 120}) {
        bool ink_here = false;
        for (int y = 0; y < 60 && !ink_here; ++y)
            for (int xx = x; xx < x + 8; ++xx) ink_here = ink_here || s.px(xx, y) != kWhite;
        columns_with_ink += ink_here;
    }
    EXPECT_EQ(columns_with_ink, 3);
    EXPECT_EQ(s.ink_box(kWhite).right < 130, true);
    SelectObject(s.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}

TEST(Text, QuarterTurnsRunUpDownAndBack) {
    struct Case {
        int escapement;
        int dx, dy;
    };  // where the text runs from its origin
    // Escapement turns counterclockwise and y grows downwards, so a quarter turn of 900 runs up
    // the surface, hence a dy of -1.
    const Case cases[] = {{900, 0, -1}, {1800, -1, 0}, {2700, 0, 1}};
    for (const Case& c : cases) {
        TestSurface s(200, 200);
        HFONT f = make_font(u"Arial", -16, FW_NORMAL, c.escapement);
        SelectObject(s.dc(), f);
        SetBkMode(s.dc(), TRANSPARENT);
        SetTextAlign(s.dc(), TA_BASELINE);
        ExtTextOutW(s.dc(), 100, 100, 0, nullptr, u"Rotated text", 12, nullptr);
        RECT ink = s.ink_box(kWhite);
        int w = ink.right - ink.left, h = ink.bottom - ink.top;
        if (c.dx == 0) {
            EXPECT_GT(h, 3 * w) << c.escapement;
        } else {
            EXPECT_GT(w, 3 * h) << c.escapement;
        }
        // The origin is at 100; the limits of 101 and 99 leave one pixel for glyph edges that
        // reach across it.
        if (c.dy < 0) {
            EXPECT_LE(ink.bottom, 101);
        }
        if (c.dy > 0) {
            EXPECT_GE(ink.top, 99);
        }
        if (c.dx < 0) {
            EXPECT_LE(ink.right, 101);
        }
        SelectObject(s.dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(f);
    }
}

TEST(Text, BadArgumentsFailCleanly) {
    TestSurface s(4, 4);
    EXPECT_FALSE(ExtTextOutW(s.dc(), 0, 0, 0, nullptr, nullptr, 3, nullptr));
    EXPECT_FALSE(GetTextExtentPoint32W(s.dc(), u"x", -1, nullptr));
    EXPECT_FALSE(GetTextMetricsW(nullptr, nullptr));
    INT w;
    EXPECT_FALSE(GetCharWidth32W(s.dc(), 'z', 'a', &w));
    LOGFONTW lf{};
    for (int i = 0; i < LF_FACESIZE; ++i) lf.lfFaceName[i] = u'A';  // a full name field without its end
    lf.lfHeight = -12;
    // Reading the name has to stop at LF_FACESIZE by itself. An unknown name is no error: a
    // substitute face is used and metrics are still available.
    HFONT f = CreateFontIndirectW(&lf);
    SelectObject(s.dc(), f);
    TEXTMETRICW tm{};
    EXPECT_TRUE(GetTextMetricsW(s.dc(), &tm));
    SelectObject(s.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}

}  // namespace
