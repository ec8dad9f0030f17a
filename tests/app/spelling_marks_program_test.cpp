// Background spelling in the running program: a misspelt word typed is
// marked with a red wave under it once typing pauses; the words around it
// are not, also in the language a new user's English interface chooses, and
// in Spanish against the Spanish dictionary.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/app/program_shots.h"
#include "tests/app/proofing_run.h"

namespace {

int RedPixels(const ProgramRun& run, const RECT& area) {
    int red = 0;
    for (uint32_t c : Area(run, "marked.png", area))
        if (((c >> 16) & 0xFF) > 160 && ((c >> 8) & 0xFF) < 96 && (c & 0xFF) < 96) ++red;
    return red;
}

}  // namespace

TEST(SpellingMarksProgram, TypedMisspeltWordIsMarked) {
    // With US English set, and with no language set in an English interface,
    // which then proofs in US English rather than the table's first language.
    for (bool languageSet : {true, false}) {
        ProgramRun run;
        run.AddProofingFiles();
        if (languageSet) run.SetGeneralSetting(kTextKeyDefaultLanguage, kUnitedStatesEnglish);
        run.SetGeneralSetting(kTextKeySpellWhileTyping, "1");
        // The waits let the pause after typing pass; the idle turns lay the marked row out again.
        EXPECT_EQ(run.Run("clock manual\nidle\ntext the wrod is here\nwait 100\nidle\nidle\nwait 100\nidle\nidle\n"
                          "shot marked.png\nkill\n"),
                  9);
        KeepShots(run, languageSet ? "marks_" : "marks_interface_", {"marked.png"});
        // The first row of text: "the" from x 53, "wrod" from 73, "is here" from 103.
        EXPECT_EQ(RedPixels(run, RECT{52, 112, 70, 132}), 0) << languageSet;
        EXPECT_GT(RedPixels(run, RECT{72, 112, 100, 132}), 8) << languageSet;
        EXPECT_EQ(RedPixels(run, RECT{102, 112, 145, 132}), 0) << languageSet;
    }
}

TEST(SpellingMarksProgram, TypedMisspeltSpanishWordIsMarkedAgainstTheSpanishDictionary) {
    ProgramRun run;
    run.AddProofingFiles();
    run.SetGeneralSetting(kTextKeyDefaultLanguage, kSpanish);
    run.SetGeneralSetting(kTextKeySpellWhileTyping, "1");
    // Words with accents and the tilde that an English dictionary would mark too.
    EXPECT_EQ(run.Run("clock manual\nidle\ntext señor qeu vivía\nwait 100\nidle\nidle\nwait 100\nidle\nidle\n"
                      "shot marked.png\nkill\n"),
              9);
    KeepShots(run, "marks_spanish_", {"marked.png"});
    // The first row of text: "señor" from x 54, "qeu" from 86, "vivía" from 109.
    EXPECT_EQ(RedPixels(run, RECT{52, 112, 83, 132}), 0);
    EXPECT_GT(RedPixels(run, RECT{85, 112, 107, 132}), 8);
    EXPECT_EQ(RedPixels(run, RECT{108, 112, 145, 132}), 0);
}
