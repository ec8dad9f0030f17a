#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/app/program_shots.h"

namespace {

std::string Fixture(const char* name) {
    std::ifstream in(std::string(QWK_SOURCE_DIR) + "/tests/data/rtf/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// A picture and a check box stand in the text; a rectangle and a line drawn
// from bottom right to top left lie on the page. Saved and opened again, the
// page shows them all where they were.
TEST(ObjectsProgram, ObjectsInTheTextAndOnThePageComeBackFromTheSavedFile) {
    ProgramRun run;
    run.folder().write("work/objects.rtf", Fixture("objects_on_pages.rtf"));
    const std::string saved = DevicePath(run.folder().host("work/saved.qwd"));
    EXPECT_EQ(run.Run("clock manual\nidle\nshot opened.png\n"
                      // Objects > Rectangle, dragged down to the right.
                      "key Alt+O\nidle\ntap 207 111\nidle\ndown 300 290\nmove 360 330\nmove 420 370\nup 420 370\n"
                      "idle\n"
                      // Objects > Line, dragged up to the left.
                      "key Alt+O\nidle\ntap 190 91\nidle\ndown 580 420\nmove 520 360\nmove 460 300\nup 460 300\n"
                      "idle\ntap 120 270\nidle\nshot drawn.png\n"
                      // File > Save As.
                      "key Alt+F\nidle\ntap 52 138\nidle\ntext " +
                          saved + "\nkey Enter\nidle\nkill\n",
                      {"objects.rtf"}),
              9);
    ASSERT_FALSE(run.folder().read("work/saved.qwd").empty());
    EXPECT_EQ(run.Run("clock manual\nidle\nshot reopened.png\nkill\n", {"saved.qwd"}), 9);
    KeepShots(run, "objects_", {"opened.png", "drawn.png", "reopened.png"});

    // The inline picture, red, stands on the first line's baseline.
    const std::vector<uint32_t> picture = Area(run, "opened.png", RECT{155, 115, 195, 155});
    ASSERT_FALSE(picture.empty());
    for (uint32_t c : picture) EXPECT_EQ(c, 0xCC2222u);
    EXPECT_EQ(Area(run, "reopened.png", RECT{155, 115, 195, 155}), picture);
    // The rectangle's left edge and the line's middle where the pen drew them:
    // choosing the tools left the page in place.
    EXPECT_GT(DarkPixels(run, "drawn.png", RECT{298, 300, 303, 360}), 50);
    EXPECT_GT(DarkPixels(run, "drawn.png", RECT{505, 350, 535, 370}), 10);
    const RECT objects = {40, 300, 620, 445};
    EXPECT_EQ(Area(run, "reopened.png", objects), Area(run, "drawn.png", objects));
    EXPECT_EQ(Area(run, "reopened.png", RECT{60, 140, 620, 240}), Area(run, "drawn.png", RECT{60, 140, 620, 240}))
        << "the check box and the framed paragraph";
}
