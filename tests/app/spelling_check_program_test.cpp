// The spelling check in the running program: Tools > Spelling steps through
// the words the dictionaries reject; Enter changes a word to the proposal,
// Change All also changes its later occurrences (the rest of them when the
// dialog is closed), Ignore All passes over them.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/proofing_run.h"

namespace {

// The menu item and the buttons of the centred dialog, in screen pixels.
const std::string kSpellingItem = "tap 254 10\nidle\ntap 285 31\nidle\n";
// From the start of the text: the cursor there, OK for a start at the cursor.
const std::string kOpenCheck = "key Ctrl+Home\nidle\n" + kSpellingItem + "key Enter\nidle\nshot dialog.png\n";
const std::string kTapChangeAll = "tap 447 207\n";
const std::string kTapIgnoreAll = "tap 447 259\n";
const std::string kTapChange = "tap 447 181\n";
const std::string kTapIgnore = "tap 447 233\n";
const std::string kTapUndo = "tap 267 291\n";
const std::string kTapHelp = "tap 350 291\n";

}  // namespace

TEST(SpellingCheckProgram, StepsThroughRejectedWords) {
    struct Case {
        const char* typed;
        std::string answers;
        const char* line;
    } cases[] = {
        // Enter changes each word; the end of the text is reported (Enter closes the message).
        {"I wrod a teh letter", "key Enter\nidle\nkey Enter\nidle\nkey Enter\n", "I word a the letter"},
        // One Undo takes back every change of the check.
        {"I wrod a teh letter", "key Enter\nidle\nkey Enter\nidle\nkey Enter\nidle\nkey Ctrl+Z\n",
         "I wrod a teh letter"},
        // Change All changes the later occurrence while the check goes on.
        {"teh cat and teh dog", kTapChangeAll + "idle\nkey Enter\n", "the cat and the dog"},
        // A later occurrence with a capital keeps it.
        {"teh cat and Teh dog", kTapChangeAll + "idle\nkey Enter\n", "the cat and The dog"},
        // Closing the dialog applies Change All to the rest of the text.
        {"teh wrod and teh", kTapChangeAll + "idle\nkey Esc\n", "the wrod and the"},
        // Ignore All passes over later occurrences.
        {"wrod teh wrod", kTapIgnoreAll + "idle\nkey Enter\nidle\nkey Enter\n", "wrod the wrod"},
        // Undo puts the word of the last change back and offers it again.
        {"I wrod a teh letter",
         "key Enter\nidle\n" + kTapUndo + "idle\nshot undone.png\n" + kTapIgnore + "idle\nkey Enter\nidle\nkey Enter\n",
         "I wrod a the letter"},
        {"I wrod a teh letter", "key Enter\nidle\n" + kTapUndo + "idle\nkey Enter\nidle\nkey Enter\nidle\nkey Enter\n",
         "I word a the letter"},
        // The check's changes, the undone one among them, are still one undo step.
        {"I wrod a teh letter",
         "key Enter\nidle\n" + kTapUndo + "idle\n" + kTapIgnore +
             "idle\nkey Enter\nidle\nkey Enter\nidle\nkey Ctrl+Z\n",
         "I wrod a teh letter"},
        // Help shows the help window; closed, the check goes on where it was.
        {"I wrod a teh letter",
         kTapHelp + "idle\nshot help.png\nkey Esc\nidle\n" + kTapChange + "idle\nkey Enter\nidle\nkey Enter\n",
         "I word a the letter"},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        PrepareProofing(run);
        const std::string lines = std::string("text ") + c.typed + "\n" + kOpenCheck + c.answers;
        EXPECT_EQ(LastLineAfter(run, lines, "spelling_", {"dialog.png", "undone.png", "help.png"}), c.line)
            << c.answers;
    }
}

// A text file opened with misspelt words: the check changes them, and the
// text saved (File > Save As) holds the changes.
TEST(SpellingCheckProgram, ChangesReachTheSavedText) {
    ProgramRun run;
    PrepareProofing(run);
    run.folder().write("work/letter.txt", "A letter with a wrod in it.\r\nAnd teh end.\r\n");
    const std::string work = DevicePath(run.folder().host("work"));
    EXPECT_EQ(run.Run("clock manual\nidle\n" + kOpenCheck +
                          "key Enter\nidle\nkey Enter\nidle\nkey Enter\nidle\nkey Alt+F\nidle\nkey A\nidle\ntext " +
                          work + "\nkey Enter\nidle\ntext checked.txt\nkey Enter\nidle\nkill\n",
                      {"letter.txt"}),
              9);
    EXPECT_EQ(run.folder().read("work/checked.txt"), "A letter with a word in it.\r\nAnd the end.\r\n");
}

// The check starts at the cursor, or at the beginning when the box is ticked.
TEST(SpellingCheckProgram, StartsAtTheCursorOrAtTheBeginning) {
    struct Case {
        std::string answers;
        const char* line;
    } cases[] = {
        // Nothing rejected after the cursor: the message is closed with Enter.
        {kSpellingItem + "key Enter\nidle\nkey Enter\n", "teh cat"},
        {kSpellingItem + "key Space\nkey Enter\nidle\nkey Enter\nidle\nkey Enter\n", "the cat"},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        PrepareProofing(run);
        EXPECT_EQ(LastLineAfter(run, "text teh cat\n" + c.answers, "start_", {}), c.line) << c.answers;
    }
}
