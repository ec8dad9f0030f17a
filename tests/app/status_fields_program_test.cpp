// The status line follows the cursor in the whole program: its line and
// column field changes as the user types, moves the cursor with keys or the
// pen, and undoes; the same cursor place shows the same field again, also
// after a tab, which splits the row it stands in but counts as one character.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_shots.h"

namespace {

TEST(StatusFields, LineAndColumnFollowTypingKeysThePenAndUndo) {
    ProgramRun run;
    EXPECT_EQ(
        run.Run(
            "clock manual\nidle\nshot start.png\ntext Quillwerk writes\nidle\nshot typed.png\n"
            "key Home\nidle\nshot home.png\nkey End\nidle\nshot end.png\nkey Enter\nidle\nshot enter.png\n"
            "tap 54 118\nidle\nshot tapped.png\nkey Ctrl+End\nidle\nshot last.png\nkey Ctrl+Z\nidle\nshot undone.png\n"
            "kill\n"),
        9);
    const auto field = [&](const char* shot) { return Area(run, shot, kLineColumnField); };
    const auto start = field("start.png"), typed = field("typed.png"), enter = field("enter.png");
    // Every change of the cursor's place shows in the field.
    EXPECT_TRUE(typed != start) << "typing";
    EXPECT_TRUE(enter != typed && enter != start) << "Enter";
    // The same place shows the same field, however the cursor got there.
    EXPECT_TRUE(field("home.png") == start) << "Home";
    EXPECT_TRUE(field("end.png") == typed) << "End";
    EXPECT_TRUE(field("tapped.png") == start) << "pen tap at the start of the text";
    EXPECT_TRUE(field("last.png") == enter) << "Ctrl+End";
    // The undone typing leaves the empty document.
    EXPECT_TRUE(field("undone.png") == start) << "undo";
    KeepShots(run, "status_", {"typed.png", "enter.png", "last.png", "tapped.png"});
}

TEST(StatusFields, ATabCountsAsOneCharacterOfItsRow) {
    ProgramRun run;
    EXPECT_EQ(run.Run("clock manual\nidle\ntext xyz\nidle\nshot plain.png\nkey BackSpace\nkey BackSpace\nidle\n"
                      "key Tab\ntext z\nidle\nshot tab.png\nkill\n"),
              9);
    EXPECT_TRUE(Area(run, "tab.png", kLineColumnField) == Area(run, "plain.png", kLineColumnField))
        << "Ln 1, Col 4 after x, a tab and z as after xyz";
}

}  // namespace
