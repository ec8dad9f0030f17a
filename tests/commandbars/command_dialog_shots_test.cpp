// Pictures of the strip manager, the key assignment dialog and the user-tool
// dialog in English and German, saved to the test output for looking at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/resources/resource_file.h"
#include "commandbars/command_catalogue.h"
#include "commandbars/keyboard_dialogs.h"
#include "commandbars/strip_manager.h"
#include "commandbars/user_button_dialog.h"
#include "commandbars/user_tools.h"
#include "tests/commandbars/strip_fixture.h"
#include "tests/support/dialog_shots.h"

namespace {

void OpenLanguage(int german) {
    FlushResourceCaches();
    ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", german ? 0 : 2, "335", kTextVersion),
              1);
}

class CommandDialogShots : public StripTest {};

}  // namespace

TEST_F(CommandDialogShots, InEnglishAndGerman) {
    if (!std::getenv("QWK_TEST_OUTPUT")) GTEST_SKIP() << "QWK_TEST_OUTPUT names no folder for the pictures";
    InstallCommandCatalogue();
    MakeStrip({Def(5600, kKindIconButton)});
    for (const int german : {0, 1}) {
        OpenLanguage(german);
        const std::string language = german ? "de" : "en";
        LoadUserTools(nullptr);
        TheKeyboardMaps();
        LoadKeyboardMaps();
        WhileDialogShows([&](HWND) { SaveScreenShot("strip_manager_" + language); },
                         [&] { RunStripManager(frame_, 0x200, 0); });
        WhileDialogShows([&](HWND) { SaveScreenShot("key_assignment_" + language); },
                         [&] { RunKeyAssignmentDialog(frame_, nullptr, 0); });
        WhileDialogShows([&](HWND) { SaveScreenShot("user_tool_" + language); }, [&] { EditUserButton(frame_, 0); });
        FreeUserTools();
        FreeKeyboardMaps();
    }
    OpenLanguage(0);
}
