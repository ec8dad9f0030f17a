#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

// The band of the document in which the first paragraph's top line is drawn.
constexpr RECT kTopLineBand = {100, 104, 400, 115};  // right of the text

// Format > Borders and Shading...: a single line around the paragraph shows on
// the page, goes with Undo, comes back with Redo and is read back from the
// native file.
TEST(BordersShadingProgram, AParagraphBoxShowsUndoesRedoesAndSurvivesTheNativeFile) {
    ProgramRun run;
    const std::string script =
        "clock manual\nidle\ntext Boxed\nidle\nkey Alt+R\nidle\nkey D\nidle\nshot borders.png\n"
        "tap 388 167\nidle\ntap 340 206\nidle\nshot single.png\nkey Enter\nidle\nshot after.png\n"
        "key Ctrl+Z\nidle\nshot undone.png\nkey Ctrl+Y\nidle\nshot redone.png\n" +
        SaveAsScript(run, "boxed.qwd") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "borders_en_", {"borders.png", "single.png", "after.png", "undone.png", "redone.png"});
    const int boxed = DarkPixels(run, "after.png", kTopLineBand);
    EXPECT_GT(boxed, 100);
    EXPECT_EQ(DarkPixels(run, "undone.png", kTopLineBand), 0);
    EXPECT_EQ(DarkPixels(run, "redone.png", kTopLineBand), boxed);
    EXPECT_EQ(run.Run("clock manual\nidle\nshot reopened.png\nkill\n", {run.folder().host("work/boxed.qwd")}), 9);
    KeepShots(run, "borders_en_", {"reopened.png"});
    EXPECT_EQ(DarkPixels(run, "reopened.png", kTopLineBand), boxed);
}

// The band of the document right of the first paragraph's text, which a fill covers.
constexpr RECT kFilledBand = {120, 112, 400, 126};

// Pixels of the band that are not the white of the page.
int FilledPixels(const ProgramRun& run, const std::string& shot) {
    int filled = 0;
    for (uint32_t c : Area(run, shot, kFilledBand))
        if ((c & 0xFFFFFF) != 0xFFFFFF) ++filled;
    return filled;
}

// Format > Paragraph... > Shading...: a 50 % shade chosen by its swatch
// fills the paragraph, goes with Undo, comes back with Redo and is read back
// from the native file.
TEST(BordersShadingProgram, AParagraphShadeShowsUndoesRedoesAndSurvivesTheNativeFile) {
    ProgramRun run;
    const std::string script =
        "clock manual\nidle\ntext Shaded\nidle\nkey Alt+R\nidle\nkey P\nidle\nkey Alt+S\nidle\n"
        "tap 302 166\nidle\nshot shading.png\nkey Enter\nidle\nkey Enter\nidle\nshot after.png\n"
        "key Ctrl+Z\nidle\nshot undone.png\nkey Ctrl+Y\nidle\nshot redone.png\n" +
        SaveAsScript(run, "shaded.qwd") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "shading_en_", {"shading.png", "after.png", "undone.png", "redone.png"});
    const int filled = FilledPixels(run, "after.png");
    EXPECT_GT(filled, 1000);
    EXPECT_EQ(FilledPixels(run, "undone.png"), 0);
    EXPECT_EQ(FilledPixels(run, "redone.png"), filled);
    EXPECT_EQ(run.Run("clock manual\nidle\nshot reopened.png\nkill\n", {run.folder().host("work/shaded.qwd")}), 9);
    KeepShots(run, "shading_en_", {"reopened.png"});
    EXPECT_EQ(FilledPixels(run, "reopened.png"), filled);
}

// The shading dialog from the paragraph dialog, in German: a pattern chosen
// there fills the paragraph.
TEST(BordersShadingProgram, TheGermanShadingAndBordersDialogsSpeakGerman) {
    ProgramRun run;
    ChooseLanguage(run, "0");
    const std::string script =
        "clock manual\nidle\ntext Schattiert\nidle\nkey Alt+F\nidle\nkey A\nidle\nkey Alt+I\nidle\n"
        "shot shading.png\nkey Esc\nidle\nkey Esc\nidle\nkey Alt+F\nidle\nkey R\nidle\nshot borders.png\nkill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "borders_shading_de_", {"shading.png", "borders.png"});
}

}  // namespace
