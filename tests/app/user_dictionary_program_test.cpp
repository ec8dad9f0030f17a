// Tools > User Dictionary... in the running program: a word added to the
// user dictionary is listed after a restart; deleted, and with OK, it leaves
// the dictionary, whose file goes with its last word.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"
#include "tests/app/proofing_run.h"

TEST(UserDictionaryProgram, AnAddedWordIsListedAfterARestartAndDeleted) {
    ProgramRun run;
    PrepareProofing(run);
    run.SetGeneralSetting(kTextKeyTypingAids, "1");
    // Added from the correction pop-up (tapped), then the program ends without saving the document.
    EXPECT_EQ(
        run.Run("clock manual\nidle\ntext xqzt\nkey Space\nidle\ntap 447 259\nidle\nquit\nidle\nkey N\nidle\nkill\n"),
        0);
    const std::string file = "config/quillwerk/english.udc";
    ASSERT_TRUE(std::filesystem::exists(run.folder().host(file)));
    // Listed after the restart; deleted and confirmed, its file goes.
    EXPECT_EQ(run.Run("clock manual\nidle\nkey Alt+X\nidle\nkey U\nidle\nshot user_dictionary.png\n"
                      "tap 294 257\nidle\nshot deleted.png\ntap 294 285\nidle\nkill\n"),
              9);
    KeepShots(run, "user_dictionary_", {"user_dictionary.png", "deleted.png"});
    EXPECT_FALSE(std::filesystem::exists(run.folder().host(file)));
}

// The file is written back as it was read: a last word without its line
// feed is kept (before, it was not read and so was lost), leading blanks
// and an end-of-file line go; the German dialog speaks German.
TEST(UserDictionaryProgram, OkWritesTheWordsBackWhole) {
    ProgramRun run;
    ChooseLanguage(run, "0");
    PrepareProofing(run);
    const std::string file = "config/quillwerk/english.udc";
    run.folder().write(file, "alpha\r\n  gamma\r\n\x1A\r\nbeta");
    EXPECT_EQ(run.Run("clock manual\nidle\nkey Alt+W\nidle\nkey B\nidle\nshot user_dictionary_de.png\n"
                      "tap 294 285\nidle\nkill\n"),
              9);
    KeepShots(run, "user_dictionary_", {"user_dictionary_de.png"});
    EXPECT_EQ(run.folder().read(file), "alpha\r\ngamma\r\nbeta\r\n");
}
