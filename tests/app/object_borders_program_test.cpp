// Borders, shading and line style of drawn objects in the running program,
// from the objects' context menus: a change shows on the page, goes with
// Undo, comes back with Redo and is read back from the native file; in
// English and in German.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"
#include "tests/support/file_images.h"

namespace {

struct BordersLanguage {
    const char* variant;  // the interface language chosen at an earlier start
    const char* prefix;
    const char* selectionKey;  // the selection tool in the objects menu
    const char* pictureKey;    // the picture frame tool in the objects menu
    const char* bordersKey;    // in an object's context menu
    const char* shadingKey;    // in an object's context menu
    const char* lineStyleKey;  // in the context menu of several objects
    const char* widthKey;      // the width field of the line page
    const char* gapKey;        // the gap field of the borders page
};
const BordersLanguage kLanguages[] = {{"2", "en_", "S", "M", "R", "S", "L", "Alt+W", "Alt+G"},
                                      {"0", "de_", "A", "B", "R", "S", "N", "Alt+B", "Alt+A"}};

// The keys that choose a tool of the objects menu.
std::string Tool(const std::string& key) { return "key Alt+O\nidle\nkey " + key + "\nidle\n"; }

// A drag of the pen from (x, y) to (x + width, y + height).
std::string DragBy(int x, int y, int width, int height) {
    const auto at = [](int px, int py) { return std::to_string(px) + " " + std::to_string(py) + "\n"; };
    return "down " + at(x, y) + "move " + at(x + width / 2, y + height / 2) + "move " + at(x + width, y + height) +
           "up " + at(x + width, y + height) + "idle\n";
}

// Runs test once in each language, in a fresh program folder.
template <typename Test>
void InEachLanguage(Test test) {
    for (const BordersLanguage& l : kLanguages) {
        SCOPED_TRACE(l.prefix);
        ProgramRun run;
        ChooseLanguage(run, l.variant);
        test(l, run);
    }
}

// A tap beside the objects, a second after the last (the clock runs by hand,
// and quick taps at one place make a double tap).
const char kDeselect[] = "wait 1000\ntap 560 420\nidle\n";

// Runs the change (which starts with drawing the objects), takes after.png,
// undoes, redoes and saves as file, then opens the file again.
void RunChangeAndReopen(ProgramRun& run, const std::string& change, const char* file) {
    EXPECT_EQ(run.Run("clock manual\nidle\n" + change + kDeselect + "shot after.png\n" +
                      UndoRedoSaveScript(run, file, kDeselect) + "kill\n"),
              9);
    ASSERT_FALSE(run.folder().read(std::string("work/") + file).empty());
    EXPECT_EQ(RunReopened(run, file), 9);
}

// Draws an object with the tool (from x, y, width by height) and takes
// drawn.png; a pen held at (holdX, holdY) opens its context menu, whose entry
// of key opens a sheet: sheet.png.
std::string DrawAndOpenSheet(const std::string& tool, int x, int y, int width, int height, int holdX, int holdY,
                             const char* key) {
    return Tool(tool) + DragBy(x, y, width, height) + kDeselect + "shot drawn.png\nhold " + std::to_string(holdX) +
           " " + std::to_string(holdY) + "\nidle\nkey " + key + "\nidle\nshot sheet.png\n";
}

// Pixels of an area that are not the white of the page.
int FilledPixels(const ProgramRun& run, const std::string& shot, const RECT& area) {
    int filled = 0;
    for (uint32_t c : Area(run, shot, area))
        if ((c & 0xFFFFFF) != 0xFFFFFF) ++filled;
    return filled;
}

// A text frame from (200, 200) to (400, 300); its context menu's Borders
// opens the borders sheet with all four sides chosen in the preview. A tap
// just above the preview's top line picks that line alone; it becomes a
// single line of 3 points, drawn on the frame's top edge only. (Undo and
// Redo take the view to the selection tool, whose strips stand the page
// higher: the areas looked at hold the frame in both places.)
TEST(ObjectBordersProgram, ATapOnThePreviewsTopLineGivesAFrameATopLineThatTheFileKeeps) {
    const RECT frame = {190, 140, 410, 330};
    InEachLanguage([&](const BordersLanguage& l, ProgramRun& run) {
        RunChangeAndReopen(run,
                           DrawAndOpenSheet("T", 200, 200, 200, 100, 200, 250, l.bordersKey) +
                               "tap 200 186\nidle\nshot top.png\ntap 518 167\nidle\ntap 420 206\nidle\nkey " +
                               l.widthKey + "\nidle\ntext 3 pt\nidle\nshot single.png\ntap 409 364\nidle\n",
                           "frame.qwd");
        KeepShots(run, std::string("object_borders_") + l.prefix,
                  {"drawn.png", "sheet.png", "top.png", "single.png", "after.png", "undone.png", "redone.png",
                   "reopened.png"});
        // The preview's markers at the bottom corners go when the top line alone is chosen.
        const RECT bottomMarkers = {118, 263, 126, 271}, belowCorner = {118, 272, 134, 278};
        EXPECT_GT(DarkPixels(run, "sheet.png", bottomMarkers) + DarkPixels(run, "sheet.png", belowCorner), 20);
        EXPECT_EQ(DarkPixels(run, "top.png", bottomMarkers) + DarkPixels(run, "top.png", belowCorner), 0);
        EXPECT_EQ(DarkPixels(run, "drawn.png", frame), 0);
        const int line = DarkPixels(run, "after.png", frame);
        EXPECT_GE(line, 200 * 3) << "a line of 3 points along the top";
        EXPECT_LT(line, 200 * 6) << "the top line alone";
        EXPECT_EQ(DarkPixels(run, "undone.png", frame), 0);
        EXPECT_EQ(DarkPixels(run, "redone.png", frame), line);
        EXPECT_EQ(DarkPixels(run, "reopened.png", frame), line);
    });
}

// A picture drawn with the picture frame tool: Borders in its context menu,
// with all four sides chosen, puts a double line around it (3 points, a gap
// of 3 points and 1 point). The picture stands inside the lines, and the gap
// between them stays white.
TEST(ObjectBordersProgram, ThePicturesBordersBoxItAndTheFileKeepsThem) {
    const RECT picture = {180, 140, 340, 330};
    // Pixels of an area: black, and the red or blue of the picture.
    const auto count = [](const ProgramRun& run, const std::string& shot, const RECT& area, bool black) {
        int n = 0;
        for (uint32_t c : Area(run, shot, area)) {
            const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            n += black ? (r < 60 && g < 60 && b < 60) : (g < 60 && (r > 200 || b > 200));
        }
        return n;
    };
    InEachLanguage([&](const BordersLanguage& l, ProgramRun& run) {
        run.folder().write("work/redblue.bmp", TwoColourBitmap(40, 20, 0xFF0000, 0x0000FF));
        RunChangeAndReopen(run,
                           Tool(l.pictureKey) + DragBy(200, 200, 120, 80) + "text " +
                               run.folder().text("work/redblue.bmp") + "\nidle\nkey Enter\nidle\n" + kDeselect +
                               "shot drawn.png\nhold 260 230\nidle\nkey " + l.bordersKey +
                               "\nidle\nshot sheet.png\ntap 518 167\nidle\ntap 420 224\nidle\nkey " + l.widthKey +
                               "\nidle\ntext 3 pt\nkey " + l.gapKey +
                               "\nidle\ntext 3 pt\nidle\nshot double.png\n"
                               "tap 409 364\nidle\n",
                           "picture.qwd");
        KeepShots(run, std::string("picture_borders_") + l.prefix,
                  {"drawn.png", "sheet.png", "double.png", "after.png", "undone.png", "redone.png", "reopened.png"});
        EXPECT_EQ(count(run, "drawn.png", picture, true), 0);
        const int lines = count(run, "after.png", picture, true);
        EXPECT_GT(lines, 2 * (120 + 60) * 4) << "two lines on each side";
        EXPECT_EQ(count(run, "undone.png", picture, true), 0);
        EXPECT_EQ(count(run, "redone.png", picture, true), lines);
        EXPECT_EQ(count(run, "reopened.png", picture, true), lines);
        // The picture's edges, where the lines and their gap now stand.
        const int coloured = count(run, "drawn.png", picture, false);
        EXPECT_GT(coloured, 100 * 50);
        for (const RECT& edge :
             {RECT{200, 200, 320, 208}, RECT{200, 252, 320, 260}, RECT{200, 200, 208, 260}, RECT{312, 200, 320, 260}})
            EXPECT_EQ(count(run, "after.png", edge, false), 0);
        EXPECT_LT(count(run, "after.png", picture, false), coloured) << "the picture inside the lines";
    });
}

// The most lines that cross one row of pixels from left to right within the
// area: runs of dark pixels along each row.
int MostLinesAcross(const ProgramRun& run, const std::string& shot, const RECT& area) {
    const std::vector<uint32_t> pixels = Area(run, shot, area);
    const int width = area.right - area.left;
    const auto dark = [](uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 96; };
    int most = 0;
    for (size_t row = 0; row + width <= pixels.size(); row += width) {
        int lines = 0;
        for (int x = 0; x < width; ++x) lines += dark(pixels[row + x]) && (x == 0 || !dark(pixels[row + x - 1]));
        most = std::max(most, lines);
    }
    return most;
}

// A table drawn on a page with the last button of the drawing strip: Borders
// in its context menu (the selection tool chosen) makes its outer lines
// double; the lines between its cells stay single.
TEST(ObjectBordersProgram, TheBordersOfADrawnTableDoubleItsEdgesAndKeepItsInnerLines) {
    // Across the table's left edge and across the line between its first two columns.
    const RECT leftEdge = {140, 100, 155, 300}, innerLine = {244, 100, 256, 300};
    InEachLanguage([&](const BordersLanguage& l, ProgramRun& run) {
        RunChangeAndReopen(run,
                           "tap 14 179\nidle\n" + DragBy(150, 150, 300, 100) + "key Enter\nidle\ntext Cell\nidle\n" +
                               Tool(l.selectionKey) + kDeselect +
                               "shot drawn.png\nwait 1000\nhold 300 190\nidle\nkey " + l.bordersKey +
                               "\nidle\nshot sheet.png\ntap 518 167\nidle\ntap 420 224\nidle\n"
                               "shot double.png\ntap 409 364\nidle\n",
                           "table.qwd");
        KeepShots(run, std::string("table_borders_") + l.prefix,
                  {"drawn.png", "sheet.png", "double.png", "after.png", "undone.png", "redone.png", "reopened.png"});
        const struct {
            const char* shot;
            int edge;  // lines across the left edge
        } shots[] = {{"drawn.png", 1}, {"after.png", 2}, {"undone.png", 1}, {"redone.png", 2}, {"reopened.png", 2}};
        for (const auto& s : shots) {
            EXPECT_EQ(MostLinesAcross(run, s.shot, leftEdge), s.edge) << s.shot;
            EXPECT_EQ(MostLinesAcross(run, s.shot, innerLine), 1) << s.shot;
        }
    });
}

// A rectangle's context menu opens the shading dialog; a shade of 38 % chosen
// by its swatch fills the rectangle.
TEST(ObjectBordersProgram, TheShadingOfARectangleFillsItAndTheFileKeepsIt) {
    const RECT rectangle = {90, 140, 215, 330};
    InEachLanguage([&](const BordersLanguage& l, ProgramRun& run) {
        RunChangeAndReopen(run,
                           DrawAndOpenSheet("R", 100, 200, 100, 60, 100, 230, l.shadingKey) +
                               "tap 274 166\nidle\nshot shade.png\ntap 453 367\nidle\n",
                           "shaded.qwd");
        KeepShots(run, std::string("object_shading_") + l.prefix,
                  {"drawn.png", "sheet.png", "shade.png", "after.png", "undone.png", "redone.png", "reopened.png"});
        const int outline = FilledPixels(run, "drawn.png", rectangle),
                  filled = FilledPixels(run, "after.png", rectangle);
        EXPECT_GT(filled - outline, 90 * 50) << "the inside filled";
        EXPECT_EQ(FilledPixels(run, "undone.png", rectangle), outline);
        EXPECT_EQ(FilledPixels(run, "redone.png", rectangle), filled);
        EXPECT_EQ(FilledPixels(run, "reopened.png", rectangle), filled);
    });
}

// A rectangle and an ellipse taken into a band of the selection tool: Line
// Style in their context menu widens both outlines to 4 points.
TEST(ObjectBordersProgram, TheLineStyleOfARectangleAndAnEllipseWidensBothAndTheFileKeepsIt) {
    const RECT rectangle = {90, 140, 215, 330}, ellipse = {250, 140, 375, 330};
    InEachLanguage([&](const BordersLanguage& l, ProgramRun& run) {
        RunChangeAndReopen(run,
                           Tool("R") + DragBy(100, 200, 100, 60) + Tool("E") + DragBy(260, 200, 100, 60) +
                               Tool(l.selectionKey) + DragBy(80, 170, 320, 110) +
                               "shot drawn.png\nhold 100 215\nidle\nshot menu.png\nkey " + l.lineStyleKey +
                               "\nidle\nshot sheet.png\nkey " + l.widthKey +
                               "\nidle\ntext 4 pt\nidle\nshot wide.png\nkey Enter\nidle\n",
                           "outlines.qwd");
        KeepShots(run, std::string("object_line_style_") + l.prefix,
                  {"drawn.png", "menu.png", "sheet.png", "wide.png", "after.png", "undone.png", "redone.png",
                   "reopened.png"});
        for (const RECT& shape : {rectangle, ellipse}) {
            const int thin = DarkPixels(run, "undone.png", shape), wide = DarkPixels(run, "after.png", shape);
            EXPECT_GT(thin, 200);
            EXPECT_GT(wide, 3 * thin) << "outlines of 4 points";
            EXPECT_EQ(DarkPixels(run, "redone.png", shape), wide);
            EXPECT_EQ(DarkPixels(run, "reopened.png", shape), wide);
        }
    });
}

}  // namespace
