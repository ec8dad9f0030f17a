/*
 * Checks that the left bearing, ink width and right bearing of a glyph add up to its advance, for
 * upright and italic type. The right bearing goes negative when ink leans past the advance.
 */
#include "platform/windows/glyph_bearings.h"

#include <gtest/gtest.h>

#include "wince/api/gdi.h"

namespace {

HFONT Font(int height, bool italic) {
    LOGFONTW lf = {};
    // A negative height asks for the character height without internal leading, as GDI defines it.
    lf.lfHeight = -height;
    lf.lfItalic = italic;
    const char16_t face[] = u"Times New Roman";
    for (int i = 0; face[i]; i++) lf.lfFaceName[i] = face[i];
    return CreateFontIndirectW(&lf);
}

}  // namespace

TEST(GlyphBearings, InkEdgesAgainstTheAdvance) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT upright = Font(40, false), italic = Font(40, true);
    HGDIOBJ old = SelectObject(dc, upright);
    GlyphBearing b[3];
    ASSERT_EQ(MeasureGlyphBearings(dc, ' ', '!', b), 1);
    SIZE space;
    GetTextExtentPoint32W(dc, u" ", 1, &space);
    // A space has no ink, yet it reports an ink width of 1, and the right bearing gives up that
    // unit to keep the sum.
    EXPECT_EQ(b[0].left, 0);
    EXPECT_EQ(b[0].black, 1);
    EXPECT_EQ(b[0].right, space.cx - 1);
    // "!" is a narrow mark in the middle of its cell.
    EXPECT_GT(b[1].left, 0);
    EXPECT_GT(b[1].right, 0);
    SIZE bang;
    GetTextExtentPoint32W(dc, u"!", 1, &bang);
    EXPECT_EQ(b[1].left + b[1].black + b[1].right, bang.cx);

    // An italic f leans beyond its advance.
    SelectObject(dc, italic);
    GlyphBearing f;
    MeasureGlyphBearings(dc, 'f', 'f', &f);
    EXPECT_LT(f.right, 0);
    SIZE fw;
    GetTextExtentPoint32W(dc, u"f", 1, &fw);
    EXPECT_EQ(f.left + f.black + f.right, fw.cx);
    // A font must not be deleted while it is selected, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(upright);
    DeleteObject(italic);
    DeleteDC(dc);
}
