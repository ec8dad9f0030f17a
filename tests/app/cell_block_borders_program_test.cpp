// Borders and shading of a block of table cells in the running program: the
// block is selected with Shift and the arrows, Table > Cell Format opens the
// borders and the shading dialogs for it, and the lines and the fill show on
// exactly the block's cells, go with Undo, come back with Redo and are read
// back from the native file and from RTF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"
#include "tests/app/table_fixtures.h"

namespace {

struct Language {
    const char* variant;  // the interface language chosen at an earlier start
    const char* cellFormatKey;
    const char* bordersKey;  // the cell format dialog's buttons
    const char* shadingKey;
    const char* prefix;
};

// What the page shows of the block's lines and fill.
struct BlockLook {
    int topLine;  // dark pixels of the row of the block's top line
    int fill;     // pixels not white in the blank part of the block's cells
    int outside;  // pixels not white in the blank part of the cells beside the block
    bool operator==(const BlockLook&) const = default;
};

// The blank right part of the cell of a row and a column (cells 120 pixels
// wide, rows 24 high, from the table's corner at (52, 128)).
RECT CellBlank(int row, int column) {
    const int left = 110 + 120 * column, top = 133 + 24 * row;
    return RECT{left, top, left + 56, top + 14};
}

int NotWhite(const ProgramRun& run, const std::string& shot, const RECT& area) {
    int count = 0;
    for (uint32_t c : Area(run, shot, area))
        if ((c & 0xFFFFFF) != 0xFFFFFF) ++count;
    return count;
}

BlockLook Look(const ProgramRun& run, const std::string& shot) {
    BlockLook look{DarkPixels(run, shot, RECT{60, 128, 280, 129}), 0, 0};
    for (int cell = 0; cell < 9; ++cell) {
        const int row = cell / 3, column = cell % 3;
        (row < 2 && column < 2 ? look.fill : look.outside) += NotWhite(run, shot, CellBlank(row, column));
    }
    return look;
}

// The cell definitions of the first row of an RTF file, one for each \cellx.
std::vector<std::string> FirstRowCells(const std::string& rtf) {
    std::vector<std::string> cells;
    size_t from = rtf.find("\\trowd");
    const size_t end = rtf.find("\\row", from + 1);
    for (size_t at = rtf.find("\\cellx", from); at < end; at = rtf.find("\\cellx", from)) {
        cells.push_back(rtf.substr(from, at - from));
        from = at + 6;
    }
    return cells;
}

TEST(CellBlockBordersProgram, LinesAndFillOfABlockShowUndoRedoAndSurviveNativeAndRtfFiles) {
    for (const Language& l : {Language{"2", "E", "Alt+O", "Alt+S", "cell_block_en_"},
                              Language{"0", "R", "Alt+R", "Alt+S", "cell_block_de_"}}) {
        SCOPED_TRACE(l.prefix);
        ProgramRun run;
        ChooseLanguage(run, l.variant);
        run.folder().write("work/table.rtf", kThreeByThreeTableRtf);
        const std::string script =
            std::string("clock manual\nidle\nshot before.png\nkey Down\nidle\nkey Shift+Left\nidle\n") +
            "key Shift+Right\nkey Shift+Down\nidle\nshot block.png\nkey Alt+T\nidle\nkey " + l.cellFormatKey +
            "\nidle\nshot cell_format.png\nkey " + l.bordersKey +
            "\nidle\nshot borders.png\ntap 518 167\nidle\ntap 420 206\nidle\nshot single.png\ntap 409 364\nidle\n"
            "key " +
            l.shadingKey +
            "\nidle\nshot shading.png\ntap 274 166\nidle\nshot shade.png\ntap 453 367\nidle\nkey Enter\nidle\n"
            "tap 400 300\nidle\nshot after.png\n" +
            UndoRedoSaveScript(run, "cells.rtf") + SaveAsScript(run, "cells.qwd") + "kill\n";
        EXPECT_EQ(run.Run(script, {"table.rtf"}), 9);
        const std::string rtf = run.folder().read("work/cells.rtf");
        ASSERT_FALSE(rtf.empty());
        ASSERT_FALSE(run.folder().read("work/cells.qwd").empty());
        EXPECT_EQ(RunReopened(run, "cells.qwd"), 9);
        EXPECT_EQ(run.Run("clock manual\nidle\nshot reopened_rtf.png\nkill\n", {"cells.rtf"}), 9);
        KeepShots(run, l.prefix,
                  {"before.png", "block.png", "cell_format.png", "borders.png", "single.png", "shading.png",
                   "shade.png", "after.png", "undone.png", "redone.png", "reopened.png", "reopened_rtf.png"});
        const BlockLook before = Look(run, "before.png"), after = Look(run, "after.png");
        EXPECT_EQ(before, (BlockLook{0, 0, 0}));
        EXPECT_EQ(after.topLine, 220) << "the block's top line, on its two cells";
        EXPECT_EQ(after.fill, 4 * 56 * 14) << "the block's four cells filled";
        EXPECT_EQ(after.outside, 0) << "the other cells as they were";
        EXPECT_EQ(Look(run, "undone.png"), before);
        EXPECT_EQ(Look(run, "redone.png"), after);
        EXPECT_EQ(Look(run, "reopened.png"), after);
        EXPECT_EQ(Look(run, "reopened_rtf.png"), after);
        const std::vector<std::string> cells = FirstRowCells(rtf);
        ASSERT_EQ(cells.size(), 3u) << rtf;
        for (int column = 0; column < 3; ++column) {
            const bool inBlock = column < 2;
            EXPECT_EQ(cells[column].find("\\clbrdrt\\brdrs") != std::string::npos, inBlock) << cells[column];
            EXPECT_EQ(cells[column].find("\\clshdng") != std::string::npos, inBlock) << cells[column];
        }
    }
}

}  // namespace
