// Corrections while typing in the running program: a word the dictionaries
// reject opens the correction pop-up when a delimiter follows it, Enter takes
// the proposal, the close box and the ignore buttons keep the word as typed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/app/program_run.h"

namespace {

// The table index of US English, whose dictionary the build makes.
constexpr char kUnitedStatesEnglish[] = "7";

// The typed line as the desktop receives it after Shift+Home and Ctrl+C.
std::string TypedLine(ProgramRun& run, const std::string& typing) {
    const std::string script =
        "clock manual\nidle\n" + typing + "key Shift+Home\nkey Ctrl+C\nidle\n" + "desktop-save line.txt\nkill\n";
    const int code = run.Run(script);
    if (code != 9) return "(the run ended with " + std::to_string(code) + ")";
    if (const char* output = std::getenv("QWK_TEST_OUTPUT")) {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(run.folder().host("work")))
            if (entry.path().extension() == ".png")
                fs::copy_file(entry.path(), std::string(output) + "/typing_" + entry.path().filename().string(),
                              fs::copy_options::overwrite_existing);
    }
    return run.folder().read("work/line.txt");
}

}  // namespace

TEST(TypingCorrectionProgram, RejectedWordsAreOfferedForCorrection) {
    struct Case {
        const char* typing;
        const char* line;
    } cases[] = {
        // Enter in the proposal takes the first suggestion; the blank follows it.
        {"text the wrod\nkey Space\nidle\nshot popup.png\nkey Enter\nidle\ntext is\n", "the word is"},
        // The close box keeps the word, and typing goes on after it.
        {"text teh\ntext ,\nidle\nkey Esc\nidle\nkey Space\ntext end\n", "teh, end"},
        // Ignore All (tapped) keeps the word, and it opens nothing again.
        {"text teh\nkey Space\nidle\ntap 447 233\nidle\ntext teh\nkey Space\ntext end\n", "teh teh end"},
        // Accepted words and an abbreviation completed by its dot open nothing.
        {"text the word etc.\nkey Space\ntext end\nidle\nshot abbreviation.png\n", "the word etc. end"},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        run.AddProofingFiles();
        run.SetGeneralSetting(kTextKeyTypingAids, "1");
        run.SetGeneralSetting(kTextKeyDefaultLanguage, kUnitedStatesEnglish);
        EXPECT_EQ(TypedLine(run, c.typing), c.line) << c.typing;
    }
}

// A word added from the pop-up is accepted again after the program restarts.
TEST(TypingCorrectionProgram, AddedWordsAreKeptAcrossRuns) {
    ProgramRun run;
    run.AddProofingFiles();
    run.SetGeneralSetting(kTextKeyTypingAids, "1");
    run.SetGeneralSetting(kTextKeyDefaultLanguage, kUnitedStatesEnglish);
    // Add (tapped), then the program is closed without saving the document.
    EXPECT_EQ(
        run.Run("clock manual\nidle\ntext xqzt\nkey Space\nidle\ntap 447 259\nidle\nquit\nidle\nkey N\nidle\nkill\n"),
        0);
    EXPECT_EQ(TypedLine(run, "text xqzt\nkey Space\ntext end\n"), "xqzt end");
}
