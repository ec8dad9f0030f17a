#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

// The \cellx values of the first row of an RTF file: each cell's right edge in twips.
std::vector<int> FirstRowEdges(const std::string& rtf) {
    std::vector<int> edges;
    const size_t end = rtf.find("\\row");
    for (size_t at = rtf.find("\\cellx"); at < end; at = rtf.find("\\cellx", at + 1))
        edges.push_back(std::stoi(rtf.substr(at + 6)));
    return edges;
}

const char* const kTable = "clock manual\nidle\nkey Alt+I\nidle\nkey T\nidle\nkey Enter\nidle\ntext A1\nidle\n";

}  // namespace

// Objects > Properties in a table opens its sheet: position and size (only
// the size for a table in the text) and the general page, where the name
// typed is kept. Table > Cell Format gives the cell a new width, undone and
// redone.
TEST(TablePropertiesProgram, TheSheetRenamesTheTableAndTheCellWidthIsUndoneAndRedone) {
    ProgramRun run;
    const std::string script = std::string(kTable) +
                               "key Alt+O\nidle\nkey P\nidle\nshot position.png\nkey Ctrl+Tab\nidle\n"
                               "shot general.png\ntext Prices\nkey Enter\nidle\n" +
                               SaveAsScript(run, "before.rtf") +
                               "key Alt+T\nidle\nkey E\nidle\ntext 1.5\nkey Enter\nidle\nshot narrow.png\n" +
                               SaveAsScript(run, "narrow.rtf") + "key Ctrl+Z\nidle\n" +
                               SaveAsScript(run, "undone.rtf") + "key Ctrl+Y\nidle\n" +
                               SaveAsScript(run, "redone.rtf") + SaveAsScript(run, "named.qwd") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "table_properties_en_", {"position.png", "general.png", "narrow.png"});
    EXPECT_NE(run.folder().read("work/named.qwd").find("Prices"), std::string::npos) << "the name is saved";
    const std::vector<int> before = FirstRowEdges(run.folder().read("work/before.rtf"));
    const std::vector<int> narrow = FirstRowEdges(run.folder().read("work/narrow.rtf"));
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(narrow.size(), 3u);
    EXPECT_NEAR(narrow[0] - (before[0] - (before[1] - before[0])), 1440 * 3 / 2, 20) << "1.5 inches wide";
    EXPECT_EQ(FirstRowEdges(run.folder().read("work/undone.rtf")), before);
    EXPECT_EQ(FirstRowEdges(run.folder().read("work/redone.rtf")), narrow);
}

// The German sheet speaks German; Escape leaves the table's name as it was.
TEST(TablePropertiesProgram, TheGermanSheetSpeaksGerman) {
    ProgramRun run;
    ChooseLanguage(run, "0");
    const std::string script =
        "clock manual\nidle\nkey Alt+T\nidle\nkey N\nidle\nkey Enter\nidle\ntext A1\nidle\n"
        "key Alt+O\nidle\nkey S\nidle\nshot position.png\nkey Ctrl+Tab\nidle\nshot general.png\n"
        "text Preise\nkey Escape\nidle\n" +
        SaveAsScript(run, "kept.qwd") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "table_properties_de_", {"position.png", "general.png"});
    EXPECT_EQ(run.folder().read("work/kept.qwd").find("Preise"), std::string::npos);
}
