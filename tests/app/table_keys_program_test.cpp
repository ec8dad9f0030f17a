#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/app/program_shots.h"

namespace {

// The texts of the cells of an RTF file's tables, row by row: what stands
// before each \cell once control words are left out and \tab is a tab.
std::vector<std::vector<std::string>> RtfCells(const std::string& rtf) {
    std::vector<std::vector<std::string>> rows(1);
    std::string text;
    for (size_t i = 0; i < rtf.size();) {
        if (rtf[i] == '\r' || rtf[i] == '\n' || rtf[i] == '{' || rtf[i] == '}') {
            ++i;
            continue;
        }
        if (rtf[i] != '\\') {
            text += rtf[i++];
            continue;
        }
        size_t end = i + 1;
        while (end < rtf.size() && (std::isalnum(static_cast<unsigned char>(rtf[end])) || rtf[end] == '-')) ++end;
        const std::string word = rtf.substr(i + 1, end - i - 1);
        if (end < rtf.size() && rtf[end] == ' ') ++end;
        i = end;
        if (word == "tab") {
            text += '\t';
        } else if (word == "cell") {
            rows.back().push_back(text);
        } else if (word == "row") {
            rows.emplace_back();
        }
        if (word != "tab") text.clear();
    }
    rows.pop_back();
    return rows;
}

}  // namespace

// A table inserted from the Insert menu takes its cells' texts through Tab
// and Shift+Tab (which select the whole text of the cell they reach, so
// typing replaces it); Ctrl+Tab types a tab into a cell, and Tab in the last
// cell appends a row. The saved file holds every text in its cell.
TEST(TableKeysProgram, TabMovesBetweenCellsAndAppendsARowAtTheEnd) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    EXPECT_EQ(run.Run("clock manual\nidle\nkey Alt+I\nidle\nkey T\nidle\nkey Enter\nidle\n"
                      "text One\nkey Tab\nidle\ntext Two\nkey Shift+Tab\nidle\ntext First\nkey Tab\nidle\n"
                      "key End\nkey Ctrl+Tab\ntext 2\nkey Tab\nkey Tab\nidle\ntext Three\n"
                      "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nidle\ntext Last\nkey Tab\nidle\ntext New\nidle\n"
                      "shot typed.png\nkey Ctrl+S\nidle\ntext " +
                      work + "\nkey Enter\nidle\ntext cells.rtf\nkey Enter\nidle\nkill\n"),
              9);
    KeepShots(run, "table_keys_", {"typed.png"});
    const std::vector<std::vector<std::string>> expected = {
        {"First", "Two\t2", ""}, {"Three", "", ""}, {"", "", "Last"}, {"New", "", ""}};
    EXPECT_EQ(RtfCells(run.folder().read("work/cells.rtf")), expected);
}

// Down and Up go from row to row in the caret's column; Down in the last row
// leaves the table for the text after it, and Up from there goes back into
// the last row's first cell. Ctrl+Home in a cell goes to the start of the
// document, in the line before the table.
TEST(TableKeysProgram, UpAndDownMoveBetweenRowsAndOutOfTheTable) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    EXPECT_EQ(run.Run("clock manual\nidle\ntext Intro\nkey Enter\nkey Alt+I\nidle\nkey T\nidle\nkey Enter\nidle\n"
                      "key Tab\ntext B1\nkey Down\nidle\ntext B2\nkey Down\nidle\ntext B3\nkey Down\nidle\n"
                      "text After\nkey Up\nidle\ntext !\nkey Up\nkey Up\nidle\ntext ?\nkey Ctrl+Home\nidle\n"
                      "text Start\nidle\nshot moved.png\nkey Ctrl+S\nidle\ntext " +
                      work + "\nkey Enter\nidle\ntext rows.rtf\nkey Enter\nidle\nkill\n"),
              9);
    KeepShots(run, "table_rows_", {"moved.png"});
    const std::string rtf = run.folder().read("work/rows.rtf");
    const std::vector<std::vector<std::string>> expected = {{"?", "B1", ""}, {"", "B2", ""}, {"!", "B3", ""}};
    EXPECT_EQ(RtfCells(rtf), expected);
    const size_t firstCell = rtf.find("\\cell"), lastRow = rtf.rfind("\\row");
    EXPECT_LT(rtf.find("StartIntro"), firstCell);
    EXPECT_GT(rtf.find("After"), lastRow);
    EXPECT_NE(lastRow, std::string::npos);
}

// A table inserted in an empty paragraph takes its place: no empty line is
// left before the table for typing to overlap it. Up in the first row of a
// table that opens the document stays in the table; Down in the last row
// leaves it for the line after it.
TEST(TableKeysProgram, ATableInsertedInAnEmptyParagraphTakesItsPlace) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    EXPECT_EQ(run.Run("clock manual\nidle\nkey Alt+I\nidle\nkey T\nidle\nkey Enter\nidle\n"
                      "text A1\nkey Up\nidle\ntext X\nkey Down\nkey Down\nkey Down\nidle\ntext After\nidle\n"
                      "shot placed.png\nkey Ctrl+S\nidle\ntext " +
                      work + "\nkey Enter\nidle\ntext placed.rtf\nkey Enter\nidle\nkill\n"),
              9);
    KeepShots(run, "table_placed_", {"placed.png"});
    const std::string rtf = run.folder().read("work/placed.rtf");
    const std::vector<std::vector<std::string>> expected = {{"A1X", "", ""}, {"", "", ""}, {"", "", ""}};
    EXPECT_EQ(RtfCells(rtf), expected);
    const size_t table = rtf.find("\\trowd");
    ASSERT_NE(table, std::string::npos);
    // \par alone, not the start of \pard or \paperw, ends a paragraph.
    size_t ends = 0;
    for (size_t at = rtf.find("\\par"); at < table; at = rtf.find("\\par", at + 1))
        if (!std::isalpha(static_cast<unsigned char>(rtf[at + 4]))) ++ends;
    EXPECT_EQ(ends, 0u) << "no paragraph before the table";
    EXPECT_GT(rtf.find("After"), rtf.rfind("\\row"));
}
