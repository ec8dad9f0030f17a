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
