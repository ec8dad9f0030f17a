// The recent files in the running program: a document opened once is listed
// at the end of the File menu after a restart, and choosing it opens it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program_shots.h"

namespace {

TEST(RecentFilesProgram, ADocumentOpenedOnceIsListedInTheFileMenuAndOpensFromThere) {
    ProgramRun run;
    run.folder().write("work/letter.txt", "A letter from the list of recent files.\r\n");
    // The file opens from the command line; closing lets its changes go.
    EXPECT_EQ(run.Run("clock manual\nidle\nshot letter.png\nquit\nidle\nkey N\nidle\nkill\n", {"letter.txt"}), 0);
    // After a restart the File menu ends with the file (below Exit); a tap on it opens it.
    EXPECT_EQ(run.Run("clock manual\nidle\nshot empty.png\ntap 14 10\nidle\nshot menu.png\ntap 60 259\nidle\n"
                      "shot opened.png\nkill\n"),
              9);
    const RECT entry{20, 250, 260, 268};
    EXPECT_TRUE(Area(run, "menu.png", entry) != Area(run, "empty.png", entry));
    const RECT document{40, 110, 600, 200};
    EXPECT_TRUE(Area(run, "opened.png", document) != Area(run, "empty.png", document));
    EXPECT_TRUE(Area(run, "opened.png", document) == Area(run, "letter.png", document));
}

}  // namespace
