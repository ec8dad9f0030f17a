#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"
#include "tests/app/table_fixtures.h"

namespace {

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

// The sheet's line page sets the line between the cells: a double line
// (the last kind, whatever the table had) reaches the cells' inner sides
// and not the table's edge, undone and redone as one step. (Enter stays
// with the open kind list: OK is tapped.)
TEST(TablePropertiesProgram, TheLinePageDrawsDoubleLinesBetweenTheCells) {
    ProgramRun run;
    const std::string script = std::string(kTable) + SaveAsScript(run, "before.rtf") +
                               "key Alt+O\nidle\nkey P\nidle\nkey Ctrl+Tab\nidle\nkey Ctrl+Tab\nidle\n"
                               "key Ctrl+Tab\nidle\nshot lines.png\nkey Down\nidle\nkey Down\nidle\n"
                               "shot double.png\ntap 453 374\nidle\nshot table.png\n" +
                               SaveAsScript(run, "double.rtf") + "key Ctrl+Z\nidle\n" +
                               SaveAsScript(run, "undone.rtf") + "key Ctrl+Y\nidle\n" +
                               SaveAsScript(run, "redone.rtf") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "table_properties_lines_en_", {"lines.png", "double.png", "table.png"});
    const std::string before = run.folder().read("work/before.rtf");
    const std::string doubled = run.folder().read("work/double.rtf");
    EXPECT_EQ(before.find("\\brdrdb"), std::string::npos);
    // Each cell of a row but the last draws the line on its right.
    const size_t firstRow = doubled.find("\\row");
    ASSERT_NE(firstRow, std::string::npos);
    const std::string row = doubled.substr(0, firstRow);
    EXPECT_NE(row.find("\\clbrdrr\\brdrdb"), std::string::npos) << "a double line between the cells";
    EXPECT_EQ(row.find("\\clbrdrl\\brdrdb"), std::string::npos) << "the table's left edge keeps its line";
    EXPECT_EQ(run.folder().read("work/undone.rtf"), before);
    EXPECT_EQ(run.folder().read("work/redone.rtf"), doubled);
}

// The German sheet speaks German; Escape leaves the table's name as it was.
TEST(TablePropertiesProgram, TheGermanSheetSpeaksGerman) {
    ProgramRun run;
    ChooseLanguage(run, "0");
    const std::string script =
        "clock manual\nidle\nkey Alt+T\nidle\nkey N\nidle\nkey Enter\nidle\ntext A1\nidle\n"
        "key Alt+O\nidle\nkey S\nidle\nshot position.png\nkey Ctrl+Tab\nidle\nshot general.png\n"
        "text Preise\nkey Ctrl+Tab\nidle\nkey Ctrl+Tab\nidle\nshot lines.png\nkey Escape\nidle\n" +
        SaveAsScript(run, "kept.qwd") + "kill\n";
    EXPECT_EQ(run.Run(script), 9);
    KeepShots(run, "table_properties_de_", {"position.png", "general.png", "lines.png"});
    EXPECT_EQ(run.folder().read("work/kept.qwd").find("Preise"), std::string::npos);
}
