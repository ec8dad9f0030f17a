// Pictures of the strip manager, the key assignment dialog and the user-tool
// dialog in English and German, compared with their reference images (see
// tests/data/screenshots/README.md for making them anew).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/resources/resource_file.h"
#include "base/system/program_folders.h"
#include "commandbars/command_catalogue.h"
#include "commandbars/keys/keyboard_dialogs.h"
#include "commandbars/strips/strip_manager.h"
#include "commandbars/strips/user_button_dialog.h"
#include "commandbars/user_tools.h"
#include "tests/commandbars/strip_fixture.h"
#include "tests/support/device/reference_image.h"
#include "tests/support/dialog_shots.h"
#include "wince/api/user.h"

namespace {

void OpenLanguage(int german) {
    FlushResourceCaches();
    ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", german ? 0 : 2, "335", kTextVersion),
              1);
}

// The dialog's window as it shows, against its reference.
void LooksLikeItsReference(HWND dialog, const std::string& name) {
    RECT window = {};
    ASSERT_TRUE(GetWindowRect(dialog, &window)) << name;
    const std::string shot = SaveScreenToCompare(name);
    ASSERT_EQ(CropPng(shot, window), 1) << name;
    EXPECT_EQ(CompareWithReference(shot, name, kFontTolerance), "");
}

class CommandDialogShots : public StripTest {};

}  // namespace

TEST_F(CommandDialogShots, InEnglishAndGerman) {
    // The user-tool dialog shows its icon file in the program folder: one
    // folder for every run, not the test's temporary one.
    std::snprintf(TheProgramFolders()->programFolder, sizeof TheProgramFolders()->programFolder, "%s", "\\Quillwerk\\");
    InstallCommandCatalogue();
    MakeStrip({Def(5600, kKindIconButton)});
    for (const int german : {0, 1}) {
        OpenLanguage(german);
        const std::string language = german ? "de" : "en";
        LoadUserTools(nullptr);
        TheKeyboardMaps();
        LoadKeyboardMaps();
        WhileDialogShows([&](HWND dialog) { LooksLikeItsReference(dialog, "strip_manager_" + language); },
                         [&] { RunStripManager(frame_, 0x200, 0); });
        WhileDialogShows([&](HWND dialog) { LooksLikeItsReference(dialog, "key_assignment_" + language); },
                         [&] { RunKeyAssignmentDialog(frame_, nullptr, 0); });
        WhileDialogShows([&](HWND dialog) { LooksLikeItsReference(dialog, "user_tool_" + language); },
                         [&] { EditUserButton(frame_, 0); });
        FreeUserTools();
        FreeKeyboardMaps();
    }
    OpenLanguage(0);
}
