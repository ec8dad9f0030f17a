// The draft view in the whole program: text typed in it is drawn at once with
// the caret after it and the status line following, also after the whole-page
// zoom, which leaves no caret behind at its old place and puts the text and
// the ruler back where they stood.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_shots.h"

namespace {

// The second paragraph's row in the draft view, from the window's left edge.
constexpr RECT kSecondRow = {34, 118, 420, 137};
// The first paragraph's row and the horizontal ruler.
constexpr RECT kFirstRow = {34, 102, 626, 117};
constexpr RECT kRuler = {34, 80, 626, 100};
// The empty window below the two paragraphs.
constexpr RECT kBelowText = {34, 140, 626, 440};

TEST(DraftViewProgram, TypingIsDrawnWithTheCaretAndTheStatusLineFollows) {
    ProgramRun run;
    EXPECT_EQ(run.Run("clock manual\nidle\ntext Quarterly report\nkey Enter\ntext Second paragraph.\nidle\n"
                      "key Alt+V\nkey D\nidle\nshot draft.png\ntext  more\nidle\nshot typed.png\n"
                      "key Home\nidle\nshot home.png\nkey Alt+V\nkey P\nidle\nkey Alt+V\nkey W\nidle\n"
                      "key Alt+V\nkey D\nidle\nshot zoomed.png\nkey End\nidle\nshot end.png\nkill\n"),
              9);
    const auto row = [&](const char* shot) { return Area(run, shot, kSecondRow); };
    const auto field = [&](const char* shot) { return Area(run, shot, kLineColumnField); };
    EXPECT_TRUE(row("typed.png") != row("draft.png")) << "the typed words are drawn";
    // The text stands still; only the caret moves with Home and End.
    EXPECT_TRUE(row("home.png") != row("typed.png")) << "a caret is drawn in the row";
    EXPECT_TRUE(row("end.png") != row("zoomed.png")) << "a caret is drawn in the row after the whole-page zoom";
    EXPECT_TRUE(Area(run, "zoomed.png", kFirstRow) == Area(run, "draft.png", kFirstRow))
        << "the text stands where it stood before the whole-page zoom";
    EXPECT_TRUE(Area(run, "zoomed.png", kRuler) == Area(run, "draft.png", kRuler)) << "so does the ruler";
    EXPECT_TRUE(field("typed.png") != field("draft.png")) << "typing";
    EXPECT_TRUE(field("home.png") != field("typed.png")) << "Home";
    EXPECT_TRUE(Area(run, "zoomed.png", kBelowText) == Area(run, "draft.png", kBelowText))
        << "no caret is left below the text";
    KeepShots(run, "draft_view_", {"draft.png", "typed.png", "home.png", "zoomed.png", "end.png"});
}

}  // namespace
