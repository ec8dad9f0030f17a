// Delimited paragraphs made into a table from the Table menu, its rows
// sorted and the table made text again, then printed.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_run.h"
#include "tests/app/program_shots.h"

namespace {

TEST(TableConversionsProgram, DelimitedParagraphsBecomeATableThatIsSortedAndMadeTextAgain) {
    if (CommandOutput("command -v pdftotext").empty()) GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    ProgramRun run;
    run.folder().write("work/list.rtf",
                       "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24\\pard Miller;3\\par Adams;10\\par "
                       "Baker;2\\par After the list\\par}\n");
    const std::string script =
        "clock manual\nidle\n"
        // The three delimited paragraphs, then Table > Convert Text to Table with semicolons.
        "key Ctrl+Home\nkey Shift+Down\nkey Shift+Down\nkey Shift+Down\nidle\n"
        "key Alt+T\nidle\nkey X\nidle\nshot to_table_dialog.png\nkey Alt+S\nidle\nshot to_table_semicolons.png\n"
        "key Enter\nidle\nshot table.png\n"
        // In the table: Table > Sort by its first column.
        "key Ctrl+Home\nidle\nkey Alt+T\nidle\nkey S\nidle\nshot sort_dialog.png\nkey Enter\nidle\nshot sorted.png\n"
        // Table > Convert Table to Text with tabs.
        "key Alt+T\nidle\nkey B\nidle\nshot to_text_dialog.png\nkey Enter\nidle\nshot text.png\n"
        "key Ctrl+P\nidle\nkey Enter\nidle\nkill\n";
    EXPECT_EQ(run.Run(script, {"list.rtf"}), 9);
    KeepShots(run, "table_conversions_",
              {"to_table_dialog.png", "to_table_semicolons.png", "table.png", "sort_dialog.png", "sorted.png",
               "to_text_dialog.png", "text.png"});
    const std::string printed = CommandOutput("pdftotext -layout '" + run.folder().host("work/list.pdf") + "' -");
    const size_t adams = printed.find("Adams"), baker = printed.find("Baker"), miller = printed.find("Miller"),
                 after = printed.find("After the list");
    ASSERT_NE(adams, std::string::npos) << printed;
    ASSERT_NE(baker, std::string::npos) << printed;
    ASSERT_NE(miller, std::string::npos) << printed;
    ASSERT_NE(after, std::string::npos) << printed;
    EXPECT_LT(adams, baker);
    EXPECT_LT(baker, miller);
    EXPECT_LT(miller, after);
    // The fields are cut at the semicolons and joined again by tabs.
    EXPECT_EQ(printed.find(';'), std::string::npos) << printed;
    EXPECT_NE(printed.find("10", adams), std::string::npos);
}

}  // namespace
