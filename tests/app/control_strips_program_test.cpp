#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_shots.h"
#include "tests/support/device/reference_image.h"

namespace {

// The dock side stored for list position p of the layout file, -1 without one.
int StoredSide(const std::string& file, int position) {
    if (file.size() < 12 || file.compare(0, 4, std::string("CSP\0", 4)) != 0) return -1;
    const size_t at = 12 + 64 * static_cast<size_t>(position) + 4;
    if (at + 2 > file.size()) return -1;
    return static_cast<uint8_t>(file[at]) | (static_cast<uint8_t>(file[at + 1]) << 8);
}

// The standard strip of a document window: fifth in the list after the two
// strips without documents, the menu bar, the status bar and the outline.
constexpr int kStandardStrip = 5;

// Strongly coloured pixels of an area of a screenshot: the picture buttons there.
int ColouredPixels(const ProgramRun& run, const std::string& shot, const RECT& area) {
    int coloured = 0;
    for (uint32_t c : PngArea(run.folder().host("work/" + shot), area)) {
        const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        if (std::max({r, g, b}) - std::min({r, g, b}) > 100) ++coloured;
    }
    return coloured;
}

}  // namespace

TEST(ControlStrips, AStripDraggedOffItsDockFloatsAndStaysSoAfterARestart) {
    ProgramRun run;
    // The standard strip is the second row; a press right of its buttons is on its surface.
    EXPECT_EQ(run.Run("idle\nshot docked.png\ndown 600 36\nmove 606 42\nmove 400 250\nup 400 250\nidle\n"
                      "shot floating.png\nquit\n"),
              0);
    const std::string layout = run.folder().read("config/quillwerk/QWK.CSP");
    EXPECT_EQ(StoredSide(layout, kStandardStrip), 4);
    EXPECT_TRUE(run.folder().read("work/floating.png") != run.folder().read("work/docked.png"));
    // After a restart it floats where it was: dragged by its caption to the
    // top of the free area, it docks there again.
    EXPECT_EQ(run.Run("idle\ndown 410 244\nmove 415 249\nmove 300 30\nup 300 30\nidle\nquit\n"), 0);
    EXPECT_EQ(StoredSide(run.folder().read("config/quillwerk/QWK.CSP"), kStandardStrip), 0);
}

TEST(ControlStrips, TheStripListsShowTheDocumentsStyleFontAndZoomFromTheStart) {
    ProgramRun run;
    EXPECT_EQ(run.Run("idle\nshot lists.png\nquit\n"), 0);
    // The style list of the formatting strip (third row) and the zoom list at
    // the end of the standard strip (second row) carry their texts.
    EXPECT_GT(DarkPixels(run, "lists.png", RECT{4, 57, 100, 70}), 20) << "the paragraph style";
    EXPECT_GT(DarkPixels(run, "lists.png", RECT{150, 57, 270, 70}), 20) << "the font";
    EXPECT_GT(DarkPixels(run, "lists.png", RECT{280, 30, 316, 43}), 20) << "the zoom";
}

// A tap on the zoom list's arrow opens it and a tap on an entry chooses it,
// as choosing that entry with the keys does: the ruler and the zoom list's
// face show the new zoom.
TEST(ControlStrips, ATapOnAnEntryOfTheZoomListChoosesIt) {
    ProgramRun run;
    // The zoom list ends the standard strip (second row) with its arrow at x
    // 366; 200 % is the sixth entry of its list, 100 % at the start the fourth.
    ASSERT_EQ(run.Run("clock manual\nidle\nshot start.png\ntap 366 36\nidle\nshot open.png\ntap 300 119\nidle\n"
                      "shot tapped.png\nkey Alt+V\nkey 1\nidle\ntap 366 36\nidle\nkey Down\nkey Down\nkey Enter\nidle\n"
                      "shot keyed.png\nkill\n"),
              9);
    KeepShots(run, "strips_zoom_", {"open.png", "tapped.png", "keyed.png"});
    const RECT ruler = {34, 80, 626, 100}, zoomFace = {278, 28, 358, 45};
    for (const RECT& area : {ruler, zoomFace}) {
        EXPECT_TRUE(Area(run, "tapped.png", area) != Area(run, "start.png", area)) << "the zoom did not change";
        EXPECT_TRUE(Area(run, "tapped.png", area) == Area(run, "keyed.png", area)) << "another zoom than 200 %";
    }
    // The open list shows its last and longest entry, "Previous zoom", whole:
    // the end of its text stands right of where a list as narrow as the
    // former face would end.
    EXPECT_GT(DarkPixels(run, "open.png", RECT{336, 178, 366, 190}), 10) << "the entries are cut off";
}

TEST(ControlStrips, TheFormattingStripStaysWhileTypingAndTheToolsAndViewModeBringTheirOwnStrips) {
    ProgramRun run;
    EXPECT_EQ(run.Run("idle\ntext Typing\nidle\nshot typing.png\ntap 180 10\nidle\nkey S\nidle\nshot objects.png\n"
                      "tap 180 10\nidle\nkey S\nidle\ntap 60 10\nidle\nkey O\nidle\nshot outline.png\nkill\n"),
              9);
    KeepShots(run, "strips_", {"typing.png", "objects.png", "outline.png"});
    // The bold, italic and underline buttons of the formatting strip (third
    // row) and the strip docked at the left edge: the drawing strip while
    // typing and with the selection tool, the outline strip in outline mode.
    const RECT formatButtons = {330, 55, 440, 72}, leftStrip = {2, 50, 28, 170};
    EXPECT_GT(ColouredPixels(run, "typing.png", formatButtons), 20) << "the formatting strip went while typing";
    EXPECT_EQ(ColouredPixels(run, "objects.png", formatButtons), 0)
        << "the formatting strip stays with the selection tool";
    EXPECT_GT(ColouredPixels(run, "outline.png", formatButtons), 20) << "formatting in outline mode";
    const auto left = [&](const char* shot) {
        return PngArea(run.folder().host(std::string("work/") + shot), leftStrip);
    };
    EXPECT_GT(ColouredPixels(run, "typing.png", leftStrip), 20) << "the drawing strip";
    EXPECT_GT(ColouredPixels(run, "objects.png", leftStrip), 20) << "the drawing strip";
    EXPECT_GT(ColouredPixels(run, "outline.png", leftStrip), 20);
    EXPECT_NE(left("outline.png"), left("typing.png")) << "the outline strip in place of the drawing strip";
}

// A strip made to float in the strip manager shows over the main window, and
// stays over it when the window is active again (a tap on the page): the
// windows a window owns are kept above it.
TEST(ControlStrips, AStripMadeToFloatInTheManagerShowsOverTheMainWindow) {
    ProgramRun run;
    // The Tools strip is the seventh row of the manager's list; Floating is the last position.
    EXPECT_EQ(run.Run("clock manual\nidle\nshot before.png\nkey Alt+V\nidle\nkey S\nidle\ntap 160 268\nidle\n"
                      "tap 120 268\nidle\ntap 441 264\nidle\ntap 485 314\nidle\nshot shown.png\ntap 300 300\nidle\n"
                      "shot active.png\nkill\n"),
              9);
    KeepShots(run, "program_floating_tools_", {"shown.png", "active.png"});
    // Without a stored place a floating strip opens at the top left corner of the screen.
    const RECT strip{0, 0, 80, 45};
    EXPECT_TRUE(Area(run, "shown.png", strip) != Area(run, "before.png", strip));
    EXPECT_TRUE(Area(run, "active.png", strip) == Area(run, "shown.png", strip));
}
