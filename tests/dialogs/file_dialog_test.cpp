/*
 * Runs the file dialog from start to end against a folder of small test files and checks what its
 * record holds afterwards. RunFileDialog returns only once the dialog has ended, so the keys that
 * drive it are queued beforehand. One test swaps in an observing callback, which copies the type
 * list and the caption into globals that outlast the dialog. The fixture empties those globals
 * before a test and resets the document extension setting after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/files/paths.h"
#include "base/settings/default_extensions.h"
#include "dialogs/dialogs.h"
#include "dialogs/file_dialog.h"
#include "formatdialogs/formatdialogs.h"
#include "platform/windows/quick_paths.h"
#include "tests/shell/shell_dialogs.h"

namespace {

std::vector<std::string> shownTypes;
std::string shownCaption;

// Answers as the standard callback and notes what the dialog shows.
LRESULT Observing(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                  LPARAM context) {
    if (message == kFieldsWritten) {
        // The context is the record itself: InitFileDialogRecord stores the record's own address
        // in CallbackContext, and the test that installs this callback leaves it so.
        auto* file = static_cast<FileDialogRecord*>(reinterpret_cast<void*>(context));
        const FieldRecord& field = table[file->NameField];
        shownTypes.clear();
        // Strings are copied, not pointers kept, because the checks run after RunFileDialog has
        // returned.
        for (int i = 0; i < field.count; ++i) shownTypes.push_back(static_cast<char**>(field.list)[i]);
        char caption[100] = "";
        GetWindowTextNarrow(dialog, caption, sizeof caption);
        shownCaption = caption;
    }
    // Messages are passed on after being observed, so the dialog still behaves as it does with the
    // standard callback.
    return FileDialogCallback(table, record, dialog, message, wParam, lParam, context);
}

class FileDialog : public ShellDialogs {
protected:
    void SetUp() override {
        ShellDialogs::SetUp();
        folder_.write("letter.qwd", "x");
        folder_.write("notes.txt", "x");
        shownTypes.clear();
        shownCaption.clear();
    }
    void TearDown() override {
        // The reload has to follow the change of the profile entry, or the extension one test
        // configured would still be in force for the next.
        ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyDocumentExtension), nullptr);
        LoadDefaultExtensions();
        ShellDialogs::TearDown();
    }
};

TEST_F(FileDialog, TheRecordStartsWithTheStandardTableAndCallback) {
    FileDialogRecord record;
    // The fill pattern exposes a member that initialisation forgets: it would read as 0x5A bytes
    // and not as a zero that happens to be right.
    std::memset(&record, 0x5A, sizeof record);
    EXPECT_EQ(InitFileDialogRecord(&record), &record);
    EXPECT_EQ(record.TemplateId, 11614);
    EXPECT_EQ(record.FileName[0], 0);
    EXPECT_EQ(record.ExtraField[0], -1);
    EXPECT_EQ(record.ExtraField[2], -1);
    EXPECT_EQ(record.Callback, &FileDialogCallback);
    EXPECT_EQ(record.CallbackContext, &record);
    EXPECT_EQ(record.LoadedTypeList, nullptr);
}

TEST_F(FileDialog, AChosenFileComesBackWithItsTypeAndTheTypesShowTheConfiguredExtension) {
    // Four capitals go in and the type list shows "*.abc", so the setting is cut to three
    // characters and put in lower case.
    ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyDocumentExtension), "ABCD");
    LoadDefaultExtensions();
    FileDialogRecord record;
    InitFileDialogRecord(&record);
    record.CaptionTextId = kTextProductName;
    record.FileTypeListId = kListHyperlinkTargetTypes;
    record.Callback = Observing;
    // The pattern carries the folder, so the bare name typed below comes back as a full path in
    // that folder.
    std::snprintf(record.FileName, sizeof record.FileName, "%s", folder_.text("*.abc").c_str());
    folder_.write("report.abc", "x");
    Type("report.abc");
    QwkTestKey(VK_RETURN, 0);
    EXPECT_EQ(RunFileDialog(nullptr, &record), 1);
    EXPECT_EQ(shownCaption, "Quillwerk");
    ASSERT_GE(shownTypes.size(), 2u);
    EXPECT_EQ(shownTypes[0], "Documents (*.abc)");
    EXPECT_EQ(shownTypes[1], "Templates (*.qwv)");
    EXPECT_EQ(std::string(record.FileName), folder_.text("report.abc"));
    EXPECT_EQ(record.FileTypeIndex, 0);
    EXPECT_EQ(record.LoadedTypeList, nullptr);
}

TEST_F(FileDialog, ACancelledDialogStillReturnsWhatTheFieldShowed) {
    FileDialogRecord record;
    InitFileDialogRecord(&record);
    std::snprintf(record.FileName, sizeof record.FileName, "%s", folder_.text("notes.txt").c_str());
    QwkTestKey(VK_ESCAPE, 0);
    EXPECT_EQ(RunFileDialog(nullptr, &record), 0);
    EXPECT_EQ(std::string(record.FileName), folder_.text("notes.txt"));
    // A table the resource file lacks shows nothing and changes nothing.
    record.TemplateId = 64999;
    std::snprintf(record.FileName, sizeof record.FileName, "kept");
    // No key is queued here, because no dialog opens. The result 0 is the same as for a cancel, so
    // the untouched name is what tells the two apart.
    EXPECT_EQ(RunFileDialog(nullptr, &record), 0);
    EXPECT_STREQ(record.FileName, "kept");
}

TEST_F(FileDialog, OpenAndInsertStartInTheFolderOfTheLastDocumentChosen) {
    std::filesystem::create_directory(folder_.host("letters"));
    const std::string letters = folder_.text("letters");
    for (int32_t dialog : {kDialogOpenFile, kDialogInsertFile}) {
        RememberFolder(0, (letters + "\\old.qwd").c_str());
        // The current folder is moved away from the remembered one, so the start folder checked
        // below cannot simply be the one that was current already.
        ASSERT_EQ(TryChangeCurrentFolder(folder_.text().c_str()), 1);
        FileDialogRecord record;
        InitFileDialogRecord(&record);
        record.TemplateId = dialog;
        record.NameField = dialog == kDialogOpenFile ? 1 : 0;
        QwkTestKey(VK_ESCAPE, 0);
        EXPECT_EQ(RunFileDialog(nullptr, &record), 0) << dialog;
        // FileName was empty at the start; the dialog itself supplied the folder and the pattern,
        // and they survive the cancel.
        EXPECT_EQ(std::string(record.FileName), letters + "\\*.*") << dialog;
        EXPECT_EQ(std::string(CurrentFolderPath()), letters) << dialog;
    }
}

}  // namespace
