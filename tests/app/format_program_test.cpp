#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_shots.h"

// The size and font boxes of the format strip take what is typed into them
// whole, while their lists are open: "18" is 18 points, "Arial" is Arial.
TEST(FormatStripProgram, TypedSizesAndFontNamesAreTakenWhole) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    EXPECT_EQ(run.Run("clock manual\nidle\nkey Ctrl+G\nidle\ntext 18\nkey Enter\nidle\n"
                      "key Ctrl+A\nidle\ntext Arial\nkey Enter\nidle\ntext Typed\nidle\nshot typed.png\n"
                      "key Ctrl+S\nidle\ntext " +
                      work + "\nkey Enter\nidle\ntext typed.rtf\nkey Enter\nidle\nkill\n"),
              9);
    KeepShots(run, "format_strip_", {"typed.png"});
    const std::string rtf = run.folder().read("work/typed.rtf");
    std::smatch font;
    ASSERT_TRUE(std::regex_search(rtf, font, std::regex(R"(\{\\f(\d+)[^;{}]*Arial;)"))) << rtf.substr(0, 400);
    std::smatch run18;
    ASSERT_TRUE(std::regex_search(rtf, run18, std::regex(R"(\\f(\d+)[^ ]*\\fs(\d+)[^ ]* Typed)")))
        << rtf.substr(rtf.find("Typed") > 200 ? rtf.find("Typed") - 200 : 0, 260);
    EXPECT_EQ(run18[1], font[1]);
    EXPECT_EQ(run18[2], "36");
}

// Format > Tabs... (Ctrl+T) opens the tabs dialog; a stop set there is the paragraph's.
TEST(FormatProgram, TheTabsCommandSetsAStop) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    EXPECT_EQ(run.Run("clock manual\nidle\ntext Tabbed\nkey Ctrl+T\nidle\nshot tabs.png\ntext 2\nkey Alt+S\nidle\n"
                      "key Enter\nidle\nkey Ctrl+S\nidle\ntext " +
                      work + "\nkey Enter\nidle\ntext tabs.rtf\nkey Enter\nidle\nkill\n"),
              9);
    KeepShots(run, "format_", {"tabs.png"});
    const std::string rtf = run.folder().read("work/tabs.rtf");
    EXPECT_NE(rtf.find("\\tx2880"), std::string::npos)
        << rtf.substr(rtf.find("Tabbed") > 300 ? rtf.find("Tabbed") - 300 : 0, 320);
}
