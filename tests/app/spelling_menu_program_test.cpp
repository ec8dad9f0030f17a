// The pop-up menu of a marked word in the running program: its suggestions
// on top, and choosing one puts it in the word's place.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"
#include "tests/app/proofing_run.h"

namespace {

// Types a line with the misspelt "wrod" and holds the pen on it once it is marked.
constexpr char kHoldOnMarkedWord[] =
    "text the wrod is here\nwait 100\nidle\nidle\nwait 100\nidle\nidle\nhold 85 120\nidle\n";

void PrepareMarks(ProgramRun& run) {
    PrepareProofing(run);
    run.SetGeneralSetting(kTextKeySpellWhileTyping, "1");
}

}  // namespace

TEST(SpellingMenuProgram, ASuggestionReplacesTheWord) {
    struct Case {
        const char* choice;
        const char* line;
    } cases[] = {
        // Enter takes the first suggestion, which the menu highlights.
        {"shot menu.png\nkey Enter\n", "the word is here"},
        // The third suggestion, tapped; undo brings the word back.
        {"tap 118 170\nidle\n", "the prod is here"},
        {"tap 118 170\nidle\nkey Ctrl+Z\n", "the wrod is here"},
        // Escape closes the menu and leaves the word.
        {"key Esc\n", "the wrod is here"},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        PrepareMarks(run);
        EXPECT_EQ(LastLineAfter(run, std::string(kHoldOnMarkedWord) + c.choice, "spelling_menu_", {"menu.png"}), c.line)
            << c.choice;
    }
}

// Added to the dictionary (tapped), or ignored everywhere, the word stays and loses its mark.
TEST(SpellingMenuProgram, AnAcceptedWordLosesItsMark) {
    for (const char* tap : {"tap 150 257\n", "tap 133 237\n"}) {
        ProgramRun run;
        PrepareMarks(run);
        EXPECT_EQ(run.Run(std::string("clock manual\nidle\n") + kHoldOnMarkedWord + tap +
                          "idle\nwait 100\nidle\nidle\nshot accepted.png\nkill\n"),
                  9);
        KeepShots(run, "spelling_menu_", {"accepted.png"});
        int red = 0;
        for (uint32_t c : Area(run, "accepted.png", RECT{72, 112, 100, 132}))
            if (((c >> 16) & 0xFF) > 160 && ((c >> 8) & 0xFF) < 96 && (c & 0xFF) < 96) ++red;
        EXPECT_EQ(red, 0) << tap;
    }
}

// New German with the reform check: "daß" is marked as a spelling the reform
// changed; its menu offers "dass" under the entry of the choice dialog, and
// the dialog (in either interface language) changes it too.
TEST(SpellingMenuProgram, AReformMarkOffersTheNewSpelling) {
    struct Case {
        const char* interfaceLanguage;
        const char* choice;
        const char* line;
    } cases[] = {
        {nullptr, "shot reform.png\nkey Enter\n", "dass es"},
        {nullptr, "tap 130 157\nidle\nshot reform_choice.png\nkey Enter\nidle\n", "dass es"},
        {"0", "tap 130 157\nidle\nshot reform_choice_de.png\nkey Esc\nidle\n", "da\xC3\x9F es"},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        if (c.interfaceLanguage) ChooseLanguage(run, c.interfaceLanguage);
        PrepareMarks(run);
        std::filesystem::copy_file(std::string(QWK_PROGRAM_DIR) + "/gerconv.thn",
                                   run.folder().host("program/gerconv.thn"));
        run.SetGeneralSetting(kTextKeyDefaultLanguage, "1");
        run.SetGeneralSetting(kTextKeySpellMarks2, "1");
        const std::string script =
            "text da\xC3\x9F es\nwait 100\nidle\nidle\nwait 100\nidle\nidle\nhold 60 120\nidle\n";
        EXPECT_EQ(LastLineAfter(run, script + c.choice, "spelling_menu_",
                                {"reform.png", "reform_choice.png", "reform_choice_de.png"}),
                  c.line)
            << c.choice;
    }
}
