#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/app/program_shots.h"

namespace {

// The columns of a screenshot's row that are drawn on (not white), from x 60 to 450.
std::vector<int> DrawnColumns(const ProgramRun& run, const std::string& shot, int y) {
    const std::vector<uint32_t> pixels = Area(run, shot, RECT{60, y, 450, y + 1});
    std::vector<int> columns;
    for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] != 0xFFFFFF) columns.push_back(60 + static_cast<int>(i));
    return columns;
}

// The first and last of them, or (-1, -1).
std::pair<int, int> Edges(const ProgramRun& run, const std::string& shot, int y) {
    const std::vector<int> c = DrawnColumns(run, shot, y);
    return c.empty() ? std::pair<int, int>(-1, -1) : std::pair<int, int>(c.front(), c.back());
}

}  // namespace

// A rectangle drawn with the tool of the Objects menu, moved by its body and
// resized by its bottom-right handle with the pen, each showing its outline
// while the pen is down; undo takes back the resize, redo makes it again.
// A tap beside it between the steps leaves only the shape on the screen.
TEST(ObjectDragsProgram, ARectangleIsDrawnMovedResizedAndTheResizeUndoneAndRedone) {
    ProgramRun run;
    EXPECT_EQ(run.Run("clock manual\nidle\nkey Alt+O\nidle\ntap 207 111\nidle\n"
                      "down 150 220\nmove 200 250\nmove 250 300\nup 250 300\nidle\ntap 500 420\nidle\nshot drawn.png\n"
                      "down 200 260\nmove 230 270\nmove 260 290\nshot moving.png\nup 260 290\nidle\n"
                      "tap 500 420\nidle\nshot moved.png\n"
                      "tap 260 290\nidle\ndown 310 330\nmove 330 350\nmove 350 380\nup 350 380\nidle\n"
                      "tap 500 420\nidle\nshot resized.png\n"
                      "key Ctrl+Z\nidle\nshot undone.png\nkey Ctrl+Y\nidle\nshot redone.png\nkill\n"),
              9);
    KeepShots(run, "object_drags_",
              {"drawn.png", "moving.png", "moved.png", "resized.png", "undone.png", "redone.png"});
    const auto near = [](std::pair<int, int> got, int left, int right) {
        return std::abs(got.first - left) <= 1 && std::abs(got.second - right) <= 1;
    };
    const std::pair<int, int> drawn = Edges(run, "drawn.png", 260);
    EXPECT_TRUE(near(drawn, 150, 250)) << drawn.first << " " << drawn.second;
    EXPECT_EQ(Edges(run, "drawn.png", 310).first, -1) << "nothing below the shape";
    // While the pen is down the old shape and the outline of the new place show.
    // (The outline is dotted: one of two rows has its pixel.)
    int outline = -1;
    for (int y = 279; y <= 280; ++y) {
        const std::vector<int> moving = DrawnColumns(run, "moving.png", y);
        if (!moving.empty()) outline = std::max(outline, moving.back());
    }
    EXPECT_NEAR(outline, 310, 1);
    const std::pair<int, int> moved = Edges(run, "moved.png", 290);
    EXPECT_TRUE(near(moved, 210, 310)) << moved.first << " " << moved.second;
    EXPECT_EQ(Edges(run, "moved.png", 230).first, -1) << "the old place is empty";
    const std::pair<int, int> resized = Edges(run, "resized.png", 370);
    EXPECT_TRUE(near(resized, 210, 350)) << resized.first << " " << resized.second;
    // Undo and redo may change the strips above the page and leave the shape
    // selected: the widest row (its selection ring) tells its width.
    const auto widest = [&](const std::string& shot) {
        int width = -1;
        for (int y = 150; y < 420; ++y) {
            const std::pair<int, int> e = Edges(run, shot, y);
            width = std::max(width, e.second - e.first);
        }
        return width;
    };
    const int undone = widest("undone.png"), redone = widest("redone.png");
    EXPECT_LT(undone, 140) << "undone: the width before the resize";
    EXPECT_NEAR(redone - undone, 40, 1);
}

// Two rectangles taken into a rubber band of the selection tool are grouped
// by Objects > Group and move together; undo takes the move back and then
// the group, after which the second rectangle moves alone. Saved grouped,
// the group comes back from the file.
TEST(ObjectDragsProgram, TwoRectanglesGroupedMoveTogetherAndApartOnceTheGroupIsUndone) {
    ProgramRun run;
    const std::string deselect = "tap 600 420\nidle\n";
    const std::string saved = DevicePath(run.folder().host("work/grouped.qwd"));
    // Two rectangles drawn, taken into a band of the selection tool (which
    // puts the drawing strips in the formatting strip's place: 27 pixels) and grouped.
    const std::string grouping =
        "clock manual\nidle\n"
        "key Alt+O\nidle\ntap 207 111\nidle\ndown 100 220\nmove 150 250\nup 150 250\nidle\n"
        "key Alt+O\nidle\ntap 207 111\nidle\ndown 300 220\nmove 350 250\nup 350 250\nidle\n"
        "key Alt+O\nidle\ntap 218 31\nidle\ndown 80 170\nmove 300 250\nmove 400 260\nup 400 260\nidle\n"
        "key Alt+O\nidle\ntap 195 252\nidle\n" +
        deselect;
    const std::string move = "down 125 208\nmove 145 228\nmove 165 248\nup 165 248\nidle\n" + deselect;
    EXPECT_EQ(
        run.Run(grouping + "shot grouped.png\n" + move + "shot moved.png\nkey Ctrl+Z\nidle\n" + deselect +
                "shot unmoved.png\nkey Ctrl+Z\nidle\n" + deselect +
                "down 325 208\nmove 345 208\nmove 365 208\nup 365 208\nidle\n" + deselect + "shot apart.png\nkill\n"),
        9);
    EXPECT_EQ(
        run.Run(grouping + move + "key Alt+F\nidle\ntap 52 138\nidle\ntext " + saved + "\nkey Enter\nidle\nkill\n"), 9);
    // Saved while grouped and moved, opened again: a press on one rectangle
    // drags both.
    EXPECT_EQ(run.Run("clock manual\nidle\nshot reopened.png\ndown 165 275\nmove 175 275\nmove 185 275\n"
                      "up 185 275\nidle\ntap 600 420\nidle\nshot dragged.png\nkill\n",
                      {"grouped.qwd"}),
              9);
    KeepShots(run, "object_group_",
              {"grouped.png", "moved.png", "unmoved.png", "apart.png", "reopened.png", "dragged.png"});
    // The leftmost and rightmost drawn columns of the rows from y 150 to 300.
    const auto span = [&](const std::string& shot) {
        std::pair<int, int> s(10000, -1);
        for (int y = 150; y < 300; ++y) {
            const std::vector<int> c = DrawnColumns(run, shot, y);
            if (c.empty()) continue;
            s.first = std::min(s.first, c.front());
            s.second = std::max(s.second, c.back());
        }
        return s;
    };
    const std::pair<int, int> grouped = span("grouped.png"), moved = span("moved.png");
    const std::pair<int, int> unmoved = span("unmoved.png"), apart = span("apart.png");
    EXPECT_NEAR(grouped.first, 100, 1);
    EXPECT_NEAR(grouped.second, 350, 1);
    EXPECT_NEAR(moved.first, 140, 1) << "both moved";
    EXPECT_NEAR(moved.second, 390, 1);
    // Back where they were (after an undo the group still shows its
    // selection ring, 12 pixels outside it).
    EXPECT_TRUE(unmoved.first == 100 || unmoved.first == 88) << unmoved.first;
    EXPECT_TRUE(unmoved.second == 350 || unmoved.second == 361) << unmoved.second;
    EXPECT_NEAR(apart.first, 100, 1) << "the first stays";
    EXPECT_NEAR(apart.second, 390, 1) << "the second moved alone";
    const std::pair<int, int> reopened = span("reopened.png"), dragged = span("dragged.png");
    EXPECT_NEAR(reopened.first, 140, 1);
    EXPECT_NEAR(reopened.second, 390, 1);
    EXPECT_NEAR(dragged.first, 160, 1) << "still one group";
    EXPECT_NEAR(dragged.second, 410, 1);
}

// A guide dragged down out of the ruler of the selection tool catches a
// rectangle's top edge moved to within a few pixels of it; undo puts the
// rectangle back, redo on the guide again.
TEST(ObjectDragsProgram, ARectangleMovedNearAGuideSnapsToIt) {
    ProgramRun run;
    const auto drag = [](int x, int y0, int y1) {
        const auto at = [x](int y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; };
        return "down " + at(y0) + "move " + at((y0 + y1) / 2) + "move " + at(y1) + "up " + at(y1) + "idle\n";
    };
    // The guide at row 200; the rectangle from row 230 to 290, moved 26 rows
    // up: its top would stand at 204, 4 pixels below the guide.
    const std::string script = "clock manual\nidle\nkey Alt+O\nidle\nkey S\nidle\n" + drag(400, 64, 200) +
                               "key Alt+O\nidle\nkey R\nidle\ndown 150 230\nmove 200 260\nmove 250 290\nup 250 290\n"
                               "idle\ntap 520 400\nidle\nshot guide_drawn.png\n" +
                               drag(200, 260, 234) + "tap 530 410\nidle\nshot guide_snapped.png\n" +
                               "key Ctrl+Z\nidle\ntap 540 420\nidle\nshot guide_undone.png\n" +
                               "key Ctrl+Y\nidle\ntap 550 400\nidle\nshot guide_redone.png\nkill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "object_drags_", {"guide_drawn.png", "guide_snapped.png", "guide_undone.png", "guide_redone.png"});
    // The rows of the rectangle's left edge below the guide (row 200, drawn across the page).
    const auto leftEdge = [&](const std::string& shot) {
        std::pair<int, int> rows(-1, -1);
        for (int y = 201; y < 320; ++y) {
            if (DarkPixels(run, shot, RECT{149, y, 152, y + 1}) == 0) continue;
            if (rows.first < 0) rows.first = y;
            rows.second = y;
        }
        return rows;
    };
    EXPECT_GT(DarkPixels(run, "guide_drawn.png", RECT{400, 200, 600, 201}), 150) << "the guide";
    EXPECT_EQ(leftEdge("guide_drawn.png"), std::make_pair(230, 289));
    EXPECT_EQ(leftEdge("guide_snapped.png"), std::make_pair(201, 259)) << "the top on the guide";
    EXPECT_EQ(DarkPixels(run, "guide_snapped.png", RECT{160, 201, 240, 206}), 0) << "no top edge below the guide";
    EXPECT_EQ(leftEdge("guide_undone.png"), leftEdge("guide_drawn.png"));
    EXPECT_EQ(leftEdge("guide_redone.png"), leftEdge("guide_snapped.png"));
}

// A rectangle's corner dragged with Shift held keeps its sides in step: the
// rectangle becomes a square as wide as the pen made it. Undo gives back
// the rectangle, redo the square (the page then stands higher: the size is
// what counts).
TEST(ObjectDragsProgram, ACornerDraggedWithShiftHeldMakesASquareWithUndoAndRedo) {
    ProgramRun run;
    const std::string script =
        "clock manual\nidle\nkey Alt+O\nidle\nkey R\nidle\ndown 150 230\nmove 200 260\nmove 250 290\nup 250 290\n"
        "idle\ntap 520 400\nidle\nshot shift_drawn.png\ntap 200 260\nidle\n"
        "keydown Shift\ndown 249 289\nmove 269 294\nmove 289 299\nup 289 299\nidle\nkeyup Shift\nidle\n"
        "tap 530 410\nidle\nshot shift_square.png\nkey Ctrl+Z\nidle\ntap 540 400\nidle\nshot shift_undone.png\n"
        "key Ctrl+Y\nidle\ntap 550 410\nidle\nshot shift_redone.png\nkill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "object_drags_", {"shift_drawn.png", "shift_square.png", "shift_undone.png", "shift_redone.png"});
    // Width and height of what is drawn (not white) in the page's area.
    const auto size = [&](const std::string& shot) {
        const RECT area = {60, 150, 450, 420};
        const std::vector<uint32_t> pixels = Area(run, shot, area);
        const int width = area.right - area.left;
        int left = width, right = -1, top = -1, bottom = -1;
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (pixels[i] == 0xFFFFFF) continue;
            const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
            left = std::min(left, x);
            right = std::max(right, x);
            if (top < 0) top = y;
            bottom = y;
        }
        return std::make_pair(right - left + 1, bottom - top + 1);
    };
    EXPECT_EQ(size("shift_drawn.png"), std::make_pair(100, 60));
    EXPECT_EQ(size("shift_square.png"), std::make_pair(140, 140)) << "40 pixels wider, and as high";
    EXPECT_EQ(size("shift_undone.png"), size("shift_drawn.png"));
    EXPECT_EQ(size("shift_redone.png"), size("shift_square.png"));
}
