// The calculate command in the running program: a typed formula selected and
// calculated with its shortcut becomes its result, as if the result had been
// typed; a formula that divides by zero names the error and stays.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_shots.h"

TEST(ProgramCalculate, ASelectedFormulaBecomesItsResult) {
    ProgramRun run;
    EXPECT_EQ(run.Run("clock manual\nidle\ntext 2*(3+4)\nkey Shift+Home\nidle\nkey Ctrl+8\nidle\nkey End\nidle\n"
                      "shot calculated.png\nkill\n"),
              9);
    EXPECT_EQ(run.Run("clock manual\nidle\ntext 14\nidle\nkey End\nidle\nshot typed.png\nkill\n"), 9);
    EXPECT_FALSE(run.folder().read("work/calculated.png").empty());
    EXPECT_TRUE(run.folder().read("work/calculated.png") == run.folder().read("work/typed.png"));

    EXPECT_EQ(run.Run("clock manual\nidle\ntext 1+5/0\nkey Shift+Home\nidle\nkey Ctrl+8\nidle\nshot error.png\n"
                      "key Esc\nidle\nkey End\nidle\nshot after.png\nkill\n"),
              9);
    EXPECT_EQ(run.Run("clock manual\nidle\ntext 1+5/0\nidle\nkey End\nidle\nshot unchanged.png\nkill\n"), 9);
    EXPECT_NE(run.folder().read("work/error.png"), run.folder().read("work/after.png"));
    EXPECT_TRUE(run.folder().read("work/after.png") == run.folder().read("work/unchanged.png"));
    KeepShots(run, "program_", {"calculated.png", "typed.png", "error.png", "after.png"});
}
