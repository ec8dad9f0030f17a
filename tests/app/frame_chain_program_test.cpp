// Three text frames linked into a chain in the running program: the text of
// the first runs on through all three; a header is written in its frame.
// Each step is undone and redone, and the native file brings it all back.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

// The frames are drawn at these rows with the text tool's strips shown; the
// selection tool hides a strip and the page moves up, so taps and
// measurements use the rows each frame covers either way.
constexpr int kFrameTops[3] = {130, 220, 310};
constexpr int kFrameHeight = 60;
constexpr int kStripShift = 27;

RECT FrameInside(int frame) { return RECT{110, kFrameTops[frame] + 3, 290, kFrameTops[frame] + 20}; }
int FrameRow(int frame) { return kFrameTops[frame] + (kFrameHeight - kStripShift) / 2; }
std::string TapFrame(int frame) { return "tap 200 " + std::to_string(FrameRow(frame)) + "\nidle\n"; }
// The frame's context menu, and one of its items by its key.
std::string FrameMenu(int frame, const char* key) {
    return "hold 200 " + std::to_string(FrameRow(frame)) + "\nkey " + key + "\nidle\n";
}
const std::string kSelectionTool = "tap 168 10\nidle\nkey S\nidle\n";
const std::string kUndo = "key Ctrl+Z\nidle\n";
const std::string kRedo = "key Ctrl+Y\nidle\n";

// Text in a frame: many dark pixels; an empty frame has next to none (a caret at most).
constexpr int kTextShown = 15;
constexpr int kNothingShown = 5;

// The three frames drawn with the frame tool, and the first frame's text
// (the last frame drawn left the text tool on): more lines than it shows.
std::string ThreeFramesWithText() {
    std::string script = "clock manual\nidle\n";
    for (int top : kFrameTops)
        script += "tap 14 133\nidle\ndown 100 " + std::to_string(top) + "\nmove 200 " + std::to_string(top + 30) +
                  "\nmove 300 " + std::to_string(top + kFrameHeight) + "\nup 300 " +
                  std::to_string(top + kFrameHeight) + "\nidle\n";
    script += TapFrame(0);
    for (int line = 1; line <= 14; ++line) script += "text line " + std::to_string(line) + "\nkey Return\n";
    return script;
}

TEST(FrameChainProgram, TextRunsThroughThreeLinkedFramesAndAHeaderIsWrittenInItsFrame) {
    ProgramRun run;
    std::string script = ThreeFramesWithText() + "idle\nshot typed.png\n";
    // Linked through the frames' context menus: the text runs on into the
    // second frame, then into the third.
    script += kSelectionTool + FrameMenu(0, "L") + TapFrame(1) + "shot linked_two.png\n";
    script += FrameMenu(1, "L") + TapFrame(2) + "shot linked.png\n";
    // The last link undone and redone.
    script += kUndo + "shot link_undone.png\n" + kRedo + "shot link_redone.png\n";
    // Insert > Header makes the header and takes the cursor into it.
    script += "key Alt+I\nidle\nkey H\nidle\ntext Running head\nidle\nshot header.png\n" + kUndo +
              "shot header_undone.png\n" + kRedo + "shot header_redone.png\n" + SaveAsScript(run, "chain.qwd") +
              "kill\n";
    ASSERT_EQ(run.Run(script), 9);
    KeepShots(run, "frame_chain_",
              {"typed.png", "linked_two.png", "linked.png", "link_undone.png", "link_redone.png", "header.png",
               "header_undone.png", "header_redone.png"});
    ASSERT_EQ(run.Run("clock manual\nidle\nshot reopened.png\nkill\n", {run.folder().host("work/chain.qwd")}), 9);
    KeepShots(run, "frame_chain_", {"reopened.png"});

    const auto shows = [&](const char* shot, int frame) { return DarkPixels(run, shot, FrameInside(frame)); };
    EXPECT_GT(shows("typed.png", 0), kTextShown);
    EXPECT_LT(shows("typed.png", 1), kNothingShown);
    EXPECT_GT(shows("linked_two.png", 1), kTextShown);
    EXPECT_LT(shows("linked_two.png", 2), kNothingShown);
    EXPECT_GT(shows("linked.png", 2), kTextShown);
    EXPECT_LT(shows("link_undone.png", 2), kNothingShown);
    EXPECT_EQ(Area(run, "link_redone.png", FrameInside(2)), Area(run, "linked.png", FrameInside(2)));
    // The header's line at the top of the window, its typing undone and redone.
    const RECT header = {60, 104, 300, 118};
    EXPECT_GT(DarkPixels(run, "header.png", header), kTextShown);
    EXPECT_LT(DarkPixels(run, "header_undone.png", header), kNothingShown);
    EXPECT_EQ(Area(run, "header_redone.png", header), Area(run, "header.png", header));
    // Reopened, the chain still carries the text through all three frames.
    for (int frame = 0; frame < 3; ++frame) EXPECT_GT(shows("reopened.png", frame), kTextShown) << frame;
    // Printed, the header comes back too.
    ASSERT_EQ(run.Run("kill\n", {"/P", "chain.qwd"}), 0);
    const std::string text = CommandOutput("pdftotext -layout '" + run.folder().host("work/chain.pdf") + "' -");
    if (text.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_NE(text.find("Running head"), std::string::npos) << text;
    EXPECT_LT(text.find("Running head"), text.find("line 1")) << text;
    EXPECT_NE(text.find("line 9"), std::string::npos) << text;
}

// Objects > Link Text Frames, then a tap on the middle frame of the chain:
// the program asks whether to take the frame out of its chain (a message box
// opened while the pen is down), and Yes does: the text runs from the first
// frame on into the last. The box ends the pen's tracking, or the program
// would never come to rest again.
TEST(FrameChainProgram, TheMiddleFrameUnlinkedThroughTheLinkToolLeavesTheChainAndIsUndone) {
    ProgramRun run;
    std::string script = ThreeFramesWithText() + kSelectionTool + FrameMenu(0, "L") + TapFrame(1) + FrameMenu(1, "L") +
                         TapFrame(2) + "shot linked.png\n";
    script += "key Alt+O\nidle\nkey K\nidle\n" + TapFrame(1) + "shot asked.png\nkey Y\nidle\nshot unlinked.png\n" +
              kUndo + "shot relinked.png\nkill\n";
    ASSERT_EQ(run.Run(script), 9);
    KeepShots(run, "frame_chain_unlink_", {"linked.png", "asked.png", "unlinked.png", "relinked.png"});
    const auto shows = [&](const char* shot, int frame) { return DarkPixels(run, shot, FrameInside(frame)); };
    EXPECT_GT(shows("linked.png", 2), kTextShown);
    EXPECT_LT(shows("unlinked.png", 1), kNothingShown);
    EXPECT_GT(shows("unlinked.png", 2), kTextShown);
    EXPECT_NE(Area(run, "unlinked.png", FrameInside(2)), Area(run, "linked.png", FrameInside(2)));
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(Area(run, "relinked.png", FrameInside(frame)), Area(run, "linked.png", FrameInside(frame))) << frame;
}

}  // namespace
