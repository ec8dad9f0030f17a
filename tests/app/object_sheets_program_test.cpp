// The property sheets of drawn objects in the running program: a rectangle's
// sheet opens from its context menu, a change made there shows on the page,
// is undone and redone, and comes back from the saved file.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

// Objects > Rectangle, dragged from (300, 290) to (420, 370).
const char kDrawRectangle[] =
    "key Alt+O\nidle\ntap 207 111\nidle\ndown 300 290\nmove 360 330\nmove 420 370\nup 420 370\nidle\n";

// The rectangle's right edge where a width of 2 inches puts it (96 pixels an inch).
const RECT kWiderEdge = {486, 300, 500, 360};

TEST(ObjectSheetsProgram, ARectanglesSheetWidensItWithUndoAndTheFileKeepsIt) {
    ProgramRun run;
    const std::string script = std::string("clock manual\nidle\n") + kDrawRectangle +
                               "shot drawn.png\nhold 300 330\nidle\nshot menu.png\nkey O\nidle\nshot size.png\n"
                               "key Ctrl+Tab\nidle\nshot general.png\nkey Ctrl+Tab\nidle\n"
                               "key Tab\nkey Tab\ntext 2 in\nkey Enter\nidle\nshot wider.png\n"
                               "key Ctrl+Z\nidle\nshot undone.png\nkey Ctrl+Y\nidle\nshot redone.png\n" +
                               SaveAsScript(run, "sheet.qwd") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    ASSERT_FALSE(run.folder().read("work/sheet.qwd").empty());
    EXPECT_EQ(run.Run("clock manual\nidle\nshot reopened.png\nkill\n", {"sheet.qwd"}), 9);
    KeepShots(
        run, "object_sheets_en_",
        {"drawn.png", "menu.png", "size.png", "general.png", "wider.png", "undone.png", "redone.png", "reopened.png"});
    EXPECT_EQ(DarkPixels(run, "drawn.png", kWiderEdge), 0);
    EXPECT_GT(DarkPixels(run, "wider.png", kWiderEdge), 20);
    EXPECT_EQ(DarkPixels(run, "undone.png", kWiderEdge), 0);
    EXPECT_GT(DarkPixels(run, "redone.png", kWiderEdge), 20);
    EXPECT_GT(DarkPixels(run, "reopened.png", kWiderEdge), 20);
}

}  // namespace
