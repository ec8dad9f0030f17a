// Dialogs in the running program: where they show, and that the pen and the
// caption's OK button reach them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/settings/registry_profile.h"
#include "tests/app/program_shots.h"
#include "wince/api/registry.h"

namespace {

// The middle of the screen, where a message box shows.
constexpr RECT kBoxMiddle{230, 200, 420, 300};

TEST(DialogsProgram, AMessageBoxOverATabbedPageShowsWholeAndTakesATap) {
    ProgramRun run;
    // Enter in the find field looks for a text that is not there: the box
    // that says so belongs to the page, but shows in the middle of the
    // screen, not cut off by the page; a tap on its OK button closes it.
    EXPECT_EQ(run.Run("clock manual\nidle\ntext cat and cat\nkey Ctrl+H\nidle\ntext zzz\nidle\nshot page.png\n"
                      "key Enter\nidle\nshot box.png\ntap 316 275\nidle\nshot closed.png\nkey Esc\nidle\nkill\n"),
              9);
    KeepShots(run, "program_message_box_", {"page.png", "box.png", "closed.png"});
    EXPECT_TRUE(Area(run, "box.png", kBoxMiddle) != Area(run, "page.png", kBoxMiddle));
    EXPECT_TRUE(Area(run, "closed.png", kBoxMiddle) == Area(run, "page.png", kBoxMiddle));
}

TEST(DialogsProgram, TheCaptionOkButtonEndsTheOpenDialogAsItsOkButtonDoes) {
    ProgramRun run;
    run.folder().write("work/letter.txt", "A letter opened by the caption's OK button.\r\n");
    const std::string work = DevicePath(run.folder().host("work"));
    // The open dialog shows whole in the middle of the screen; its caption's
    // OK button opens the named file.
    EXPECT_EQ(run.Run("clock manual\nidle\nshot empty.png\nkey Ctrl+O\nidle\ntext " + work +
                      "\nkey Enter\nidle\ntext letter.txt\nidle\ntap 541 117\nidle\nshot opened.png\nkill\n"),
              9);
    EXPECT_EQ(run.Run("clock manual\nidle\nshot letter.png\nkill\n", {"letter.txt"}), 9);
    KeepShots(run, "program_caption_ok_", {"empty.png", "opened.png", "letter.png"});
    const RECT document{40, 110, 600, 200};
    EXPECT_TRUE(Area(run, "opened.png", document) != Area(run, "empty.png", document));
    EXPECT_TRUE(Area(run, "opened.png", document) == Area(run, "letter.png", document));
}

// The open dialog over the page in each language, kept as a picture: the
// German one differs from the English one where its texts are.
TEST(DialogsProgram, TheOpenDialogShowsInTheLanguageOfTheUser) {
    std::vector<std::vector<uint32_t>> dialogs;
    for (const char* variant : {"2", "0"}) {
        ProgramRun run;
        // The language the user chose at an earlier start, in the program's registry.
        std::filesystem::create_directories(run.folder().host("config/quillwerk"));
        QwkSetRegistryFile(run.folder().host("config/quillwerk/registry.reg").c_str());
        RegProfileSet("Ostrabyte", "Language", variant);
        QwkSetRegistryFile(nullptr);
        EXPECT_EQ(run.Run("clock manual\nidle\nshot empty.png\nkey Ctrl+O\nidle\nshot open.png\nkey Esc\nidle\nkill\n"),
                  9);
        KeepShots(run, std::string("program_file_dialog_") + (variant[0] == '0' ? "de_" : "en_"), {"open.png"});
        EXPECT_TRUE(Area(run, "open.png", kBoxMiddle) != Area(run, "empty.png", kBoxMiddle)) << variant;
        // The caption and the buttons, away from the folder names of the run.
        dialogs.push_back(Area(run, "open.png", RECT{160, 130, 480, 150}));
    }
    EXPECT_TRUE(dialogs[0] != dialogs[1]);
}

}  // namespace
