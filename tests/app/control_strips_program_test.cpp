#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/app/program_run.h"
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

// Dark pixels of an area of a screenshot: the text a list shows there.
int DarkPixels(const ProgramRun& run, const std::string& shot, const RECT& area) {
    int dark = 0;
    for (uint32_t c : PngArea(run.folder().host("work/" + shot), area))
        if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 96) ++dark;
    return dark;
}

}  // namespace

TEST(ControlStrips, AStripDraggedOffItsDockFloatsAndStaysSoAfterARestart) {
    ProgramRun run;
    // The standard strip is the second row; a press right of its buttons is on its surface.
    EXPECT_EQ(run.Run("idle\nshot docked.png\ndown 600 36\nmove 606 42\nmove 400 250\nup 400 250\nidle\n"
                      "shot floating.png\nquit\n"),
              0);
    const std::string layout = run.folder().read("program/QWK.CSP");
    EXPECT_EQ(StoredSide(layout, kStandardStrip), 4);
    EXPECT_TRUE(run.folder().read("work/floating.png") != run.folder().read("work/docked.png"));
    // After a restart it floats where it was: dragged by its caption to the
    // top of the free area, it docks there again.
    EXPECT_EQ(run.Run("idle\ndown 410 244\nmove 415 249\nmove 300 30\nup 300 30\nidle\nquit\n"), 0);
    EXPECT_EQ(StoredSide(run.folder().read("program/QWK.CSP"), kStandardStrip), 0);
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
