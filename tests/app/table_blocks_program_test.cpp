#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_shots.h"

namespace {

// Where a cell's text stands in the saved RTF, npos when not there.
size_t CellAt(const std::string& rtf, const std::string& text) { return rtf.find(text + "\\cell"); }

// The pasted row first, the row the block left holding only A2, and the
// minimum height of 0.5 inch (720 twips) that the row format gave.
void ExpectBlocksTable(const std::string& rtf) {
    ASSERT_NE(CellAt(rtf, "B2"), std::string::npos) << rtf;
    EXPECT_LT(CellAt(rtf, "B2"), CellAt(rtf, "C2"));
    EXPECT_LT(CellAt(rtf, "C2"), CellAt(rtf, "A1"));
    EXPECT_LT(CellAt(rtf, "A1"), CellAt(rtf, "A2"));
    EXPECT_EQ(rtf.find("B2\\cell", CellAt(rtf, "A2")), std::string::npos);
    EXPECT_NE(rtf.find("\\trrh720"), std::string::npos);
}

// The script of the edits, ending with the file saved under the name.
std::string EditBlocks(const std::string& work, const std::string& name) {
    return "clock manual\nidle\nkey Alt+I\nidle\nkey T\nidle\nkey Enter\nidle\n"
           "text A1\nkey Tab\ntext B1\nkey Tab\ntext C1\nkey Tab\ntext A2\nkey Tab\ntext B2\nkey Tab\n"
           "text C2\nidle\nkey Shift+Up\nkey Shift+Left\nidle\nshot block.png\n"
           "key Ctrl+C\nidle\nkey Alt+T\nidle\nshot menu.png\nkey D\nidle\nshot deleted.png\n"
           "key Ctrl+V\nidle\nshot paste.png\nkey Enter\nidle\nshot pasted.png\n"
           "key Ctrl+Z\nidle\nshot undone.png\nkey Ctrl+Y\nidle\n"
           "key Alt+T\nidle\nkey F\nidle\nshot row.png\nkey Tab\ntext 0.5\nkey Enter\nidle\nshot high.png\n"
           "key Ctrl+S\nidle\ntext " +
           work + "\nkey Enter\nidle\ntext " + name + "\nkey Enter\nidle\nkill\n";
}

}  // namespace

// Blocks of cells through the keys: Shift with the arrows selects a block,
// Ctrl+C copies it, Table > Delete Cells takes it out of its row, and Ctrl+V
// pastes it back as a row above the cursor after asking where (Enter takes
// the proposal); the paste is undone and redone. Table > Row Format gives
// the cursor's row a minimum height. The saved file holds the cells where
// they ended up, and so does the file read back from RTF and written again.
TEST(TableBlocksProgram, ABlockIsCopiedDeletedAndPastedAsARow) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    EXPECT_EQ(run.Run(EditBlocks(work, "blocks.rtf")), 9);
    KeepShots(run, "table_blocks_",
              {"block.png", "menu.png", "deleted.png", "paste.png", "pasted.png", "undone.png", "row.png", "high.png"});
    ExpectBlocksTable(run.folder().read("work/blocks.rtf"));
    // Read back from RTF and written again, the table is the same.
    EXPECT_EQ(run.Run("clock manual\nidle\nshot rtf.png\nkey Alt+F\nidle\nkey A\nidle\ntext " + work +
                          "\nkey Enter\nidle\ntext again.rtf\nkey Enter\nidle\nkill\n",
                      {"blocks.rtf"}),
              9);
    KeepShots(run, "table_blocks_", {"rtf.png"});
    ExpectBlocksTable(run.folder().read("work/again.rtf"));
}

// The same edits kept in the native file: opened again, the table is
// written to RTF as it was left.
TEST(TableBlocksProgram, TheEditedTableComesBackFromTheNativeFile) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    EXPECT_EQ(run.Run(EditBlocks(work, "blocks.qwd")), 9);
    ASSERT_FALSE(run.folder().read("work/blocks.qwd").empty());
    EXPECT_EQ(run.Run("clock manual\nidle\nshot reopened.png\nkey Alt+F\nidle\nkey A\nidle\ntext " + work +
                          "\nkey Enter\nidle\ntext reopened.rtf\nkey Enter\nidle\nkill\n",
                      {"blocks.qwd"}),
              9);
    KeepShots(run, "table_blocks_", {"reopened.png"});
    ExpectBlocksTable(run.folder().read("work/reopened.rtf"));
}

// Table > Cell Format on a block of two cells of a column: a width typed
// into the dialog narrows both.
TEST(TableBlocksProgram, TheCellFormatDialogSetsTheWidthOfABlock) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    EXPECT_EQ(run.Run("clock manual\nidle\nkey Alt+I\nidle\nkey T\nidle\nkey Enter\nidle\n"
                      "text A1\nkey Shift+Down\nkey Shift+Down\nkey Shift+Down\nidle\nkey Alt+T\nidle\nkey "
                      "E\nidle\nshot cell.png\n"
                      "text 1\nkey Enter\nidle\nshot narrow.png\nkey Ctrl+S\nidle\ntext " +
                      work + "\nkey Enter\nidle\ntext narrow.rtf\nkey Enter\nidle\nkill\n"),
              9);
    KeepShots(run, "table_cells_format_", {"cell.png", "narrow.png"});
    // One inch is 1440 twips: the first cell of the first two rows ends there,
    // the third row's first cell keeps its width.
    const std::string rtf = run.folder().read("work/narrow.rtf");
    size_t row = rtf.find("\\trowd");
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        ASSERT_NE(row, std::string::npos) << rtf;
        const size_t firstCell = rtf.find("\\cellx", row);
        ASSERT_NE(firstCell, std::string::npos);
        const int right = std::stoi(rtf.substr(firstCell + 6, 8));
        if (r < 2)
            EXPECT_EQ(right, 1440);
        else
            EXPECT_GT(right, 1440);
        row = rtf.find("\\trowd", row + 1);
    }
}
