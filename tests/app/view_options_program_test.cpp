// The view options of the View menu in the whole program: formatting marks
// are drawn after the text while shown, and the choice outlives the run.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_shots.h"

namespace {

// The first row right of the caret: a blank between two words and the paragraph end.
constexpr RECT kAfterText = {58, 106, 200, 124};

TEST(ViewOptionsProgram, FormattingMarksShowAfterTheTextAndStayChosenForTheNextRun) {
    ProgramRun run;
    EXPECT_EQ(run.Run("idle\ntext a b\nkey Enter\nidle\nshot plain.png\nkey Alt+V\nkey M\nidle\nshot marks.png\n"
                      "key Alt+V\nidle\nshot menu.png\nkey Escape\nkey Escape\nidle\nquit\nidle\nkey N\nidle\n"),
              0);
    const std::vector<uint32_t> plain = Area(run, "plain.png", kAfterText);
    EXPECT_NE(Area(run, "marks.png", kAfterText), plain) << "a paragraph mark is drawn";
    // The next run starts with the marks shown; choosing again hides them.
    EXPECT_EQ(run.Run("idle\ntext a b\nkey Enter\nidle\nshot again.png\nkey Alt+V\nkey M\nidle\nshot hidden.png\nquit\n"
                      "idle\nkey N\nidle\n"),
              0);
    EXPECT_EQ(Area(run, "again.png", kAfterText), Area(run, "marks.png", kAfterText));
    EXPECT_EQ(Area(run, "hidden.png", kAfterText), plain);
    KeepShots(run, "view_options_", {"plain.png", "marks.png", "menu.png", "again.png", "hidden.png"});
}

}  // namespace
