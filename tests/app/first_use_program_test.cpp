// What a new user meets first in the running program: the command pictures
// of the strips, the file dialogs and the lists that hold more than they show.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/program_shots.h"

namespace {

// The pixels of a picture with their cover, row by row (0xAARRGGBB).
std::vector<uint32_t> PictureWithCover(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> pixels(PNG_IMAGE_SIZE(image) / 4);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    return pixels;
}

// The strips show the pictures of the icon themes: every opaque pixel of the
// theme's own 16 x 16 picture is on the screen where the button shows it.
TEST(FirstUseProgram, TheStripButtonsShowThePicturesOfTheIconThemes) {
    ProgramRun run;
    ASSERT_EQ(run.Run("clock manual\nidle\nshot strips.png\nkill\n"), 9);
    KeepShots(run, "program_strip_pictures_", {"strips.png"});
    struct Button {
        const char* what;
        const char* theme;  // under /usr/share/icons
        int x, y;           // the picture's top left corner on the screen
    };
    const Button buttons[] = {
        {"New", "Tango/16x16/actions/document-new.png", 3, 28},
        {"Zoom tool", "Tango/16x16/actions/system-search.png", 228, 28},
        {"Bold", "Tango/16x16/actions/format-text-bold.png", 337, 55},
    };
    for (const Button& b : buttons) {
        const std::vector<uint32_t> theme = PictureWithCover(std::string("/usr/share/icons/") + b.theme);
        ASSERT_EQ(theme.size(), 256u) << b.theme;
        const std::vector<uint32_t> shown = Area(run, "strips.png", RECT{b.x, b.y, b.x + 16, b.y + 16});
        ASSERT_EQ(shown.size(), 256u);
        int opaque = 0;
        for (size_t i = 0; i < 256; ++i) {
            if ((theme[i] >> 24) != 0xFF) continue;
            ++opaque;
            EXPECT_EQ(shown[i], theme[i] & 0xFFFFFF) << b.what << " pixel " << i % 16 << "," << i / 16;
        }
        EXPECT_GT(opaque, 40) << b.what;
    }
}

// The Save As type list holds six types and shows five: its scroll bar brings
// the sixth into reach of the pen.
TEST(FirstUseProgram, TheLastTypeOfTheSaveAsListIsReachedByItsScrollBar) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    EXPECT_EQ(run.Run("clock manual\nidle\ntext Hello\nkey Ctrl+S\nidle\ntext " + work +
                      "\nkey Enter\nidle\ntap 361 269\nidle\nshot types.png\ntap 363 340\nidle\nshot scrolled.png\n"
                      "tap 250 339\nidle\ntext letter\nkey Enter\nidle\nkill\n"),
              9);
    KeepShots(run, "program_save_as_types_", {"types.png", "scrolled.png"});
    ASSERT_TRUE(std::filesystem::exists(run.folder().host("work/letter.rtf")));
    EXPECT_EQ(run.folder().read("work/letter.rtf").rfind("{\\rtf", 0), 0u);
}

// The Open dialog lists the files of its folder under the name from the
// start; a tap on one and Enter open it.
TEST(FirstUseProgram, TheOpenDialogShowsTheFilesOfItsFolderFromTheStart) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    EXPECT_EQ(run.Run("idle\ntext Hello from the list\nkey Ctrl+S\nidle\ntext " + work +
                      "\nkey Enter\nidle\ntext letter.qwd\nkey Enter\nidle\nkill\n"),
              9);
    ASSERT_TRUE(std::filesystem::exists(run.folder().host("work/letter.qwd")));
    EXPECT_EQ(run.Run("clock manual\nidle\nshot empty.png\nkey Ctrl+O\nidle\ntext " + work +
                      "\nkey Enter\nidle\nshot open.png\ntap 110 179\nidle\nkey Enter\nidle\nshot opened.png\nkill\n"),
              9);
    KeepShots(run, "program_open_files_", {"open.png", "opened.png"});
    const RECT document{40, 110, 600, 200};
    EXPECT_TRUE(Area(run, "opened.png", document) != Area(run, "empty.png", document));
    EXPECT_GT(DarkPixels(run, "opened.png", document), 100);
}

// The document manager's header reaches across its list: the last column's
// caption is shown whole.
TEST(FirstUseProgram, TheDocumentManagersHeaderShowsItsLastColumnWhole) {
    ProgramRun run;
    EXPECT_EQ(run.Run("clock manual\nidle\nkey Ctrl+O\nidle\nkey Alt+M\nidle\nwait 2000\nidle\nshot manager.png\n"
                      "key Esc\nidle\nkill\n"),
              9);
    KeepShots(run, "program_document_manager_", {"manager.png"});
    // "Comment" starts at 530 and runs past 560.
    EXPECT_GT(DarkPixels(run, "manager.png", RECT{560, 30, 630, 42}), 5);
}

// A drop-down list opens as wide as its longest entry (font names were cut
// in the font list). The style list shows it whatever fonts the machine has:
// the document brings a style whose name, at the longest a style name may be, is
// wider than the style box.
TEST(FirstUseProgram, ADropDownListIsWideEnoughForItsLongestEntry) {
    ProgramRun run;
    run.folder().write("work/styles.rtf",
                       "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}"
                       "{\\s1 A style name long as can be;}}\\pard\\s1 Text\\par}\n");
    EXPECT_EQ(run.Run("clock manual\nidle\nshot closed.png\ntap 120 63\nidle\nshot styles.png\nkey Esc\nidle\nkill\n",
                      {"styles.rtf"}),
              9);
    KeepShots(run, "program_style_list_", {"styles.png"});
    // The style box ends at x 130; the longest name needs about 140.
    const RECT beyond{132, 80, 140, 200};
    EXPECT_TRUE(Area(run, "styles.png", beyond) != Area(run, "closed.png", beyond));
}

}  // namespace
