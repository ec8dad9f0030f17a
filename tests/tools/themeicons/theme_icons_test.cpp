// The command pictures drawn from the icon themes: the map, the conversion,
// and the pictures the build put into the program folder.
#include "theme_icons.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

Picture Filled(int side, std::vector<uint8_t> pixel) {
    Picture p;
    p.width = p.height = side;
    for (int i = 0; i < side * side; ++i) p.rgba.insert(p.rgba.end(), pixel.begin(), pixel.end());
    return p;
}

std::vector<uint8_t> PixelAt(const Picture& p, int x, int y) {
    const auto at = p.rgba.begin() + (static_cast<long>(y) * p.width + x) * 4;
    return {at, at + 4};
}

TEST(ThemeIcons, PixelsBecomeOpaqueOnTheFaceOrClear) {
    struct Case {
        const char* what;
        std::vector<uint8_t> source;
        bool symbolic;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"opaque keeps its colour", {200, 10, 30, 255}, false, {200, 10, 30, 255}},
        {"three quarters mixed with the face", {0, 0, 0, 192}, false, {47, 47, 47, 255}},
        {"just under one half is clear", {0, 0, 0, 127}, false, {0, 0, 0, 0}},
        {"clear stays clear", {255, 255, 255, 0}, false, {0, 0, 0, 0}},
        {"symbolic takes the ink", {190, 190, 190, 255}, true, {46, 52, 54, 255}},
    };
    for (const Case& c : cases) {
        const Picture out = ConvertThemeIcon(Filled(16, c.source), 16, c.symbolic);
        ASSERT_EQ(out.width, 16) << c.what;
        EXPECT_EQ(PixelAt(out, 0, 0), c.expected) << c.what;
        EXPECT_EQ(PixelAt(out, 15, 15), c.expected) << c.what;
    }
}

TEST(ThemeIcons, AFaintSymbolicPictureIsDrawnInFullInk) {
    // An outline drawn at a third of full cover, with a softer edge pixel.
    Picture source = Filled(16, {190, 190, 190, 0});
    for (int x = 0; x < 16; ++x) source.rgba[static_cast<size_t>(x) * 4 + 3] = 85;
    source.rgba[16 * 4 + 3] = 40;
    const Picture out = ConvertThemeIcon(source, 16, true);
    EXPECT_EQ(PixelAt(out, 5, 0), (std::vector<uint8_t>{46, 52, 54, 255}));
    // 40 of 85 is just under one half: clear.
    EXPECT_EQ(PixelAt(out, 0, 1), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(PixelAt(out, 5, 5), (std::vector<uint8_t>{0, 0, 0, 0}));
    // A coloured picture keeps its cover: the same faint line is cleared.
    EXPECT_EQ(PixelAt(ConvertThemeIcon(source, 16, false), 5, 0), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(ThemeIcons, ALargerPictureIsAveragedDownWithoutClearPixelsColouringTheEdge) {
    // 32 x 32: left half red, right half clear, one clear pixel in each red 2 x 2 block's corner.
    Picture source = Filled(32, {0, 0, 0, 0});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = &source.rgba[(static_cast<size_t>(y) * 32 + x) * 4];
            if (x % 2 == 0 && y % 2 == 0) continue;
            p[0] = 255, p[3] = 255;
        }
    const Picture out = ConvertThemeIcon(source, 16, false);
    ASSERT_EQ(out.rgba.size(), 16u * 16 * 4);
    // Three quarters covered, and the covered pixels are pure red: red mixed a quarter with the face.
    EXPECT_EQ(PixelAt(out, 0, 0), (std::vector<uint8_t>{239, 48, 48, 255}));
    EXPECT_EQ(PixelAt(out, 7, 15), (std::vector<uint8_t>{239, 48, 48, 255}));
    EXPECT_EQ(PixelAt(out, 8, 0), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(ThemeIcons, TheMapNamesOneFileForEachNumber) {
    std::vector<ThemeIconEntry> entries;
    std::string error;
    ASSERT_TRUE(
        ReadThemeIconMap("# pictures\n8010 Tango/16x16/actions/edit-cut.png\n\n"
                         "8112  Adwaita/16x16/ui/x-symbolic.symbolic.png  # help\n",
                         entries, error))
        << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].number, 8112);
    EXPECT_EQ(entries[1].file, "Adwaita/16x16/ui/x-symbolic.symbolic.png");
    EXPECT_TRUE(IsSymbolicFile(entries[1].file));
    EXPECT_FALSE(IsSymbolicFile(entries[0].file));

    const struct {
        const char* text;
        const char* message;
    } bad[] = {
        {"8010\n", "line 1: expected NUMBER FILE"},
        {"8010 a.png b.png\n", "line 1: expected NUMBER FILE"},
        {"cut a.png\n", "line 1: expected NUMBER FILE"},
        {"1 a.png\n2 ../secret.png\n", "line 2: ../secret.png leaves the themes folder"},
        {"1 /etc/a.png\n", "line 1: /etc/a.png leaves the themes folder"},
        {"1 a.png\n1 b.png\n", "line 2: picture 1 is given twice"},
    };
    for (const auto& c : bad) {
        std::vector<ThemeIconEntry> none;
        EXPECT_FALSE(ReadThemeIconMap(c.text, none, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

// What the program shows on its buttons is the theme's picture, converted.
TEST(ThemeIcons, TheProgramFolderHoldsEveryMappedPictureDrawnFromItsTheme) {
    std::ifstream in(std::string(QWK_SOURCE_DIR) + "/resources/images/theme_icons.txt");
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<ThemeIconEntry> entries;
    std::string error;
    ASSERT_TRUE(ReadThemeIconMap(text.str(), entries, error)) << error;
    for (const ThemeIconEntry& e : entries) {
        Picture theme, shown;
        ASSERT_TRUE(ReadPngPicture("/usr/share/icons/" + e.file, theme)) << e.file;
        ASSERT_TRUE(
            ReadPngPicture(std::string(QWK_PROGRAM_DIR) + "/images/icons/" + std::to_string(e.number) + ".png", shown))
            << e.number;
        EXPECT_EQ(shown.rgba, ConvertThemeIcon(theme, 16, IsSymbolicFile(e.file)).rgba) << e.number;
    }
}

}  // namespace
