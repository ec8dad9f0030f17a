/*
 * Tests the file field, one field record that drives a group of controls: name, folders, current
 * folder, types, drives and quick paths. The fixture opens a plain form with these controls on a
 * folder holding two files and a subfolder. The tests then hand names to AcceptFileName or send
 * commands, and compare the lists, the record and the path buffer. A result of 0 keeps the dialog
 * open, as after a pattern or a folder, and 1 means a file was accepted. The last test calls the
 * text helpers without a dialog.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/files/paths.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/field_reading.h"
#include "dialogs/file_list_fields.h"
#include "dialogs/message_boxes.h"
#include "platform/windows/quick_paths.h"
#include "tests/dialogs/field_form.h"
#include "tests/support/dialog_host.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// The controls are found by their distance from this first id, so the ids in FileItems must keep
// these offsets. The quick path button, for example, is 60 + 7 = 67.
constexpr int kGroupField = 60;  // name, folders, current folder, types, drives, -, -, quick paths

std::vector<TestDialogItem> FileItems() {
    return {
        {"VLCOMBOBOX", kGroupField, 4, 4, 120, 60, kVisible | kTab | kGroupField, ""},
        {"VLLISTBOX", kGroupField + 1, 4, 20, 120, 40, kVisible | kTab, ""},
        {"VLSTATIC", kGroupField + 2, 4, 62, 120, 10, kVisible, ""},
        {"VLCOMBOBOX", kGroupField + 3, 4, 74, 120, 60, kVisible | kTab, ""},
        {"VLCOMBOBOX", kGroupField + 4, 130, 4, 40, 60, kVisible | kTab, ""},
        {"VLBUTTON", kGroupField + 7, 130, 20, 40, 14, kVisible | kTab, "Paths"},
        {"VLBUTTON", 1, 130, 90, 40, 14, kVisible | kTab | 1, "OK"},
    };
}

class FileListFields : public FieldForm {
protected:
    void SetUp() override {
        FieldForm::SetUp();
        folder_.write("letter.qwd", "x");
        folder_.write("notes.txt", "x");
        std::filesystem::create_directory(folder_.host("sub"));
    }
    // The record borrows both the type list and path_, so they must outlive the dialog. path_
    // holds the initial name or pattern on the way in and the accepted full path on the way out,
    // and decimals carries the size of that buffer.
    HWND OpenFiles(uint16_t type, const std::string& initial, const char** types, int typeCount) {
        table[0] = Field(type, kGroupField, -1);
        table[0].count = static_cast<uint16_t>(typeCount);
        table[0].list = types;
        snprintf(path_, sizeof path_, "%s", initial.c_str());
        table[0].text = path_;
        table[0].decimals = sizeof path_;
        return Open(FileItems(), 1);
    }
    // The count and text messages are parameters because combo boxes and list boxes use different
    // ones, while both fill the same ListTextBuffer request.
    std::vector<std::string> Entries(int id, UINT count, UINT get) {
        std::vector<std::string> out;
        const int n = static_cast<int>(SendItemMessage(dialog_, id, count, 0, 0));
        for (int i = 0; i < n; i++) {
            char text[270] = "";
            ListTextBuffer request = {text, sizeof text};
            SendItemMessage(dialog_, id, get, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&request));
            out.push_back(text);
        }
        return out;
    }

    HostFolder folder_;
    char path_[264] = "";
};

// The order matters: the tests compare table[0].value with positions in this array, 0 for
// documents and 1 for text.
const char* kDocumentTypes[] = {"Documents (*.qwd)", "Text (*.txt)"};

TEST_F(FileListFields, TheFolderIsListedAndAPatternOrFolderTypedNavigates) {
    ASSERT_NE(OpenFiles(kFieldOpenFile, folder_.text("*.txt"), kDocumentTypes, 2), nullptr);
    EXPECT_EQ(table[0].value, 1);  // the type of the initial extension
    EXPECT_EQ(Entries(kGroupField, CBM_GETCOUNT, CBM_GETITEMTEXT), (std::vector<std::string>{"notes.txt"}));
    std::vector<std::string> folders = Entries(kGroupField + 1, LBM_GETCOUNT, LBM_GETTEXT);
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.front(), "\\");
    EXPECT_EQ(folders.back(), "sub");
    // The list runs from the root down to the current folder, then its subfolders. With "sub" as
    // the one subfolder in last place, the current folder is the entry before it: in a list of 5
    // that is index 3.
    EXPECT_EQ(table[0].scale, folders.size() - 2);  // the current folder's entry

    // A pattern lists its files and keeps the dialog open; so does a folder.
    EXPECT_EQ(AcceptFileName(dialog_, &table[0], "*.qwd", kAcceptChecked), 0);
    EXPECT_EQ(Entries(kGroupField, CBM_GETCOUNT, CBM_GETITEMTEXT), (std::vector<std::string>{"letter.qwd"}));
    EXPECT_EQ(AcceptFileName(dialog_, &table[0], "sub", kAcceptChecked), 0);
    char current[270] = "";
    GetDriveFolder(current, sizeof current);
    // Typing a folder changes the real current folder, not just the list shown.
    EXPECT_EQ(std::string(current), folder_.text("sub"));
}

TEST_F(FileListFields, OpeningAMissingFileIsToldAndAnExistingOneAccepted) {
    ASSERT_NE(OpenFiles(kFieldOpenFile, folder_.text("*.qwd"), kDocumentTypes, 2), nullptr);
    // The counter is compared with its value before the call, since boxes shown earlier are
    // counted too.
    const int boxes = LastMessageBox()->count;
    EXPECT_EQ(AcceptFileName(dialog_, &table[0], "missing.qwd", kAcceptChecked), 0);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_EQ(LastBoxText(), "The file does not exist.");
    // Without extension the type's extension is added.
    EXPECT_EQ(AcceptFileName(dialog_, &table[0], "letter", kAcceptChecked), 1);
    // The initial "*.qwd" selected type 0, so "letter" becomes "letter.qwd", and the buffer
    // receives the full path.
    EXPECT_EQ(std::string(path_), folder_.text("letter.qwd"));
    EXPECT_EQ(table[0].value, 0);
    // Reading without report accepts nothing.
    EXPECT_EQ(ReadField(dialog_, &table[0], 0), 0);
}

TEST_F(FileListFields, TheEntryOfAllReadableFilesDoesNotShiftTheTypes) {
    const char* types[] = {"Documents (*.qwd)", "Text (*.txt)"};
    ASSERT_NE(OpenFiles(kFieldOpenFile, folder_.text("*.txt"), types, 2), nullptr);
    // Two types give three rows, because the entry for all readable files takes row 0. A type's
    // row is therefore its index plus one: text is type 1 in row 2, and ChosenFileType has to take
    // the one off again.
    std::vector<std::string> shown = Entries(kGroupField + 3, CBM_GETCOUNT, CBM_GETITEMTEXT);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "All readable files (*.*)");
    // The type found for the extension is the one selected, and read back as such.
    EXPECT_EQ(SendItemMessage(dialog_, kGroupField + 3, CBM_GETSELECTION, 0, 0), 2);
    EXPECT_EQ(ChosenFileType(dialog_, &table[0]), 1);
    EXPECT_EQ(AcceptFileName(dialog_, &table[0], "notes.txt", kAcceptChecked), 1);
    EXPECT_EQ(table[0].value, 1);
}

TEST_F(FileListFields, TheQuickPathButtonGoesToAChosenFolderAndAddsTheCurrentOne) {
    // Quick paths are saved in the settings of this test alone.
    HostFolder settings;
    // The settings folder is shared by the whole program, so it is saved here and put back at the
    // end. SetProfileFileNames must follow both changes, because the profile file names are
    // derived from the folder.
    char savedSettingsFolder[sizeof TheProgramFolders()->settingsFolder];
    std::strcpy(savedSettingsFolder, TheProgramFolders()->settingsFolder);
    std::strcpy(TheProgramFolders()->settingsFolder, DeviceFolderName(settings.path()).c_str());
    SetProfileFileNames();
    ASSERT_EQ(AddQuickPath(0, "Sub", folder_.text("sub").c_str()), 1);
    ASSERT_NE(OpenFiles(kFieldSaveFile, folder_.text("*.qwd"), kDocumentTypes, 2), nullptr);
    SendItemMessage(dialog_, kGroupField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("report"));
    // The button's menu lists the quick path first; the typed name stays.
    QwkTestKey(VK_DOWN, 0);
    // The keys are queued before the button's command is sent, so they are already waiting when
    // the menu opens: Down moves to its first entry and Return picks it.
    QwkTestKey(VK_RETURN, 0);
    SendMessageW(dialog_, WM_COMMAND, MAKEWPARAM(kGroupField + kQuickPathButtonOffset, 2), 0);
    PumpProgramLoop();
    char current[270] = "";
    GetDriveFolder(current, sizeof current);
    EXPECT_EQ(std::string(current), folder_.text("sub"));
    char name[64] = "";
    SendItemMessage(dialog_, kGroupField, WM_GETTEXT, sizeof name, reinterpret_cast<LPARAM>(name));
    EXPECT_STREQ(name, "report");

    // Adding the current folder names it by its last part, once.
    QuickPathEntry* sub = FindQuickPath("Sub");
    ASSERT_NE(sub, nullptr);
    // The entry is removed first so that the list is empty and the folder can be added anew. The
    // new name is "sub" from the folder, which differs from the "Sub" given by hand.
    RemoveQuickPath(sub);
    // The command is sent twice to show that a folder already listed is not added again; the check
    // for a null second entry depends on this.
    for (int i = 0; i < 2; i++) SendMessageW(dialog_, WM_COMMAND, MAKEWPARAM(kQuickPathAddCommand, 0), 0);
    ASSERT_NE(QuickPathAt(0), nullptr);
    EXPECT_STREQ(QuickPathAt(0)->name, "sub");
    EXPECT_EQ(std::string(QuickPathAt(0)->folder), folder_.text("sub"));
    EXPECT_EQ(QuickPathAt(1), nullptr);
    // The entry is taken out while the profile names still point to this test's own settings
    // folder.
    RemoveQuickPath(QuickPathAt(0));
    std::strcpy(TheProgramFolders()->settingsFolder, savedSettingsFolder);
    SetProfileFileNames();
}

TEST_F(FileListFields, PathTextsAreShortenedAndAmpersandsDoubled) {
    char path[64] = "\\Data\\Letters\\2026\\Old";
    // The first call shortens the leading folder to two letters and dots, which turns 22
    // characters into 23, so the buffer needs spare room. The second call drops the whole next
    // folder, "\Letters", and leaves 15.
    ShortenPathText(path);
    EXPECT_STREQ(path, "\\Da...\\Letters\\2026\\Old");
    ShortenPathText(path);
    EXPECT_STREQ(path, "\\Da...\\2026\\Old");
    char escaped[300];
    EscapeAmpersands(escaped, "A&B");
    EXPECT_STREQ(escaped, "A&&B");
    EXPECT_EQ(FindTypeForExtension(".TXT",
                                   [] {
                                       // The record is static because the lambda returns its
                                       // address. The extension is given with its dot and in
                                       // capitals, and still matches "*.txt" at index 1.
                                       static FieldRecord f = {};
                                       f.list = kDocumentTypes;
                                       f.count = 2;
                                       return &f;
                                   }()),
              1);
}

}  // namespace
