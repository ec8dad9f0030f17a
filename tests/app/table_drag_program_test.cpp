#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"
#include "tests/app/table_fixtures.h"

namespace {

// The table is inserted and filled; the pointer then rests on the border
// between the first two cells of the first row.
std::string FilledTable() {
    return "clock manual\nidle\nkey Alt+I\nidle\nkey T\nidle\nkey Enter\nidle\n"
           "text A1\nkey Tab\ntext B1\nkey Tab\ntext C1\nkey Tab\ntext A2\nidle\n";
}

}  // namespace

// Resting the pen on a column border and dragging it 50 pixels left narrows the cell
// left of it and widens the one right of it; Ctrl+Z gives the widths back,
// Ctrl+Y the dragged ones again.
TEST(TableDragProgram, DraggingAColumnBorderChangesTheWidthsWithUndoAndRedo) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    EXPECT_EQ(run.Run(FilledTable() +
                      "shot before.png\nmove 273 124\nidle\ndown 273 124\nidle\nmove 223 124\nidle\n"
                      "shot dragging.png\nup 223 124\nidle\nshot dragged.png\n" +
                      SaveAsScript(work, "dragged.rtf") + "key Ctrl+Z\nidle\nshot undone.png\n" +
                      SaveAsScript(work, "undone.rtf") + "key Ctrl+Y\nidle\nshot redone.png\n" +
                      SaveAsScript(work, "redone.rtf") + "kill\n"),
              9);
    KeepShots(run, "table_drag_", {"before.png", "dragging.png", "dragged.png", "undone.png", "redone.png"});
    const std::vector<int> undone = FirstRowEdges(run.folder().read("work/undone.rtf"));
    const std::vector<int> dragged = FirstRowEdges(run.folder().read("work/dragged.rtf"));
    ASSERT_EQ(undone.size(), 3u);
    ASSERT_EQ(dragged.size(), 3u);
    EXPECT_LT(dragged[0], undone[0] - 500) << "50 pixels at 100% are about 750 twips";
    EXPECT_EQ(dragged[1], undone[1]) << "the cell right of the border gave up what the left one lost";
    EXPECT_EQ(dragged[2], undone[2]);
    EXPECT_EQ(FirstRowEdges(run.folder().read("work/redone.rtf")), dragged);
}

// A pen drag from a cell's text across into other cells selects them as a
// block, which Table > Delete Cells then takes out.
TEST(TableDragProgram, APenDragAcrossCellsSelectsABlock) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    EXPECT_EQ(run.Run(FilledTable() +
                      "down 62 124\nidle\nmove 200 124\nidle\nmove 320 150\nidle\nup 320 150\nidle\n"
                      "shot block.png\nkey Alt+T\nidle\nkey D\nidle\nshot deleted.png\n" +
                      SaveAsScript(work, "deleted.rtf") + "kill\n"),
              9);
    KeepShots(run, "table_pen_block_", {"block.png", "deleted.png"});
    const std::string rtf = run.folder().read("work/deleted.rtf");
    EXPECT_EQ(rtf.find("A1\\cell"), std::string::npos) << "the block's cells went";
    EXPECT_EQ(rtf.find("B1\\cell"), std::string::npos);
    EXPECT_NE(rtf.find("C1\\cell"), std::string::npos);
}
