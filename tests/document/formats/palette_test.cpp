/*
 * Checks colour conversion and the palette, which joins the built-in colours with the user colours
 * of one selected document. Palette calls work on whichever document was selected last, so tests
 * select one first or use a helper that does. Built-in colours have indexes 0 to 15 and user
 * colours start at 512, while ordinals number both without the gap. Adding a colour returns its
 * index minus one. Mapping carries a colour from one document to another by finding an equal one
 * or adding it, renamed if the name is taken.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/memory/allocator.h"
#include "document/formats/palette.h"
#include "tests/support/document_fixture.h"
#include "tests/support/program_resources.h"

namespace {

// Red goes in the lowest byte, as in a Windows COLORREF: Rgb(1, 2, 3) is 0x030201.
constexpr COLORREF Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

// Wraps the four bytes so that they can be returned by value and listed in the table of cases.
struct Components {
    uint8_t bytes[4];
};

// The hue is split over two bytes, low byte first, since it can pass 255: 480 is stored as 224 and
// 1. Saturation and value take the last two bytes.
Components Hsv(uint16_t hue, uint8_t s, uint8_t v) {
    return {{static_cast<uint8_t>(hue), static_cast<uint8_t>(hue >> 8), s, v}};
}

TEST(ColourModelToRgb, ConvertsEachModel) {
    const struct {
        Components c;
        uint16_t model;
        COLORREF expected;
    } cases[] = {
        {{{10, 20, 30, 99}}, kColourModelRgb, Rgb(10, 20, 30)},
        {{{10, 20, 30, 99}}, 0, Rgb(10, 20, 30)},  // any other model is RGB
        {{{0, 0, 0, 0}}, kColourModelCmyk, Rgb(255, 255, 255)},
        {{{0, 100, 255, 0}}, kColourModelCmyk, Rgb(255, 155, 0)},
        {{{0, 0, 0, 255}}, kColourModelCmyk, Rgb(0, 0, 0)},
        {{{10, 200, 30, 255}}, kColourModelCmyk, Rgb(0, 0, 0)},
        {{{0, 0, 0, 55}}, kColourModelCmyk, Rgb(200, 200, 200)},
        {Hsv(0, 255, 255), kColourModelHsv, Rgb(255, 0, 0)},
        {Hsv(120, 255, 255), kColourModelHsv, Rgb(0, 255, 0)},
        {Hsv(240, 255, 255), kColourModelHsv, Rgb(0, 0, 255)},
        {Hsv(360, 255, 255), kColourModelHsv, Rgb(255, 0, 0)},
        {Hsv(90, 0, 77), kColourModelHsv, Rgb(77, 77, 77)},
        {Hsv(30, 255, 255), kColourModelHsv, Rgb(255, 128, 0)},
        // A hue past a full turn is taken round the circle, never left unset.
        {Hsv(480, 255, 255), kColourModelHsv, Rgb(0, 255, 0)},
        {Hsv(0xFFFF, 255, 255), kColourModelHsv, ColourModelToRgb(Hsv(0xFFFF % 360, 255, 255).bytes, kColourModelHsv)},
    };
    // In the CMYK cases a channel is 255 less its ink and less black, held at 0: magenta 100 gives
    // 255 - 100 = 155, and black 55 alone gives 200. For HSV, hue 480 is 480 - 360 = 120, which is
    // green, and 0xFFFF comes down to 15.
    for (const auto& c : cases)
        EXPECT_EQ(ColourModelToRgb(c.c.bytes, c.model), c.expected)
            << "model " << c.model << " " << int(c.c.bytes[0]) << "," << int(c.c.bytes[1]) << "," << int(c.c.bytes[2])
            << "," << int(c.c.bytes[3]);
}

// The built-in colours of the resource file: 16, Black first, Blue second.
class PaletteTest : public ::testing::Test {
protected:
    // The resources must be open before the built-in palette can be loaded from them. The count of
    // 16 is checked here because expected ordinals and generated names build on it.
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        ASSERT_EQ(LoadBuiltinPalette(), 1);
        ASSERT_EQ(GetBuiltinColorCount(), 16);
    }
    // The documents are members and outlive this call, but the selection is global, so it is
    // dropped before the built-in palette is freed and must not reach the next test.
    void TearDown() override {
        FreeDocumentColours(source.get());
        FreeDocumentColours(target.get());
        SelectDocumentPalette(nullptr);
        FreeBuiltinPalette();
    }
    // Adds a named RGB colour to the document and gives its palette index.
    int AddNamed(Document* document, const char* name, uint8_t r, uint8_t g, uint8_t b) {
        SelectDocumentPalette(document);
        char buffer[kPaletteNameSize] = {};
        std::strcpy(buffer, name);
        const uint8_t c[4] = {r, g, b, 0};
        // The call returns the index minus one, hence the addition. The name goes through a
        // full-sized buffer because the call may write a name back into it.
        return AddPaletteColor(kColourModelRgb, c, buffer) + 1;
    }
    // Also leaves this document selected, and the colour checks that follow a call to it depend on
    // that.
    std::string NameOf(Document* document, int index) {
        SelectDocumentPalette(document);
        return GetPaletteEntry(nullptr, index)->name;
    }
    FormatPoolDocument source, target;
};

TEST_F(PaletteTest, IndexesOutsideTheTablesGiveTheFirstBuiltinColour) {
    SelectDocumentPalette(source.get());
    EXPECT_STREQ(GetPaletteEntry(nullptr, 1)->name, "Blue");
    EXPECT_EQ(GetPaletteColor(nullptr, 1), Rgb(0, 0, 255));
    EXPECT_NE(GetPaletteBrush(nullptr, 1), nullptr);
    const COLORREF first = GetPaletteColor(nullptr, 0);
    // 16 is just past the built-in colours, 600 is far past the user colours, and 512 is the first
    // user index while no user colour exists yet.
    EXPECT_EQ(GetPaletteColor(nullptr, 16), first);
    EXPECT_EQ(GetPaletteColor(nullptr, 600), first);
    EXPECT_EQ(GetPaletteColor(nullptr, 512), first);
    int user = AddNamed(source.get(), "Sky", 1, 2, 3);
    EXPECT_EQ(user, 512);
    EXPECT_EQ(GetPaletteColor(nullptr, 512), Rgb(1, 2, 3));
    EXPECT_EQ(GetPaletteColor(nullptr, 513), first);
    EXPECT_EQ(FindPaletteColor(nullptr, "Red"), 5);
    EXPECT_EQ(FindPaletteColor(nullptr, "Sky"), 512);
    // Names are compared with case, unlike font names.
    EXPECT_EQ(FindPaletteColor(nullptr, "sky"), -1);
    // Freeing the selected document's colours leaves no table pointing at them.
    FreeDocumentColours(source.get());
    EXPECT_EQ(source->userColours, nullptr);
    EXPECT_EQ(GetPaletteColor(nullptr, 512), first);
}

TEST_F(PaletteTest, OrdinalsListBuiltinColoursThenUserColours) {
    // 513 is the second user colour, so its ordinal is 16 + (513 - 512) = 17.
    EXPECT_EQ(PaletteOrdinalOfIndex(513), 17);
    EXPECT_EQ(PaletteIndexFromOrdinal(17), 513);
    for (int same : {0, 1, 15}) {
        EXPECT_EQ(PaletteOrdinalOfIndex(same), same);
        EXPECT_EQ(PaletteIndexFromOrdinal(same), same);
    }
    EXPECT_EQ(IsBuiltinColorIndex(511), 1);
    EXPECT_EQ(IsBuiltinColorIndex(512), 0);
    // As signed 16 bits 0xFFFF is -1, which is below 512.
    EXPECT_EQ(IsBuiltinColorIndex(0xFFFF), 1) << "taken as signed 16 bits";
}

TEST_F(PaletteTest, AddingFindsAnEqualColourOnlyWithoutAName) {
    SelectDocumentPalette(source.get());
    const uint8_t blue[4] = {0, 0, 255, 77};  // the fourth RGB byte is not compared
    EXPECT_EQ(AddPaletteColor(kColourModelRgb, blue, nullptr), 0) << "Blue minus one";
    EXPECT_EQ(source->userColourCount, 0);

    const uint8_t odd[4] = {9, 8, 7, 0};
    // The first user colour gets index 512, returned as 511. Its generated name carries its
    // ordinal, 16 built-in colours plus position 0.
    EXPECT_EQ(AddPaletteColor(kColourModelRgb, odd, nullptr), 511);
    EXPECT_STREQ(GetPaletteEntry(nullptr, 512)->name, "Colour 16");
    EXPECT_EQ(AddPaletteColor(kColourModelRgb, odd, nullptr), 511) << "found, not added again";

    char buffer[kPaletteNameSize] = {};
    // A non-null buffer adds the colour even though an equal one exists; an empty one asks for a
    // generated name.
    EXPECT_EQ(AddPaletteColor(kColourModelRgb, odd, buffer), 512) << "a buffer always adds";
    EXPECT_STREQ(buffer, "Colour 17") << "the generated name is written back";

    // HSV colours that differ only in their value byte are different colours.
    Components dark = Hsv(200, 100, 40), light = Hsv(200, 100, 240);
    int first = AddPaletteColor(kColourModelHsv, dark.bytes, nullptr);
    int second = AddPaletteColor(kColourModelHsv, light.bytes, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(GetPaletteEntry(nullptr, second + 1)->components[3], 240);
    // The four are the odd colour, its named duplicate and the two HSV colours; the lookups added
    // nothing.
    EXPECT_EQ(source->userColourCount, 4);
}

// Callers keep colour indexes in signed 16-bit fields; a user colour whose
// index would pass 32767 is refused like running out of memory.
TEST_F(PaletteTest, UserColoursStopAtTheLargestSixteenBitIndex) {
    // With the base at 512 this is 32255. That many entries fill indexes 512 to 32766 and leave
    // room for exactly one more.
    const int32_t last = 32767 - kUserColourBase;  // position of index 32767
    source->userColours = static_cast<PaletteEntry*>(MemAlloc(last * sizeof(PaletteEntry)));
    ASSERT_NE(source->userColours, nullptr);
    source->userColourCount = last;
    SelectDocumentPalette(source.get());
    const uint8_t rgb[4] = {1, 2, 3, 0};
    char name[kPaletteNameSize] = "Last";
    EXPECT_EQ(AddPaletteColor(kColourModelRgb, rgb, name), 32766) << "index 32767, minus one";
    std::strcpy(name, "Beyond");
    // A refusal returns 0, so the unchanged count and last entry below are what show that nothing
    // was added.
    EXPECT_EQ(AddPaletteColor(kColourModelRgb, rgb, name), 0);
    EXPECT_EQ(source->userColourCount, last + 1);
    EXPECT_STREQ(GetPaletteEntry(nullptr, 32767)->name, "Last");
}

TEST_F(PaletteTest, MappingBetweenDocumentsKeepsColoursAndRenamesClashes) {
    int sky = AddNamed(source.get(), "Sky", 10, 20, 30);
    EXPECT_EQ(MapColorIndex(source.get(), target.get(), 3), 3) << "built-in colours stay";
    EXPECT_EQ(MapColorIndex(source.get(), source.get(), sky), sky);

    int mapped = MapColorIndex(source.get(), target.get(), sky);
    EXPECT_EQ(mapped, 512);
    EXPECT_EQ(NameOf(target.get(), mapped), "Sky");
    // Mapping the same colour twice must not add it twice, so pasting repeatedly does not grow the
    // target's palette.
    EXPECT_EQ(MapColorIndex(source.get(), target.get(), sky), mapped) << "same name and colour found";
    EXPECT_EQ(target->userColourCount, 1);

    // "Sky" and "Sky 1" belong to other colours in the second target.
    FormatPoolDocument other;
    AddNamed(other.get(), "Sky", 1, 1, 1);
    AddNamed(other.get(), "Sky 1", 2, 2, 2);
    int renamed = MapColorIndex(source.get(), other.get(), sky);
    // The number after the name goes up until the name is free: "Sky" and "Sky 1" are taken.
    EXPECT_EQ(NameOf(other.get(), renamed), "Sky 2");
    EXPECT_EQ(GetPaletteColor(nullptr, renamed), Rgb(10, 20, 30));
    // This document is local to the test, so TearDown does not free its colours.
    FreeDocumentColours(other.get());
}

TEST_F(PaletteTest, RenamingKeepsTheNameFieldLimitAndGeneratesNamesForDigitsOnly) {
    const char* longName = "ABCDEFGHIJKLMNOPQRS";  // 19 characters, the most a name holds
    ASSERT_EQ(std::strlen(longName), 19u);
    int longColour = AddNamed(source.get(), longName, 10, 20, 30);
    int digits = AddNamed(source.get(), "123", 40, 50, 60);
    // Takes both names in the target with other colours, so neither source colour can be matched
    // or keep its name.
    AddNamed(target.get(), longName, 1, 1, 1);
    AddNamed(target.get(), "123", 2, 2, 2);

    int mapped = MapColorIndex(source.get(), target.get(), longColour);
    // The name is cut to 17 letters so that the space and the number still fit in 19 characters.
    EXPECT_EQ(NameOf(target.get(), mapped), "ABCDEFGHIJKLMNOPQ 1");
    EXPECT_EQ(GetPaletteColor(nullptr, mapped), Rgb(10, 20, 30));

    mapped = MapColorIndex(source.get(), target.get(), digits);
    // A name made of digits only is replaced by a generated one instead of getting a number added.
    EXPECT_EQ(NameOf(target.get(), mapped), "Colour 19") << "16 built-in plus its place 3";
    EXPECT_EQ(GetPaletteColor(nullptr, mapped), Rgb(40, 50, 60));
}

}  // namespace
