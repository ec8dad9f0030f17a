// Find and replace in the running program: the Replace command opens the
// dialog from its shortcut, replace all changes the typed text, and the
// window then looks as if the replacement had been typed (and the dialog
// opened and left).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/app/program_run.h"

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
    if (const char* output = std::getenv("QWK_TEST_OUTPUT")) {
        for (const char* shot : {"dialog.png", "count.png", "replaced.png", "typed.png"})
            std::filesystem::copy_file(run.folder().host(std::string("work/") + shot),
                                       std::string(output) + "/program_" + shot,
                                       std::filesystem::copy_options::overwrite_existing);
    }
}
