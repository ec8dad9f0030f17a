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
    const std::string script =
        "clock manual\nidle\ntext Main text\n" + kInsertFootnote + "shot dialog.png\nkey Escape\nidle\ntext  text\n" +
        kInsertFootnote + "key Enter\nidle\ntext First note.\nidle\nshot note.png\n" + kGoToReference + "text  then\n" +
        kInsertFootnote + "tap 193 237\nidle\ntext *\nidle\nshot custom.png\n" +
        "key Enter\nidle\ntext Second note.\nidle\n" + kGoToReference + "text  end.\nidle\n" + "shot back.png\n" +
        SaveAsScript(run, "notes.rtf") + SaveAsScript(run, "notes.qwd") + "kill\n";
    ASSERT_EQ(run.Run(script), 9);
    KeepShots(run, "program_footnotes_", {"dialog.png", "note.png", "custom.png", "back.png"});
    // Both the native file and RTF keep the notes with their marks.
    for (const char* name : {"notes.qwd", "notes.rtf"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(run.Run("kill\n", {"/P", name}), 0);
        const std::string text = CommandOutput("pdftotext -layout '" + run.folder().host("work/notes.pdf") + "' -");
        if (text.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        // The cursor came back behind each reference: the main text reads on there.
        const size_t main = text.find("Main text text1 then* end.");
        const size_t first = text.find("First note.");
        const size_t second = text.find("Second note.");
        ASSERT_NE(main, std::string::npos) << text;
        ASSERT_NE(first, std::string::npos) << text;
        ASSERT_NE(second, std::string::npos) << text;
        // Each note begins with its mark, raised in the note read from RTF (a line of its own for pdftotext).
        EXPECT_EQ(text[text.find_last_not_of(" \n", first - 1)], '1') << text;
        EXPECT_EQ(text[text.find_last_not_of(" \n", second - 1)], '*') << text;
        // The notes stand at the foot of the page, well below the text, in the order of their references.
        ASSERT_LT(main, first);
        EXPECT_GT(std::count(text.begin() + main, text.begin() + first, '\n'), 3);
        EXPECT_LT(first, second);
    }
}

// The options button of the mark dialog sets the notes after the text (the
// last item of the opened position list): the note follows the last line
// instead of standing at the page foot.
TEST(ProgramFootnotes, NotesSetAfterTheTextInTheOptionsFollowIt) {
    ProgramRun run;
    const std::string options =
        "key Alt+O\nidle\nkey Alt+P\nkey Down\nkey Down\nkey Down\nidle\nshot options.png\nkey Enter\nidle\n"
        "key Enter\nidle\n";
    ASSERT_EQ(run.Run("clock manual\nidle\ntext Main text\n" + kInsertFootnote + options +
                      "key Enter\nidle\ntext Closing note.\nidle\n" + SaveAsScript(run, "after.qwd") + "kill\n"),
              9);
    KeepShots(run, "program_footnote_options_", {"options.png"});
    ASSERT_EQ(run.Run("kill\n", {"/P", "after.qwd"}), 0);
    const std::string text = CommandOutput("pdftotext -layout '" + run.folder().host("work/after.pdf") + "' -");
    if (text.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const size_t main = text.find("Main text1");
    const size_t note = text.find("1Closing note.");
    ASSERT_NE(main, std::string::npos) << text;
    ASSERT_NE(note, std::string::npos) << text;
    ASSERT_LT(main, note);
    EXPECT_LE(std::count(text.begin() + main, text.begin() + note, '\n'), 3) << text;
}

}  // namespace
