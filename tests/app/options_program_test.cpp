// The options sheet in the whole program: Tools > Options... shows its four
// pages, and what is confirmed there is in force after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "resources/resource_ids.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

// Left of the document, where the vertical ruler stands when shown.
constexpr RECT kVerticalRulerArea = {36, 110, 48, 400};

// The lines that open the sheet and take a shot of each page, its tabs tapped in turn.
std::string PageShots(const char* toolsKey) {
    return std::string("idle\nkey ") + toolsKey +
           "\nidle\nkey O\nidle\nshot view.png\ntap 177 128\nidle\nshot general.png\ntap 245 128\nidle\n"
           "shot language.png\nkey Alt+F\nidle\nshot reform.png\nkey Escape\nidle\ntap 303 128\nidle\n"
           "shot files.png\nkey Escape\nidle\nkill\n";
}

// The proofing files and the thesauri: the language page offers the languages that have them all.
void AddLanguageFiles(ProgramRun& run) {
    namespace fs = std::filesystem;
    run.AddProofingFiles();
    for (const fs::directory_entry& entry : fs::directory_iterator(QWK_PROGRAM_DIR))
        if (entry.path().extension() == ".thn")
            fs::copy_file(entry.path(), run.folder().host("program/") + entry.path().filename().string());
}

TEST(OptionsProgram, TheFourPagesInEnglishAndGerman) {
    for (const char* variant : {"2", "0"}) {
        ProgramRun run;
        AddLanguageFiles(run);
        ChooseLanguage(run, variant);
        const bool german = variant[0] == '0';
        EXPECT_EQ(run.Run(PageShots(german ? "Alt+W" : "Alt+X")), 9);
        KeepShots(run, german ? "options_de_" : "options_en_",
                  {"view.png", "general.png", "language.png", "reform.png", "files.png"});
    }
}

// Options set on three pages are in force after a restart: the vertical ruler
// shows, and the sheet shows them again.
TEST(OptionsProgram, ConfirmedOptionsSurviveARestart) {
    ProgramRun run;
    AddLanguageFiles(run);
    EXPECT_EQ(run.Run("idle\nshot before.png\nkey Alt+X\nidle\nkey O\nidle\ntap 122 175\nidle\n"
                      "tap 177 128\nidle\nkey Alt+N\ntext 50\nidle\ntap 245 128\nidle\ntap 122 221\nidle\n"
                      "tap 303 128\nidle\nkey Alt+R\ntext 3\nidle\nshot set.png\nkey Enter\nidle\nquit\nidle\n"
                      "key N\nidle\n"),
              0);
    EXPECT_EQ(run.Setting(kTextSectionGeneral, kTextKeyVerticalRuler), "1");
    EXPECT_EQ(run.Setting(kTextSectionGeneral, kTextKeyUndoLimit), "50");
    EXPECT_EQ(run.Setting(kTextSectionGeneral, kTextKeySpellWhileTyping), "1");
    EXPECT_EQ(run.Setting(kTextSectionRecentFiles, kTextKeyRecentCount), "3");
    EXPECT_EQ(run.Run("idle\nshot after.png\nkey Alt+X\nidle\nkey O\nidle\nshot view.png\ntap 177 128\nidle\n"
                      "shot general.png\ntap 245 128\nidle\nshot language.png\ntap 303 128\nidle\n"
                      "shot files.png\nkey Escape\nidle\nkill\n"),
              9);
    EXPECT_NE(Area(run, "before.png", kVerticalRulerArea), Area(run, "after.png", kVerticalRulerArea));
    KeepShots(run, "options_restart_",
              {"before.png", "set.png", "after.png", "view.png", "general.png", "language.png", "files.png"});
}

// Another interface language chosen in the sheet shows at once: the menu bar
// and the strips look as they do when the program starts in that language,
// and the next start opens it.
TEST(OptionsProgram, AnotherInterfaceLanguageShowsAtOnce) {
    // The menu bar and the two strips below it.
    constexpr RECT kBars = {0, 0, 640, 75};
    ProgramRun switched;
    ChooseLanguage(switched, "2");
    EXPECT_EQ(switched.Run("idle\nkey Alt+X\nidle\nkey O\nidle\ntap 177 128\nidle\nkey Tab\nkey Tab\nkey Tab\nkey "
                           "Tab\nkey Up\nidle\ntap 272 266\nidle\n"
                           "shot chosen.png\nkey Enter\nidle\nshot bars.png\nkey Alt+W\nidle\nshot tools.png\n"
                           "key Escape\nidle\nkill\n"),
              9);
    EXPECT_EQ(switched.Setting(kTextSectionGeneral, kTextKeyLanguage), "0");
    ProgramRun german;
    ChooseLanguage(german, "0");
    EXPECT_EQ(german.Run("idle\nshot bars.png\nkey Alt+W\nidle\nshot tools.png\nkey Escape\nidle\nkill\n"), 9);
    EXPECT_EQ(Area(switched, "bars.png", kBars), Area(german, "bars.png", kBars));
    EXPECT_EQ(Area(switched, "tools.png", {0, 0, 640, 300}), Area(german, "tools.png", {0, 0, 640, 300}));
    KeepShots(switched, "options_switch_", {"chosen.png", "bars.png", "tools.png"});
    KeepShots(german, "options_german_", {"bars.png", "tools.png"});
}

}  // namespace
