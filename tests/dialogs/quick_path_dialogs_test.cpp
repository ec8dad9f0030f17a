/*
 * Tests the dialogs that add and manage quick paths, and the two lists behind them. For the edit
 * dialog the keys are queued first and EditQuickPath is called afterwards, so its own loop
 * consumes them in order; the manager is driven from a callback while it shows. The fixture loads
 * the lists and makes its own folder current before each test, then frees the lists again.
 */
#include <gtest/gtest.h>

#include "base/files/paths.h"
#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "dialogs/quick_path_dialogs.h"
#include "platform/windows/quick_paths.h"
#include "tests/shell/shell_dialogs.h"
#include "tests/support/dialog_shots.h"

namespace {

class QuickPathDialogs : public ShellDialogs {
protected:
    void SetUp() override {
        ShellDialogs::SetUp();
        LoadQuickPaths();
        TryChangeCurrentFolder(folder_.text("").c_str());
    }
    void TearDown() override {
        FreeQuickPaths();
        ShellDialogs::TearDown();
    }
    // Home followed by Shift+End selects whatever the field already holds, so the typed name
    // replaces it instead of being added to it.
    static void TypeName(const std::string& name) {
        QwkTestKey(VK_HOME, 0);
        QwkTestKey(VK_END, QWK_MOD_SHIFT);
        Type(name);
    }
};

TEST_F(QuickPathDialogs, ANewQuickPathTakesTheCurrentFolderAndIsSaved) {
    TypeName("Letters");
    QwkTestKey(VK_RETURN, 0);
    EXPECT_EQ(EditQuickPath(nullptr, 35, nullptr), 1);
    const QuickPathEntry* entry = FindQuickPath("Letters");
    ASSERT_NE(entry, nullptr);
    char current[300] = "";
    // The expected folder is read back from the program, so both sides of the comparison have the
    // program's form of the path.
    GetDriveFolder(current, sizeof current);
    EXPECT_STREQ(entry->folder, current);
    EXPECT_EQ(TheQuickPathList(0)->count, 1);
    // Saved: the next start has it.
    FreeQuickPaths();
    // The lists in memory were just freed, so the entry can only be found again if it was saved.
    LoadQuickPaths();
    EXPECT_NE(FindQuickPath("Letters"), nullptr);
}

TEST_F(QuickPathDialogs, ATakenNameIsReplacedOnlyWhenTheUserAgrees) {
    // The old entry sits in list 1 while the dialog adds to list 0, so the checks add up both
    // counts to notice a duplicate.
    ASSERT_EQ(AddQuickPath(1, "Letters", "\\old"), 1);
    // No: the dialog stays open and nothing changes; Cancel then ends it.
    TypeName("Letters");
    QwkTestKey(VK_RETURN, 0);
    QwkTestKey('N', 0);
    QwkTestKey(VK_ESCAPE, 0);
    EXPECT_EQ(EditQuickPath(nullptr, 35, nullptr), 0);
    EXPECT_STREQ(FindQuickPath("Letters")->folder, "\\old");
    EXPECT_EQ(TheQuickPathList(0)->count + TheQuickPathList(1)->count, 1);
    // Yes: the old entry goes, the new one comes.
    TypeName("Letters");
    QwkTestKey(VK_RETURN, 0);
    // Answers the question that the Enter before it brings up.
    QwkTestKey('Y', 0);
    EXPECT_EQ(EditQuickPath(nullptr, 35, nullptr), 1);
    EXPECT_EQ(TheQuickPathList(1)->count, 0);
    ASSERT_EQ(TheQuickPathList(0)->count, 1);
    EXPECT_STRNE(FindQuickPath("Letters")->folder, "\\old");
}

TEST_F(QuickPathDialogs, AFullListRefusesANewEntry) {
    for (int i = 0; i < kQuickPathListCapacity; ++i)
        ASSERT_EQ(AddQuickPath(0, ("Path " + std::to_string(i)).c_str(), "\\p"), 1);
    TypeName("One more");
    QwkTestKey(VK_RETURN, 0);
    QwkTestKey(VK_RETURN, 0);  // the message
    // No Escape is queued: after the message has been answered, the call has to end by itself with
    // 0.
    EXPECT_EQ(EditQuickPath(nullptr, 35, nullptr), 0);
    EXPECT_EQ(TheQuickPathList(0)->count, kQuickPathListCapacity);
    EXPECT_EQ(FindQuickPath("One more"), nullptr);
}

TEST_F(QuickPathDialogs, TheManagerListsBothListsAndRemovesAnEntry) {
    AddQuickPath(0, "Alpha", "\\a");
    AddQuickPath(1, "Beta", "\\b");
    WhileDialogShows(
        [](HWND dialog) {
            // One entry from each list, shown together in a single list box.
            EXPECT_EQ(SendItemMessage(dialog, 28, LBM_GETCOUNT, 0, 0), 2);
            char shown[100] = "";
            SendItemMessage(dialog, 30, WM_GETTEXT, sizeof shown, reinterpret_cast<LPARAM>(shown));
            // Nothing has been selected by the script yet, so the folder shown is that of the
            // first entry, Alpha.
            EXPECT_STREQ(shown, "\\a");
            SaveScreenShot("quick-paths");
            // Alt+R acts on the selected entry, Y answers the question and Escape closes the
            // manager. Alpha goes, Beta stays.
            QwkTestKey('R', QWK_MOD_ALT);
            QwkTestKey('Y', 0);
            QwkTestKey(VK_ESCAPE, 0);
        },
        [] { EXPECT_EQ(ManageQuickPaths(nullptr), 0); }, false);
    EXPECT_EQ(FindQuickPath("Alpha"), nullptr);
    EXPECT_NE(FindQuickPath("Beta"), nullptr);
}

}  // namespace
