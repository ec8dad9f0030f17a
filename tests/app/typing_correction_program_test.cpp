// Corrections while typing in the running program: a word the dictionaries
// reject opens the correction pop-up when a delimiter follows it, Enter takes
// the proposal, the close box and the ignore buttons keep the word as typed;
// Module... defines a text module named by the word, whose text takes its place.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_scripts.h"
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

// Module... opens the text modules dialog with a new module named by the word;
// the text typed there replaces the word (as an expansion does), and the module
// expands the next time its name is typed.
TEST(TypingCorrectionProgram, ModuleDefinesATextModuleForTheWord) {
    constexpr char kDefine[] = "text teh\nkey Space\nidle\ntap 447 285\nidle\n";
    struct Case {
        const char* interfaceLanguage;
        std::string steps;
        const char* line;
    } cases[] = {
        {nullptr, std::string(kDefine) + "shot define.png\ntext Best wishes\nidle\ntap 449 349\nidle\ntext end\n",
         "Best wishes end"},
        {nullptr, std::string(kDefine) + "text Best wishes\nidle\ntap 449 349\nidle\nkey Enter\ntext teh\nkey Space\n",
         "Best wishes "},
        // Cancelled, or left empty, no module is defined: the pop-up stays, and
        // closed it keeps the word as typed.
        {nullptr,
         std::string(kDefine) + "text Best wishes\nidle\ntap 518 349\nidle\nkey N\nidle\nkey Esc\nidle\ntext end\n",
         "teh end"},
        {nullptr, std::string(kDefine) + "tap 449 349\nidle\nkey Esc\nidle\ntext end\n", "teh end"},
        // Esc in the editor cancels as the Cancel button does.
        {nullptr,
         std::string(kDefine) + "text Best wishes\nidle\nkey Esc\nidle\nkey N\nidle\nkey Esc\nidle\ntext end\n",
         "teh end"},
        {"0", std::string(kDefine) + "shot define_de.png\ntap 518 349\nidle\nkey Esc\nidle\n", "teh "},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        if (c.interfaceLanguage) ChooseLanguage(run, c.interfaceLanguage);
        PrepareCorrections(run);
        EXPECT_EQ(LastLineAfter(run, c.steps, "typing_", {"define.png", "define_de.png"}), c.line) << c.steps;
    }
}
