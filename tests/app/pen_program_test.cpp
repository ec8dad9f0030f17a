#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/app/program_shots.h"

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

// A tap puts the cursor at the character boundary under the pen, in the row
// under the pen: a letter typed after each tap stands inside the tapped word.
TEST(PenProgram, ATapPutsTheCursorIntoTheWordUnderThePen) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    // At 100 % the rows of the text run 16 pixels apart from y 111; "O" of
    // the first row ends at x 64, "Two tw" of the second at 92, "Thr" of the
    // third at 70.
    EXPECT_EQ(run.Run("clock manual\nidle\ntext One\nkey Enter\ntext Two two two\nkey Enter\ntext Three\nidle\n"
                      "tap 92 135\ntext X\ntap 64 119\ntext Y\ntap 70 151\ntext Z\nidle\nkey Ctrl+S\nidle\ntext " +
                      work + "\nkey Enter\nidle\ntext taps.txt\nkey Enter\nidle\nkill\n"),
              9);
    EXPECT_EQ(run.folder().read("work/taps.txt"), "OYne\r\nTwo twXo two\r\nThrZee");
}

namespace {

// The rows (or columns) of an area of a screenshot that hold a pixel other than the page's white.
std::vector<int> MarkedLines(const ProgramRun& run, const std::string& shot, const RECT& area, bool rows) {
    const std::vector<uint32_t> pixels = Area(run, shot, area);
    const int width = area.right - area.left;
    std::vector<int> lines;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == 0xFFFFFF) continue;
        const int line = rows ? area.top + static_cast<int>(i) / width : area.left + static_cast<int>(i) % width;
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

}  // namespace

// A text frame dragged out with the pen covers the band the pen drew.
// Choosing the frame tool leaves the strips as they are: the page stays where
// it was, from the press of the tool to the text tool that follows.
TEST(PenProgram, AFrameDrawnWithThePenStandsOnTheBandDrawn) {
    ProgramRun run;
    EXPECT_EQ(
        run.Run("clock manual\nidle\ntext One\nkey Enter\ntext Two two two\nidle\nshot start.png\ntap 14 133\n"
                "idle\nshot tool.png\ndown 100 200\nmove 200 250\nmove 300 300\nup 300 300\nidle\nshot drawn.png\n"
                "kill\n"),
        9);
    KeepShots(run, "pen_", {"start.png", "tool.png", "drawn.png"});
    // How far the page with its text moved between the two pictures.
    const RECT text = {40, 105, 620, 180};  // below the ruler, which follows the frame
    int moved = -1;
    for (int by = 0; by <= 60 && moved < 0; ++by) {
        if (Area(run, "tool.png", text) == Area(run, "drawn.png", RECT{40, 105 + by, 620, 180 + by})) moved = by;
    }
    ASSERT_GE(moved, 0) << "the page's text is not found in the picture after drawing";
    EXPECT_EQ(moved, 0) << "the page moved";
    // (Left of the caret, which the frame tool hides.)
    const RECT lines = {40, 105, 110, 180};
    EXPECT_EQ(Area(run, "start.png", lines), Area(run, "tool.png", lines)) << "choosing the tool moved the page";
    // The frame's edges, right of the text: the band ran from (100, 200) to (300, 300).
    const std::vector<int> rows = MarkedLines(run, "drawn.png", RECT{150, 180 + moved, 250, 400}, true);
    const std::vector<int> columns = MarkedLines(run, "drawn.png", RECT{60, 250 + moved, 400, 290 + moved}, false);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_NEAR(rows[0] - moved, 200, 1);
    EXPECT_NEAR(rows[1] - moved, 300, 1);
    EXPECT_NEAR(columns[0], 100, 1);
    EXPECT_NEAR(columns[1], 300, 1);
}
