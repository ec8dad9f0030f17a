// Edit > Go To in the running program: the cursor follows a page typed by
// its number, a bookmark typed by its name and a text frame named with other
// letter case (the next letter typed goes into the frame), in the English and
// the German interface.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

struct GoToKeys {
    const char* language;  // "2" English, "0" German
    const char* insert;    // the Insert menu and its Bookmark...
    const char* bookmark;
    const char* frame;  // the second frame's name, in other letter case
};

class ProgramGoTo : public ::testing::TestWithParam<GoToKeys> {};

// The line from the caret to its end goes to the desktop's clipboard and into the file.
std::string CopyLine(const std::string& file) { return "key Shift+End\nkey Ctrl+C\nidle\ndesktop-save " + file + "\n"; }

TEST_P(ProgramGoTo, APageABookmarkAndANamedFrameAreReached) {
    const GoToKeys& k = GetParam();
    ProgramRun run;
    ChooseLanguage(run, k.language);
    const std::string prefix = std::string("program_go_to_") + (k.language[0] == '0' ? "de_" : "en_");
    std::string script = "clock manual\nidle\n";
    // Two text frames drawn with the frame tool; the caret stands in the
    // second one, whose text is typed.
    for (int top : {130, 250})
        script += "tap 14 133\nidle\ndown 100 " + std::to_string(top) + "\nmove 200 " + std::to_string(top + 30) +
                  "\nup 300 " + std::to_string(top + 60) + "\nidle\n";
    script += "text Beta\nidle\n";
    // Four pages of main text, a bookmark at the start of the third.
    script +=
        "tap 500 400\nidle\ntext Page one\nkey Ctrl+Enter\ntext Page two\nkey Ctrl+Enter\ntext Page three\n"
        "key Home\nidle\nkey Alt+" +
        std::string(k.insert) + "\nidle\nkey " + k.bookmark +
        "\nidle\ntext Target\nkey Enter\nidle\nkey End\nkey Ctrl+Enter\ntext Page four\nidle\n";
    // A page: its number typed over the one shown.
    script +=
        "key Ctrl+Home\nidle\nkey Ctrl+6\nidle\nkey Tab\nkey End\nkey Backspace\ntext 2\nidle\nshot page.png\n"
        "key Enter\nidle\n" +
        CopyLine("page.txt");
    // A bookmark: the third kind of the list.
    script +=
        "key Ctrl+Home\nidle\nkey Ctrl+6\nidle\nkey Down\nkey Down\nidle\nkey Tab\ntext Target\nidle\n"
        "shot bookmark.png\nkey Enter\nidle\n" +
        CopyLine("bookmark.txt");
    // A frame by its name: the cursor enters its text, where a letter typed goes.
    script += "key Ctrl+Home\nidle\nkey Ctrl+6\nidle\nkey Down\nkey Down\nkey Down\nidle\nkey Tab\ntext " +
              std::string(k.frame) +
              "\nidle\nshot object.png\nkey Enter\nidle\nshot entered.png\ntext Q\nidle\nshot typed.png\nkill\n";
    const int exitCode = run.Run(script);
    KeepShots(run, prefix, {"page.png", "bookmark.png", "object.png", "entered.png", "typed.png"});
    ASSERT_EQ(exitCode, 9);
    EXPECT_EQ(run.folder().read("work/page.txt").rfind("Page two", 0), 0u);
    EXPECT_EQ(run.folder().read("work/bookmark.txt").rfind("Page three", 0), 0u);
    const RECT frame = {90, 232, 212, 284}, firstLine = {50, 104, 620, 118};
    EXPECT_NE(Area(run, "typed.png", frame), Area(run, "entered.png", frame));
    EXPECT_EQ(Area(run, "typed.png", firstLine), Area(run, "entered.png", firstLine));
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgramGoTo,
                         ::testing::Values(GoToKeys{"2", "I", "B", "frame2"}, GoToKeys{"0", "E", "X", "rahmen2"}));

}  // namespace
