// A table inserted into a cell of another in the running program: typed
// into, saved as RTF and opened again, both tables keep their cells.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

const std::string kInsertTable = "key Alt+I\nidle\nkey T\nidle\nkey Enter\nidle\n";

// The inner cells are nested cells inside the outer table's second cell.
void ExpectNestedCells(const std::string& rtf) {
    const size_t outer = rtf.find("Outer\\cell");
    const size_t inner = rtf.find("Inner\\nestcell");
    const size_t second = rtf.find("Second\\nestcell");
    ASSERT_NE(outer, std::string::npos) << rtf;
    ASSERT_NE(inner, std::string::npos) << rtf;
    ASSERT_NE(second, std::string::npos) << rtf;
    EXPECT_LT(outer, inner);
    EXPECT_LT(inner, second);
    EXPECT_NE(rtf.find("\\cell", second), std::string::npos) << rtf;
}

TEST(NestedTableProgram, ATableInACellIsSavedAndOpenedAgainInsideItsCell) {
    ProgramRun run;
    const std::string script = "clock manual\nidle\n" + kInsertTable + "text Outer\nkey Tab\nidle\n" + kInsertTable +
                               "text Inner\nkey Tab\nidle\ntext Second\nidle\nshot nested.png\n" +
                               SaveAsScript(run, "nested.rtf") + "kill\n";
    ASSERT_EQ(run.Run(script), 9);
    KeepShots(run, "nested_table_", {"nested.png"});
    ExpectNestedCells(run.folder().read("work/nested.rtf"));
    // Opened again and saved under another name, the inner table is still in its cell.
    ASSERT_EQ(
        run.Run("clock manual\nidle\nshot reopened.png\n" + SaveAsScript(run, "again.rtf") + "kill\n", {"nested.rtf"}),
        9);
    KeepShots(run, "nested_table_", {"reopened.png"});
    ExpectNestedCells(run.folder().read("work/again.rtf"));
    // The inner table still fills its cell: the line between its rows reaches as far. The cell's side
    // margins once came back as the outer row's gap and narrowed the inner table on every reopening.
    const RECT innerLine = {276, 132, 493, 143};
    EXPECT_GT(DarkPixels(run, "nested.png", innerLine), 200);
    EXPECT_EQ(DarkPixels(run, "reopened.png", innerLine), DarkPixels(run, "nested.png", innerLine));
}

}  // namespace
