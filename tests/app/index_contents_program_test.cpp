// The index and the table of contents in the running program: entries marked
// through Tools > Mark Index Entry, the index and the contents built through
// their dialogs, saved natively and as RTF and printed with their page numbers.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

// Tools is Alt+X; its items Mark Index Entry (I), Build Index (X) and Table of Contents (B).
const std::string kMark = "key Alt+X\nidle\nkey I\nidle\n";
const std::string kBuildIndex = "key Alt+X\nidle\nkey X\nidle\n";
const std::string kContents = "key Alt+X\nidle\nkey B\nidle\n";

TEST(ProgramIndexContents, MarkedEntriesAndHeadingsArePrintedInTheIndexAndTheContentsWithTheirPages) {
    ProgramRun run;
    const std::string script =
        "clock manual\nidle\nkey Alt+1\ntext Fruit\nkey Enter\nkey Alt+0\ntext Apple\n" + kMark +
        "shot mark.png\nkey Enter\nidle\nkey Enter\nkey Ctrl+Enter\nkey Alt+1\ntext Trees\nkey Enter\nkey Alt+0\n"
        "text Banana\n" +
        kMark + "key Enter\nidle\nkey Enter\nidle\n" + kBuildIndex + "shot index.png\nkey Enter\nidle\n" +
        "key Ctrl+Home\nidle\n" + kContents + "shot contents.png\nkey Enter\nidle\nshot built.png\n" +
        SaveAsScript(run, "index.rtf") + SaveAsScript(run, "index.qwd") + "kill\n";
    ASSERT_EQ(run.Run(script), 9);
    KeepShots(run, "program_index_contents_", {"mark.png", "index.png", "contents.png", "built.png"});
    for (const char* name : {"index.qwd", "index.rtf"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(run.Run("kill\n", {"/P", name}), 0);
        const std::string pdf = std::string(name).substr(0, std::string(name).find('.')) + ".pdf";
        const std::string text = CommandOutput("pdftotext -layout '" + run.folder().host("work/" + pdf) + "' -");
        if (text.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        // The contents list both headings with their pages, the index both entries with theirs.
        EXPECT_NE(text.find("Fruit"), std::string::npos) << text;
        const size_t fruit = text.find("Fruit");
        const size_t trees = text.find("Trees");
        ASSERT_NE(trees, std::string::npos) << text;
        EXPECT_LT(fruit, trees);
        const std::string fruitLine = text.substr(fruit, text.find('\n', fruit) - fruit);
        const std::string treesLine = text.substr(trees, text.find('\n', trees) - trees);
        EXPECT_EQ(fruitLine.back(), '1') << fruitLine;
        EXPECT_EQ(treesLine.back(), '2') << treesLine;
        EXPECT_NE(text.find("Apple, 1"), std::string::npos) << text;
        EXPECT_NE(text.find("Banana, 2"), std::string::npos) << text;
    }
}

}  // namespace
