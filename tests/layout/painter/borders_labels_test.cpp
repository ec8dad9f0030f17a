// Borders, list labels and text runs drawn on a small surface, pixel by pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/formats/borders.h"
#include "document/formats/numbering.h"
#include "document/formats/palette.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/numbering/number_text.h"
#include "layout/formatter/font_cache.h"
#include "layout/painter/border_drawing.h"
#include "layout/painter/list_labels.h"
#include "layout/painter/text_runs.h"
#include "platform/drawing/pens_brushes.h"
#include "tests/platform/drawing/drawing_fixture.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"

namespace {

// Only pure black counts, so a blended or tinted pixel is taken as no line.
bool Black(const DrawingSurface& s, int x, int y) { return s.px(x, y) == 0x000000; }

TEST(Borders, ADoubleBorderDrawsItsOuterLineOnTheEdgeAndItsInnerLineInside) {
    // One unit is one pixel.
    DrawingSurface surface(100, 140, 1200, 1200);
    const Border border = {kBorderDouble, 0, 10, 20, 15, 0};
    EXPECT_EQ(BorderWidth(&border), 45);
    DrawHorizontalBorder(surface.context(), 10, 90, 80, &border, nullptr, nullptr, CachedBrush(kBrushBlack), 0);
    for (int y = 0; y < 140; ++y) {
        const bool line = (y >= 65 && y < 80) || (y >= 35 && y < 45);
        EXPECT_EQ(Black(surface, 50, y), line) << "bottom border, row " << y;
    }
    // The rows of the bottom border must be wiped, or they would show up as wrong lines in the
    // check of the top border.
    surface.fill(0xFFFFFF);
    DrawHorizontalBorder(surface.context(), 10, 90, 80, &border, nullptr, nullptr, CachedBrush(kBrushBlack),
                         kBorderSideTop);
    for (int y = 0; y < 140; ++y) {
        const bool line = (y >= 80 && y < 95) || (y >= 115 && y < 125);
        EXPECT_EQ(Black(surface, 50, y), line) << "top border, row " << y;
    }
    const Border none = {};
    EXPECT_EQ(BorderWidth(&none), 0);
}

TEST(Borders, ADoubleSideBorderShortensTheInnerLineOfTheBorderItMeets) {
    DrawingSurface surface(100, 100, 1200, 1200);
    const Border top = {kBorderSingle, 0, 4, 0, 0, 0};
    const Border side = {kBorderDouble, 0, 3, 5, 2, 0};
    const Border bottom = {kBorderDouble, 0, 3, 5, 2, 0};
    // A bottom border between double side borders: its inner line starts
    // inside the left border's inner line.
    DrawHorizontalBorder(surface.context(), 10, 90, 60, &bottom, &side, &side, CachedBrush(kBrushBlack), 0);
    EXPECT_TRUE(Black(surface, 10, 59)) << "the outer line runs to the corner";
    EXPECT_FALSE(Black(surface, 10, 51)) << "the inner line does not";
    // The inner line spans x = 17 to 82: it starts at 10 + 2 + 5 = 17 and ends before 90 - 2 - 5 =
    // 83.
    EXPECT_TRUE(Black(surface, 17, 51));
    EXPECT_FALSE(Black(surface, 83, 51));
    surface.fill(0xFFFFFF);
    // With the start bit the side's outer line clears the whole top border.
    DrawVerticalBorder(surface.context(), 10, 20, 80, &side, &top, nullptr, CachedBrush(kBrushBlack),
                       kBorderShortenStart);
    EXPECT_FALSE(Black(surface, 9, 23));
    // The top border is 4 high, so the side line starts at 20 + 4 = 24 and row 23 stays white.
    EXPECT_TRUE(Black(surface, 9, 24));
}

TEST(ListLabels, NumbersAreWrittenInTheirStyleWithTheTextsAround) {
    struct Case {
        int16_t style;
        const char* before;
        const char* after;
        int number;
        const char* label;
    } cases[] = {
        {kNumberStyleDigitsDot, "(", "", 3, "(3."},
        {kNumberStyleDigits, "", ")", 12, "12)"},
        {kNumberStyleUpperLetters, "", ".", 28, "BB."},
        {kNumberStyleLowerLetters, "", ".", 28, "bb."},
        {kNumberStyleUpperRoman, "", "", 14, "XIV"},
        {kNumberStyleLowerRoman, "[", "]", 1999, "[mcmxcix]"},
        {9, "<", ">", 5, "<>"},
    };
    for (const Case& c : cases) {
        NumberingFormat format = {};
        format.numberStyle = c.style;
        std::strcpy(format.prefix, c.before);
        std::strcpy(format.suffix, c.after);
        char label[kListLabelSize];
        FormatListNumber(&format, c.number, label);
        EXPECT_STREQ(label, c.label) << c.style;
    }
    // Texts from a file without their terminator stay within their fields.
    NumberingFormat unterminated = {};
    // Filling the whole field leaves no terminator, so the copy has to stop at the field's end by
    // itself.
    std::memset(unterminated.prefix, 'p', sizeof unterminated.prefix);
    std::memset(unterminated.suffix, 's', sizeof unterminated.suffix);
    char label[kListLabelSize];
    FormatListNumber(&unterminated, 1, label);
    // The zeroed style writes "1.", so the label has 20 + 2 + 20 characters and needs room for 43
    // with its terminator.
    EXPECT_EQ(std::string(label), std::string(20, 'p') + "1." + std::string(20, 's'));
}

RECT InkOfDiamond(int pixels) {
    DrawingSurface surface(60, 60, 96, 1200);
    // The size is given in pixels and converted to logical units, so that odd and even pixel
    // widths can be asked for exactly.
    const int32_t side = DeviceLengthToLogicalX(surface.context(), pixels);
    DrawBulletShape(nullptr, surface.context(), 3, side, side, 100, 100, 500, 0);
    return surface.inkBox();
}

TEST(ListLabels, ADiamondBulletIsAnEvenNumberOfPixelsWide) {
    OpenProgramResources();
    if (GetBuiltinColorCount() == 0) LoadBuiltinPalette();
    const RECT five = InkOfDiamond(5), six = InkOfDiamond(6), seven = InkOfDiamond(7);
    EXPECT_EQ(five.right - five.left, six.right - six.left);
    EXPECT_EQ(five.bottom - five.top, six.bottom - six.top);
    // Odd sizes go up to the next even one: 5 is drawn like 6, and 7 larger than 6. Rounding down
    // would make 7 equal to 6 and fail here.
    EXPECT_GT(seven.right - seven.left, six.right - six.left);
}

TEST(TextRuns, AHyphenatedCkShowsKHyphenAndLeavesTheTextAsItWas) {
    OpenProgramResources();
    if (GetBuiltinColorCount() == 0) LoadBuiltinPalette();
    LayoutDocument d;
    // This is a copy of the record; the language is changed in it and interned as a format of its
    // own, so the plain Arial format stays as it was.
    CharFormat german = d.doc()->charFormats.records[d.CharFormatOf("Arial", 200)];
    german.language = 1;
    const int cf = InternCharFormat(d.doc(), &german, 0);
    const int format = d.ParaFormatWith([&](ParaFormat& f) { f.charFormat = static_cast<int16_t>(cf); });
    Paragraph* split = d.Add("Zucker", format);
    Paragraph* shown = d.Add("Zuk-", format);
    ASSERT_EQ(d.Layout(), 1);
    LineRecord& r = split->lines[0];
    // The row is cut by hand after "Zuc", between c and k, as a hyphenated row would be. With the
    // hyphen flag it must look like "Zuk-", the second paragraph, which serves as the reference.
    r.textLength = 3;
    r.flags = static_cast<uint16_t>((r.flags | kLineHyphen) & ~kLineLastRow);
    // The stored width still belongs to the whole word, so the row takes over the width of the
    // text it is to show.
    r.width = shown->lines[0].width;
    shown->lines[0].flags &= static_cast<uint16_t>(~kLineLastRow);
    DrawingSurface a(200, 60, 96, 1200), b(200, 60, 96, 1200);
    for (DrawingSurface* s : {&a, &b}) SetContextTextAlign(s->context(), kTextAtBaseline);
    // The two paragraphs stand at different heights. Putting each origin 100 units above its own
    // row brings both to the same place on their surfaces, which the pixel comparison needs.
    SetContextLogicalOrigin(a.context(), 900, r.textTop - 100, nullptr);
    SetContextLogicalOrigin(b.context(), 900, shown->lines[0].textTop - 100, nullptr);
    EXPECT_EQ(DrawTextRun(d.doc()->mainFlow, nullptr, 0, a.context(), split, 0, 0, 0, 0), 1);
    EXPECT_EQ(DrawTextRun(d.doc()->mainFlow, nullptr, 0, b.context(), shown, 0, 0, 0, 0), 1);
    EXPECT_EQ(std::string(split->text, split->length), "Zucker");
    // Two empty surfaces would also be equal, so some ink must be there before the comparison
    // means anything.
    EXPECT_GT(a.count(0x000000) + 0, 0);
    int differ = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) differ += a.px(x, y) != b.px(x, y);
    EXPECT_EQ(differ, 0);
    // The surfaces go before the document: the font cache must not keep their contexts.
    for (DrawingSurface* s : {&a, &b}) DetachFontCacheFromDC(s->context());
}

}  // namespace
