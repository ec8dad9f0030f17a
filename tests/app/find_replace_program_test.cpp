// Find and replace in the running program: the Replace command opens the
// dialog from its shortcut, replace all changes the typed text, and the
// window then looks as if the replacement had been typed (and the dialog
// opened and left).
#include <gtest/gtest.h>

#include "tests/app/program_run.h"
#include "tests/app/program_shots.h"

TEST(ProgramFindReplace, ReplaceAllFromTheShortcutChangesTheDocument) {
    ProgramRun run;
    EXPECT_EQ(run.Run("clock manual\nidle\ntext cat and cat\nkey Home\nidle\nkey Ctrl+H\nidle\nshot dialog.png\n"
                      "text cat\nkey Tab\ntext dog\nkey Tab\nkey Tab\nkey Enter\nidle\nshot count.png\nkey Esc\nidle\n"
                      "key Home\nkey End\nidle\nshot replaced.png\nkill\n"),
              9);
    EXPECT_FALSE(run.folder().read("work/dialog.png").empty());
    EXPECT_NE(run.folder().read("work/count.png"), run.folder().read("work/dialog.png"));
    EXPECT_EQ(run.Run("clock manual\nidle\ntext dog and dog\nkey Home\nidle\nkey Ctrl+H\nidle\nkey Esc\nidle\n"
                      "key Home\nkey End\nidle\nshot typed.png\nkill\n"),
              9);
    EXPECT_TRUE(run.folder().read("work/replaced.png") == run.folder().read("work/typed.png"));
    KeepShots(run, "program_", {"dialog.png", "count.png", "replaced.png", "typed.png"});
}
