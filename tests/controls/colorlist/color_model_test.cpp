/*
 * Tests colour conversions from RGB and back, the making of unique colour names, and the life of
 * user colours as they are added, changed, deleted, saved and restored. Built-in and user colours
 * are both reached through the palette by index, while the colour list has positions of its own.
 * The fixture empties the user table after each test, because that table outlives the test object.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/files/little_endian.h"
#include "controls/colorlist/color_list.h"
#include "controls/colorlist/color_model.h"
#include "document/formats/palette.h"
#include "platform/drawing/pens_brushes.h"
#include "tests/support/program_resources.h"

namespace {

class ColorModel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        ASSERT_EQ(LoadBuiltinPalette(), 1);
        SelectDefaultUserColors();
    }
    void TearDown() override {
        int32_t count = 0;
        PaletteEntry* users = GetUserColorTable(&count);
        ReplaceUserColorTable(nullptr, 0);
        FreePaletteEntries(users, count);
    }
    int Add(const char* name, uint8_t r, uint8_t g, uint8_t b) {
        const uint8_t c[4] = {r, g, b, 0};
        char buffer[kPaletteNameSize];
        std::strcpy(buffer, name);
        // AddPaletteColor returns one less than the colour's palette index, which the tests work
        // with.
        return AddPaletteColor(kColourModelRgb, c, buffer) + 1;
    }
    std::string Unique(const char* wanted) {
        char out[kPaletteNameSize];
        MakeUniqueColorName(out, wanted);
        return out;
    }
};

TEST_F(ColorModel, ConversionsFromRgb) {
    struct Case {
        uint8_t rgb[3];
        uint8_t cmyk[4];
        uint16_t hue;
        uint8_t saturation, brightness;
    } cases[] = {
        {{255, 0, 0}, {0, 255, 255, 0}, 0, 255, 255},   {{0, 0, 0}, {0, 0, 0, 255}, 0, 0, 0},
        {{0, 255, 0}, {255, 0, 255, 0}, 120, 255, 255}, {{0, 0, 255}, {255, 255, 0, 0}, 240, 255, 255},
        {{255, 0, 255}, {0, 255, 0, 0}, 300, 255, 255}, {{100, 100, 100}, {0, 0, 0, 155}, 0, 0, 100},
    };
    // Grey 100, 100, 100 shows the split: black takes 255 - 100 = 155 and leaves the other inks at
    // 0, while in HSB the brightness is the largest channel, 100, with no saturation.
    for (const Case& c : cases) {
        uint8_t cmyk[4], hsb[4];
        RgbToCmyk(c.rgb[0], c.rgb[1], c.rgb[2], cmyk);
        EXPECT_EQ(std::memcmp(cmyk, c.cmyk, 4), 0) << int(c.rgb[0]) << " " << int(c.rgb[1]) << " " << int(c.rgb[2]);
        RgbToHsb(c.rgb[0], c.rgb[1], c.rgb[2], hsb);
        // Hue runs past 255, for instance 300 for magenta, so it takes two bytes, low byte first,
        // ahead of saturation and brightness.
        EXPECT_EQ(GetU16LE(hsb), c.hue);
        EXPECT_EQ(hsb[2], c.saturation);
        EXPECT_EQ(hsb[3], c.brightness);
        // The palette's conversion back to RGB gives the colour again.
        EXPECT_EQ(ColourModelToRgb(cmyk, kColourModelCmyk),
                  static_cast<COLORREF>(c.rgb[0] | c.rgb[1] << 8 | c.rgb[2] << 16));
    }
}

TEST_F(ColorModel, NamesAreNumberedOnUntilUnique) {
    const char* builtin = GetPaletteEntry(nullptr, 2)->name;
    std::string upper = builtin;
    for (char& ch : upper) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    // Names are compared without regard to case, so the upper-case form counts as taken and gets a
    // space and a 2.
    EXPECT_EQ(Unique(upper.c_str()), upper + " 2");
    Add("Ocean", 0, 0, 200);
    Add("Ocean 2", 0, 0, 100);
    EXPECT_EQ(Unique("ocean"), "ocean 3");
    Add("Red7", 200, 0, 0);
    // A name that ends in a number has that number raised in place, with no space put in.
    EXPECT_EQ(Unique("Red7"), "Red8");
    EXPECT_EQ(Unique("Unused name"), "Unused name");
    Add("A very long colour9", 1, 2, 3);
    // Going from 9 to 10 needs one more character, so the last letter of colour is dropped and the
    // name stays 19 characters long.
    EXPECT_EQ(Unique("A very long colour9"), "A very long colou10");
}

TEST_F(ColorModel, CancelRestoresColoursWhoseBrushesStayValid) {
    const int sea = Add("Sea", 0, 0, 200);
    Add("Sand", 200, 200, 0);
    int32_t count = 0;
    PaletteEntry* copy = nullptr;
    // The copy is the caller's until RestoreUserColors takes it, so each save is paired with one
    // restore. The last argument there chooses between putting the copy back, 1, and keeping the
    // edits, 0.
    SaveUserColors(&count, &copy);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(UserColorsChanged(count, copy), 0);
    const uint8_t green[4] = {0, 200, 0, 0};
    ASSERT_EQ(ModifyUserColor(sea, kColourModelRgb, green, "Lagoon"), 1);
    EXPECT_EQ(GetPaletteColor(nullptr, sea), static_cast<COLORREF>(200 << 8));
    EXPECT_EQ(UserColorsChanged(count, copy), 1);
    EXPECT_EQ(ModifyUserColor(3, kColourModelRgb, green, nullptr), 0);  // a built-in colour
    RestoreUserColors(count, copy, 1);
    EXPECT_STREQ(GetPaletteEntry(nullptr, sea)->name, "Sea");
    EXPECT_EQ(GetPaletteColor(nullptr, sea), static_cast<COLORREF>(200 << 16));
    // The restored colours have brushes of their own: freeing the table at
    // the end frees each brush once (a brush freed by the change would be
    // freed twice, which the sanitizer reports).
    EXPECT_NE(GetPaletteBrush(nullptr, sea), nullptr);
    // Keeping the edit frees only the copy.
    SaveUserColors(&count, &copy);
    ModifyUserColor(sea, kColourModelRgb, green, nullptr);
    RestoreUserColors(count, copy, 0);
    EXPECT_EQ(GetPaletteColor(nullptr, sea), static_cast<COLORREF>(200 << 8));
}

TEST_F(ColorModel, DeletingAColourKeepsTheNumbersOfTheOthers) {
    const int a = Add("Alpha", 10, 0, 0), b = Add("Beta", 20, 0, 0), c = Add("Gamma", 30, 0, 0);
    const int n = GetBuiltinColorCount();
    ASSERT_EQ(DeleteUserColor(b), 1);
    // Gamma keeps its number: text coloured with it keeps its colour.
    EXPECT_STREQ(GetPaletteEntry(nullptr, c)->name, "Gamma");
    EXPECT_EQ(GetPaletteColor(nullptr, c), static_cast<COLORREF>(30));
    EXPECT_EQ(IsListedColor(b), 0);
    // List positions skip the deleted place: Alpha stands at n and Gamma at n + 1, though Gamma's
    // palette index is two above Alpha's. Position n + 2 is past the end and gives -1.
    EXPECT_EQ(ColorListPositionOfIndex(c), n + 1);
    EXPECT_EQ(ColorListIndexOfPosition(n + 1), c);
    EXPECT_EQ(ColorListIndexOfPosition(n + 2), -1);
    EXPECT_EQ(DeleteUserColor(b), 0);
    // Deleting the last colour shrinks the table past the unnamed place.
    DeleteUserColor(c);
    int32_t count = 0;
    GetUserColorTable(&count);
    EXPECT_EQ(count, 1);
    DeleteUserColor(a);
    EXPECT_EQ(GetUserColorTable(&count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(ColorModel, ColourNamesGiveTheirColours) {
    Add("Mint", 0, 250, 100);
    COLORREF colour = 0;
    GetColorOfName("Mint", &colour);
    EXPECT_EQ(colour, static_cast<COLORREF>(250 << 8 | 100 << 16));
    GetColorOfName("No such colour", &colour);
    // An unknown name gives the colour at index 0 instead of leaving the output alone.
    EXPECT_EQ(colour, GetPaletteColor(nullptr, 0));
}

}  // namespace
