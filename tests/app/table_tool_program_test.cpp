#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

// Draw Table (the last button of the drawing strip at the left) and a band
// dragged on the page ask for the table's size; confirmed as proposed, a
// table of three rows and three columns stands on the band's width with the
// cursor in its first cell. Typed text goes there, and the saved document
// and its RTF copy show the table with its text where it was drawn.
TEST(TableToolProgram, ADrawnTableTakesTextAndComesBackFromItsFile) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    EXPECT_EQ(run.Run("clock manual\nidle\nshot start.png\ntap 14 179\nidle\ndown 150 150\nmove 300 200\n"
                      "move 450 250\nup 450 250\nidle\nshot dialog.png\nkey Enter\nidle\ntext Cell\nidle\n"
                      "shot typed.png\n" + SaveAsScript(run, "drawn.rtf") + "key Ctrl+S\nidle\ntext " + work +
                      "\nkey Enter\nidle\ntext drawn.qwd\nkey Enter\nidle\nkill\n"),
              9);
    EXPECT_EQ(run.Run("clock manual\nidle\nshot reopened.png\nkill\n", {"drawn.qwd"}), 9);
    // Saved as RTF the table comes back on its page, where it was drawn.
    EXPECT_EQ(run.Run("clock manual\nidle\nshot rtf.png\nkill\n", {"drawn.rtf"}), 9);
    KeepShots(run, "table_tool_", {"dialog.png", "typed.png", "reopened.png", "rtf.png"});
    const RECT table = {140, 170, 460, 270};
    EXPECT_EQ(DarkPixels(run, "start.png", table), 0);
    for (const char* shot : {"typed.png", "reopened.png", "rtf.png"}) {
        SCOPED_TRACE(shot);
        // The lines around and between the cells: columns from x 150 every
        // 100 pixels, rows from y 150, where the band began, every 28 or 29:
        // the page stays where it was while the tool is chosen.
        for (int x : {150, 250, 350, 450}) EXPECT_GE(DarkPixels(run, shot, RECT{x - 2, 158, x + 2, 228}), 60) << x;
        for (int y : {150, 179, 207, 235}) EXPECT_GE(DarkPixels(run, shot, RECT{160, y - 2, 440, y + 2}), 250) << y;
        EXPECT_GT(DarkPixels(run, shot, RECT{153, 153, 246, 176}), 20) << "the text of the first cell";
        EXPECT_EQ(DarkPixels(run, shot, RECT{253, 153, 346, 176}), 0) << "the second cell";
    }
}
