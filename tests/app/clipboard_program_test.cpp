#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"

// Ctrl+C copies the selected line to the desktop as UTF-8, Ctrl+V pastes it
// into a new line, text another desktop program copied pastes in, and Ctrl+X
// takes the selection away until Ctrl+Z brings it back.
TEST(ClipboardProgram, CopyAndPasteWithTheKeysAndTheDesktop) {
    ProgramRun run;
    EXPECT_EQ(run.Run("clock manual\nidle\ntext Gr\xC3\xBC\xC3\x9F"
                      "e aus dem Programm\nkey Shift+Home\nkey Ctrl+C\n"
                      "idle\ndesktop-save copied.txt\nkey End\nkey Enter\nkey Ctrl+V\nidle\nshot pasted.png\n"
                      "desktop Vom Desktop\nkey Ctrl+V\nidle\nshot desktop.png\n"
                      "key Shift+Home\nkey Ctrl+X\nidle\nshot cut.png\nkey Ctrl+Z\nidle\nshot "
                      "undone.png\nkill\n"),
              9);
    EXPECT_EQ(run.folder().read("work/copied.txt"),
              "Gr\xC3\xBC\xC3\x9F"
              "e aus dem Programm");
    const std::string pasted = run.folder().read("work/pasted.png");
    const std::string desktop = run.folder().read("work/desktop.png");
    const std::string cut = run.folder().read("work/cut.png");
    EXPECT_FALSE(pasted.empty());
    EXPECT_NE(pasted, desktop);
    EXPECT_NE(desktop, cut);
    EXPECT_TRUE(run.folder().read("work/undone.png") != cut);
}

// What was copied is rendered for the clipboard when the program closes, and
// the program still ends cleanly: nothing it gave the clipboard is lost track of.
TEST(ClipboardProgram, QuittingAfterACopyEndsCleanly) {
    ProgramRun run;
    EXPECT_EQ(run.Run("clock manual\nidle\ntext Copied before closing\nkey Shift+Home\nkey Ctrl+C\nidle\n"
                      "quit\nkey N\n"),
              0);
}

