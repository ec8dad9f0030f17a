// The shell's dialogs in English and German, shot while they show, each
// checked to lie on the screen with its caption in the language's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "docfile/document_list.h"
#include "platform/windows/program_facts.h"
#include "shell/about_box.h"
#include "shell/tips_dialog.h"
#include "tests/shell/shell_dialogs.h"
#include "tests/support/dialog_shots.h"
#include "views/documents/document_manager.h"

namespace {

// One language run: name ends up in test names and picture names, variant picks the resource file
// (2 English, 0 German), and managerCaption is the title expected from that file.
struct Language {
    const char* name;
    int variant;
    const char* managerCaption;
};

class ShellScreens : public ShellDialogs, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        ShellDialogs::SetUp();
        // The base SetUp has already opened variant 2, so its cached texts are dropped before this
        // run's own file is opened; otherwise the German run could show English ones.
        FlushResourceCaches();
        ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", GetParam().variant, "335",
                                   kTextVersion),
                  1);
        // Full-screen dialogs take the screen's size.
        TheProgramFacts()->frameWindow = nullptr;
        ResetTipsRun();
    }
    void TearDown() override {
        // Released while the settings and resource file of the base fixture are still in place.
        FreeDocumentManagerState();
        ShellDialogs::TearDown();
    }
    // Checks and shoots the dialog while run keeps it open. The checks are EXPECTs, so a dialog
    // that fails one is still shot; a null caption leaves the title unchecked.
    void Shoot(const std::string& name, const std::function<void()>& run, const char* caption = nullptr) {
        WhileDialogShows(
            [&](HWND dialog) {
                RECT box;
                GetWindowRect(dialog, &box);
                EXPECT_GE(box.left, 0) << name;
                EXPECT_GE(box.top, 0) << name;
                // Right and bottom lie just outside the box, so a full-screen dialog has right
                // equal to SM_CXSCREEN and passes.
                EXPECT_LE(box.right, GetSystemMetrics(SM_CXSCREEN)) << name;
                EXPECT_LE(box.bottom, GetSystemMetrics(SM_CYSCREEN)) << name;
                if (caption) {
                    EXPECT_EQ(WindowText(dialog), caption) << name;
                }
                SaveScreenShot(name + "-" + GetParam().name);
            },
            run);
    }
};

TEST_P(ShellScreens, DialogsFitTheScreen) {
    Shoot("about", [] { RunAboutBox(nullptr); });
    // Gives the manager's folder one document to find.
    folder_.write("letter.qwd", "x");
    Shoot(
        "document-manager", [&] { RunDocumentManager(nullptr, 0, folder_.text("").c_str(), nullptr); },
        GetParam().managerCaption);
    // The 1 asks for the tips on request, which shows them even when they are switched off for the
    // start.
    Shoot("tips", [] { RunTipsDialog(nullptr, 1); });
}

INSTANTIATE_TEST_SUITE_P(Languages, ShellScreens,
                         ::testing::Values(Language{"en", 2, "Document Manager"}, Language{"de", 0, "Dokumentmanager"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace
