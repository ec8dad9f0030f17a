// Footnotes in the running program: Insert > Footnote asks for the mark and
// puts the cursor into the new note, Go to Footnote leads back behind the
// reference, and the notes are saved and printed at the foot of their page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

// Insert > Footnote is Alt+I, F (which the file item shares), Enter; from a
// note's text Go to Footnote Mark is Alt+I, O. A tap on the custom mark button
// leads on into the mark field.
const std::string kInsertFootnote = "key Alt+I\nidle\nkey F\nidle\nkey Enter\nidle\n";
const std::string kGoToReference = "key Alt+I\nidle\nkey O\nidle\n";

TEST(ProgramFootnotes, NotesInsertedWithTheirMarksArePrintedAtThePageFoot) {
    ProgramRun run;
    const std::string script = "clock manual\nidle\ntext Main text\n" + kInsertFootnote +
                               "shot dialog.png\nkey Escape\nidle\ntext  text\n" + kInsertFootnote +
                               "key Enter\nidle\ntext First note.\nidle\nshot note.png\n" + kGoToReference +
                               "text  then\n" + kInsertFootnote + "tap 193 237\nidle\ntext *\nidle\nshot custom.png\n" +
                               "key Enter\nidle\ntext Second note.\nidle\n" + kGoToReference + "text  end.\nidle\n" +
                               "shot back.png\n" + SaveAsScript(run, "notes.qwd") + "kill\n";
    ASSERT_EQ(run.Run(script), 9);
    KeepShots(run, "program_footnotes_", {"dialog.png", "note.png", "custom.png", "back.png"});
    ASSERT_EQ(run.Run("kill\n", {"/P", "notes.qwd"}), 0);
    const std::string text = CommandOutput("pdftotext -layout '" + run.folder().host("work/notes.pdf") + "' -");
    if (text.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The cursor came back behind each reference: the main text reads on there.
    const size_t main = text.find("Main text text1 then* end.");
    const size_t first = text.find("1First note.");
    const size_t second = text.find("*Second note.");
    ASSERT_NE(main, std::string::npos) << text;
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    // The notes stand at the foot of the page, well below the text, in the order of their references.
    ASSERT_LT(main, first);
    EXPECT_GT(std::count(text.begin() + main, text.begin() + first, '\n'), 3);
    EXPECT_LT(first, second);
}

}  // namespace
