// Blocks of table cells in the whole program: Shift with the arrow keys at the
// edge of a cell's text selects a block, drawn inverted on exactly its cells,
// and an arrow without Shift drops it; a pen drag out of a cell selects the
// block up to the cell under the pen, and a tap elsewhere drops it.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_shots.h"
#include "tests/app/table_fixtures.h"

namespace {

// The right part of a cell, where its short text does not reach.
RECT CellInterior(int row, int column) {
    const int left = 132 + 120 * column, top = 131 + 24 * row;
    return RECT{left, top, left + 36, top + 16};
}
// Beside the paragraph after the table and below it, where nothing is drawn.
constexpr RECT kBelowTable = {200, 203, 420, 250};

bool Inverted(const ProgramRun& run, const std::string& shot, int row, int column) {
    const RECT area = CellInterior(row, column);
    return DarkPixels(run, shot, area) == (area.right - area.left) * (area.bottom - area.top);
}

TEST(TableCellsProgram, ShiftAndTheArrowsSelectABlockDrawnOnItsCells) {
    ProgramRun run;
    run.folder().write("work/table.rtf", kThreeByThreeTableRtf);
    ASSERT_EQ(run.Run("idle\nkey Down\nidle\nshot cell.png\n"
                      "key Shift+Left\nidle\nshot one.png\n"
                      "key Shift+Right\nkey Shift+Down\nidle\nshot block.png\n"
                      "key Shift+Down\nkey Shift+Right\nidle\nshot whole.png\n"
                      "key Up\nidle\nshot dropped.png\nkill\n",
                      {"table.rtf"}),
              9);
    const struct {
        const char* shot;
        int rows, columns;  // the block from the first cell
    } shots[] = {
        {"cell.png", 0, 0}, {"one.png", 1, 1}, {"block.png", 2, 2}, {"whole.png", 3, 3}, {"dropped.png", 0, 0}};
    for (const auto& s : shots) {
        SCOPED_TRACE(s.shot);
        for (int cell = 0; cell < 9; ++cell) {
            const int row = cell / 3, column = cell % 3;
            EXPECT_EQ(Inverted(run, s.shot, row, column), row < s.rows && column < s.columns) << row << "," << column;
        }
        EXPECT_EQ(DarkPixels(run, s.shot, kBelowTable), 0) << "nothing drawn below the table";
    }
    KeepShots(run, "table_cells_", {"cell.png", "one.png", "block.png", "whole.png", "dropped.png"});
}

TEST(TableCellsProgram, APenDragOutOfACellSelectsTheBlockUpToThePen) {
    ProgramRun run;
    run.folder().write("work/table.rtf", kThreeByThreeTableRtf);
    ASSERT_EQ(run.Run("idle\ndown 100 140\nmove 120 141\nidle\nshot inside.png\nmove 230 165\nidle\nshot drag.png\n"
                      "up 230 165\nidle\nshot up.png\ntap 320 186\nidle\nshot tap.png\nkill\n",
                      {"table.rtf"}),
              9);
    const struct {
        const char* shot;
        int rows, columns;
    } shots[] = {{"inside.png", 0, 0}, {"drag.png", 2, 2}, {"up.png", 2, 2}, {"tap.png", 0, 0}};
    for (const auto& s : shots) {
        SCOPED_TRACE(s.shot);
        for (int cell = 0; cell < 9; ++cell) {
            const int row = cell / 3, column = cell % 3;
            EXPECT_EQ(Inverted(run, s.shot, row, column), row < s.rows && column < s.columns) << row << "," << column;
        }
    }
    KeepShots(run, "table_cells_pen_", {"inside.png", "drag.png", "up.png", "tap.png"});
}

}  // namespace
