// View > Zoom... and Insert > Symbol... in the whole program, in English and
// German.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

// The first rows of text.
constexpr RECT kZoomedRows = {34, 104, 400, 160};

std::string ZoomScript(const char* viewMenu, const char* percent) {
    return std::string("key ") + viewMenu + "\nidle\nkey Z\nidle\nkey Alt+Z\ntext " + percent + "\nkey Enter\nidle\n";
}

// A zoom typed in the dialog reaches the view; typing the old one brings its
// picture back.
TEST(ZoomProgram, ATypedZoomReachesTheViewAndBack) {
    ProgramRun run;
    const std::string script =
        "clock manual\nidle\ntext Zoom in and out\nidle\nshot before.png\nkey Alt+V\nidle\nkey "
        "Z\nidle\nshot zoom.png\nkey Alt+Z\ntext 200\nkey Enter\nidle\nshot zoomed.png\n" +
        ZoomScript("Alt+V", "100") + "shot back.png\nkill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "zoom_en_", {"zoom.png", "zoomed.png"});
    EXPECT_TRUE(Area(run, "zoomed.png", kZoomedRows) != Area(run, "before.png", kZoomedRows));
    EXPECT_TRUE(Area(run, "back.png", kZoomedRows) == Area(run, "before.png", kZoomedRows));
}

// The German dialog; a zoom out of range is refused with its message and
// leaves the view as it was.
TEST(ZoomProgram, TheGermanDialogRefusesAZoomOutOfRange) {
    ProgramRun run;
    ChooseLanguage(run, "0");
    const std::string script =
        "clock manual\nidle\ntext Zoom\nidle\nshot before.png\nkey Alt+A\nidle\nkey Z\nidle\nshot zoom.png\n"
        "key Alt+Z\ntext 2000\nkey Enter\nidle\nshot refused.png\nkey Esc\nidle\nkey Esc\nidle\nshot after.png\n"
        "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "zoom_de_", {"zoom.png", "refused.png"});
    EXPECT_TRUE(Area(run, "after.png", kZoomedRows) == Area(run, "before.png", kZoomedRows));
}

// Insert > Symbol...: the character picked in the grid lands at the cursor in
// the font chosen; the text typed after it keeps the font it had.
TEST(SymbolProgram, APickedCharacterLandsAtTheCursor) {
    ProgramRun run;
    const std::string script =
        "clock manual\nidle\ntext Sym\nidle\nkey Alt+I\nidle\nkey Y\nidle\nshot symbol.png\n"
        "tap 41 217\nidle\nshot picked.png\nkey Enter\nidle\ntext x\nidle\n"
        "shot after.png\n" +
        SaveAsScript(run, "symbol.rtf") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "symbol_en_", {"symbol.png", "picked.png", "after.png"});
    const std::string rtf = run.folder().read("work/symbol.rtf");
    // "=" in the grid's second row, then x in the font before it.
    EXPECT_NE(rtf.find("Sym=x"), std::string::npos) << rtf;
}

// The arrow keys walk the grid as it shows: Right to the next code of the
// row, Down to the row below, 28 codes on.
TEST(SymbolProgram, TheArrowKeysWalkTheGridByRowsAndColumns) {
    ProgramRun run;
    const std::string script =
        "clock manual\nidle\ntext Sym\nidle\nkey Alt+I\nidle\nkey Y\nidle\nkey Right\nidle\nkey Right\nidle\n"
        "key Down\nidle\nkey Left\nidle\nshot arrows.png\nkey Enter\nidle\n" +
        SaveAsScript(run, "arrows.txt") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "symbol_en_", {"arrows.png"});
    // From the blank (32): 33, 34, 62, 61.
    EXPECT_EQ(run.folder().read("work/arrows.txt"), "Sym=");
}

// The German dialog; Cancel inserts nothing.
TEST(SymbolProgram, TheGermanDialogAndCancel) {
    ProgramRun run;
    ChooseLanguage(run, "0");
    const std::string script =
        "clock manual\nidle\ntext Sym\nidle\nkey Alt+E\nidle\nkey Z\nidle\nshot symbol.png\n"
        "key Down\nidle\nkey Right\nidle\nshot moved.png\nkey Esc\nidle\n" +
        SaveAsScript(run, "cancel.txt") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "symbol_de_", {"symbol.png", "moved.png"});
    EXPECT_EQ(run.folder().read("work/cancel.txt"), "Sym");
}

}  // namespace
