#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"

// A tap-and-hold on the selected word opens the text's context menu at the
// pen without losing the selection; its Cut entry takes the word to the
// desktop's clipboard and out of the text. A tap-and-hold beside the text
// moves the cursor there before the menu opens, so Paste puts the word back
// where it was.
TEST(PenProgram, AContextMenuAtThePenCutsAndPastesTheSelectedWord) {
    ProgramRun run;
    EXPECT_EQ(run.Run("clock manual\nidle\ntext Quillwerk writes words\nidle\nkey Ctrl+Shift+Left\nidle\n"
                      "shot selected.png\nhold 160 118\nshot menu.png\ntext t\nidle\n"
                      "desktop-save cut.txt\nshot cut.png\nkey Home\nidle\nhold 300 118\ntext p\nidle\n"
                      "shot pasted.png\nkey Shift+Home\nkey Ctrl+C\nidle\ndesktop-save line.txt\nkill\n"),
              9);
    EXPECT_EQ(run.folder().read("work/cut.txt"), "words");
    EXPECT_EQ(run.folder().read("work/line.txt"), "Quillwerk writes words");
    const std::string selected = run.folder().read("work/selected.png");
    const std::string menu = run.folder().read("work/menu.png");
    const std::string cut = run.folder().read("work/cut.png");
    EXPECT_FALSE(menu.empty());
    EXPECT_TRUE(menu != selected);
    EXPECT_TRUE(cut != selected);
    EXPECT_TRUE(run.folder().read("work/pasted.png") != cut);
}
