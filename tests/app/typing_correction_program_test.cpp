// Corrections while typing in the running program: a word the dictionaries
// reject opens the correction pop-up when a delimiter follows it, Enter takes
// the proposal, the close box and the ignore buttons keep the word as typed.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/proofing_run.h"

namespace {

void PrepareCorrections(ProgramRun& run) {
    PrepareProofing(run);
    run.SetGeneralSetting(kTextKeyTypingAids, "1");
}

}  // namespace

TEST(TypingCorrectionProgram, RejectedWordsAreOfferedForCorrection) {
    struct Case {
        const char* typing;
        const char* line;
    } cases[] = {
        // Enter in the proposal takes the first suggestion; the blank follows it.
        {"text the wrod\nkey Space\nidle\nshot popup.png\nkey Enter\nidle\ntext is\n", "the word is"},
        // Undo takes the correction back, with the blank that brought it.
        {"text the wrod\nkey Space\nidle\nkey Enter\nidle\nkey Ctrl+Z\nidle\n", "the wrod"},
        // The close box keeps the word, and typing goes on after it.
        {"text teh\ntext ,\nidle\nkey Esc\nidle\nkey Space\ntext end\n", "teh, end"},
        // Ignore All (tapped) keeps the word, and it opens nothing again.
        {"text teh\nkey Space\nidle\ntap 447 233\nidle\ntext teh\nkey Space\ntext end\n", "teh teh end"},
        // Accepted words and an abbreviation completed by its dot open nothing.
        {"text the word etc.\nkey Space\ntext end\n", "the word etc. end"},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        PrepareCorrections(run);
        EXPECT_EQ(LastLineAfter(run, c.typing, "typing_", {"popup.png"}), c.line) << c.typing;
    }
}

// A word added from the pop-up is accepted again after the program restarts.
TEST(TypingCorrectionProgram, AddedWordsAreKeptAcrossRuns) {
    ProgramRun run;
    PrepareCorrections(run);
    // Add (tapped), then the program is closed without saving the document.
    EXPECT_EQ(
        run.Run("clock manual\nidle\ntext xqzt\nkey Space\nidle\ntap 447 259\nidle\nquit\nidle\nkey N\nidle\nkill\n"),
        0);
    EXPECT_EQ(LastLineAfter(run, "text xqzt\nkey Space\ntext end\n", "typing_", {}), "xqzt end");
}
