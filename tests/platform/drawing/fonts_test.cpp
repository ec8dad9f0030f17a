/*
 * Checks fonts from their creation for a layout device to their selection in a view of another
 * scale or rotation, along with their width tables and the application's font list. Heights are
 * given in logical units of 1200 per inch and become device pixels through the resolutions of the
 * context. The font list is shared by the whole application, so the test that fills it empties it
 * between its stages.
 */
#include "platform/drawing/fonts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/text/strings.h"
#include "document/formats/char_formats.h"
#include "drawing_fixture.h"
#include "platform/drawing/font_list.h"
#include "shell/app_record.h"

TEST(Fonts, RealisedInLogicalUnitsAt1200PerInch) {
    DrawingSurface s(64, 64, 96, 1200);
    FontSpec spec = TestFontSpec("Arial", 200);  // 12 points
    FontRecord* f = CreateFontRecord(s.context(), &spec);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->referenceContext, s.context());
    EXPECT_EQ(-f->logFont.lfHeight, 16);  // 200 * 96 / 1200 device pixels of character height
    // One pixel at 96 per inch covers 12.5 logical units, so the height read back may differ by
    // about that much.
    EXPECT_NEAR(f->normal.logicalHeight, 200, 1200 / 96);
    FontMetrics m;
    ASSERT_EQ(GetFontMetrics(s.context(), f, &m), 1);
    EXPECT_GT(m.height, m.ascent);
    // The ascent is smaller than the height, so the difference is negative and is kept wrapped to
    // 16 bits.
    EXPECT_EQ(m.ascentMinusHeight, static_cast<uint16_t>(m.ascent - m.height));
    EXPECT_EQ(m.reserved100, 100 << 8);
    EXPECT_EQ(m.charSetAndKind >> 8, 5);  // outline
    // The characters run without a gap up to code 255, which lets width tables be indexed by
    // character minus firstChar.
    EXPECT_EQ(m.firstChar + m.charCount, 256);
    FreeFontRecord(f);

    FontRecord* device = CreateDefaultFontRecord();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->normal.logicalHeight, 0);  // selected as it is
    ASSERT_EQ(SelectFontRecord(s.context(), device, 0), 1);
    EXPECT_EQ(device->normal.deviceHeight, 0);
    FreeFontRecord(device);
}

TEST(Fonts, HandlesAreRebuiltOncePerScaleAndRotation) {
    DrawingSurface layout(16, 16, 1200, 1200);
    FontSpec spec = TestFontSpec("Arial", 200);
    FontRecord* f = CreateFontRecord(layout.context(), &spec);
    ASSERT_NE(f, nullptr);
    DrawingSurface view(64, 64, 96, 1200);
    DrawingContext* c = view.context();
    ASSERT_EQ(SelectFontRecord(c, f, 0), 1);
    HFONT at100 = f->normal.handle;
    int height100 = f->normal.deviceHeight;
    // Forgetting the font in the device makes the next call select it again. Scale and rotation
    // are unchanged, so the same handle has to come back instead of a new one.
    c->fontInDevice = nullptr;
    ASSERT_EQ(SelectFontRecord(c, f, 0), 1);
    EXPECT_EQ(f->normal.handle, at100);

    // Halving the logical resolution doubles the pixels: 200 * 96 / 600 = 32 where it was 16.
    SetContextLogicalResolution(c, 600, 600, nullptr);  // 200 %
    c->fontInDevice = nullptr;
    ASSERT_EQ(SelectFontRecord(c, f, 0), 1);
    EXPECT_NE(f->normal.handle, at100);
    EXPECT_EQ(f->normal.deviceHeight, 2 * height100);

    // Escapement counts tenths of a degree counter-clockwise while the turns go clockwise, so one
    // turn is 3600 - 900 = 2700. The loop need not clear fontInDevice, because changing the
    // orientation does so.
    const int escapements[] = {0, 2700, 1800, 900};
    for (int turns = 1; turns < 4; turns++) {
        SetContextOrientation(c, turns * kQuarterTurn);
        ASSERT_EQ(SelectFontRecord(c, f, 0), 1);
        EXPECT_EQ(f->logFont.lfEscapement, escapements[turns]);
        EXPECT_EQ(f->normal.turns, turns);
    }
    FreeFontRecord(f);
}

TEST(Fonts, WidthTablesAddSpacingAndFollowCapitals) {
    DrawingSurface layout(16, 16, 1200, 1200);
    FontSpec plain = TestFontSpec("Arial", 200);
    FontSpec spaced = plain;
    spaced.spacing = 60;
    FontSpec capitals = TestFontSpec("Arial", 200, 4 | kFontCapitals);
    FontRecord* a = CreateFontRecord(layout.context(), &plain);
    FontRecord* b = CreateFontRecord(layout.context(), &spaced);
    FontRecord* caps = CreateFontRecord(layout.context(), &capitals);
    int32_t* wa = BuildCharWidthTable(layout.context(), a, 0, 0);
    int32_t* wb = BuildCharWidthTable(layout.context(), b, 0, 0);
    int32_t* wc = BuildCharWidthTable(layout.context(), caps, 0, 0);
    ASSERT_TRUE(wa && wb && wc);
    int first = a->metrics.firstChar;
    // Spacing 60 is 10 above the normal 50 and adds a tenth of the average width, rounded: an
    // average of 88 would give (88 + 5) / 10 = 9.
    int extra = (a->metrics.averageWidth + 5) / 10;
    EXPECT_NEAR(wb['x' - first] - wa['x' - first], extra, 1);
    // With capitals on, a small letter is drawn as its capital and so must take the capital's
    // width.
    EXPECT_EQ(wc['a' - first], wc['A' - first]);
    EXPECT_NE(wa['a' - first], wa['A' - first]);
    FreeFontRecord(a);
    FreeFontRecord(b);
    FreeFontRecord(caps);
}

TEST(Fonts, SmallCapitalsOfATinyFontStayOnePixel) {
    DrawingSurface s(16, 16, 96, 96);
    FontSpec spec = TestFontSpec("Arial", 1);
    spec.smallCapsSize = 70;
    FontRecord* f = CreateFontRecord(s.context(), &spec);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->small.handle, nullptr);
    // The reduced height must not round down to 0, because Windows reads a height of 0 as a
    // request for its default size.
    EXPECT_GE(f->small.logicalHeight, 1);
    FreeFontRecord(f);
}

TEST(Fonts, ATinyFontFarZoomedOutStaysOnePixelHigh) {
    // 5 layout units are 0.4 pixels at 96 per inch: never the device's default size.
    DrawingSurface layout(16, 16, 1200, 1200);
    FontSpec spec = TestFontSpec("Arial", 5);
    FontRecord* f = CreateFontRecord(layout.context(), &spec);
    ASSERT_NE(f, nullptr);
    ASSERT_GT(f->normal.logicalHeight, 0);
    DrawingSurface view(64, 32, 96, 1200);
    ASSERT_EQ(SelectFontRecord(view.context(), f, 0), 1);
    // 5 * 96 / 1200 rounds to 0, so the height is held at one pixel. The minus sign asks Windows
    // for character height rather than cell height.
    EXPECT_EQ(f->normal.deviceHeight, -1);
    WCHAR text[] = u"MMMM";
    ExtTextOutW(view.dc(), 0, 0, 0, nullptr, text, 4, nullptr);
    RECT ink = view.inkBox();
    EXPECT_LE(ink.bottom - ink.top, 3);
    FreeFontRecord(f);
}

TEST(Fonts, FontListKeepsOneEntryPerNameWhateverItsCase) {
    FontMetrics outline = {};
    outline.charSetAndKind = 5 << 8;
    FontSpec first = TestFontSpec("Liberation Sans", 10, 2 << kFontFamilyShift);
    FontSpec again = TestFontSpec("LIBERATION SANS", 10);
    FontSpec earlier = TestFontSpec("Courier", 10);
    EXPECT_EQ(AddFontRecord(&first, &outline), 1);
    EXPECT_EQ(AddFontRecord(&again, &outline), 1);
    EXPECT_EQ(AddFontRecord(&earlier, &outline), 1);
    ASSERT_EQ(TheAppFontList().count, 2);
    // Courier was added last but comes first, so entries are placed by name and not by arrival.
    EXPECT_STREQ(TheAppFontList().entries[0].name, "Courier");
    EXPECT_STREQ(TheAppFontList().entries[1].name, "Liberation Sans");
    // The entry keeps the spelling and family of the first record with that name; the repeat in
    // capitals changes neither.
    EXPECT_EQ(TheAppFontList().entries[1].family, 2 | 0x40);
    FreeAppFontList();

    // A face name longer than an entry holds is cut and stays terminated.
    FontSpec longName = TestFontSpec("Abcdefghijklmnopqrstuvwxyz01234", 10);
    EXPECT_EQ(AddFontRecord(&longName, &outline), 1);
    ASSERT_EQ(TheAppFontList().count, 1);
    // The name has 31 characters, of which 28 are kept.
    EXPECT_STREQ(TheAppFontList().entries[0].name, "Abcdefghijklmnopqrstuvwxyz01");
    FreeAppFontList();

    // The layout device's fonts fill the list through the enumeration.
    DrawingSurface s(16, 16, 1200, 1200);
    EnumerateFonts(s.context(), nullptr, AddFontRecord, nullptr);
    EXPECT_GT(TheAppFontList().count, 0);
    // Strictly rising names, compared without case, prove both the order and the absence of
    // duplicates.
    for (int i = 1; i < TheAppFontList().count; i++)
        EXPECT_LT(StrCmpNoCase(TheAppFontList().entries[i - 1].name, TheAppFontList().entries[i].name), 0);
    FreeAppFontList();
}
