// The file preview: the file in a view of its own without taking an untitled
// number, the keys that scroll it, the dialog's size rules, and the document
// manager's Preview button.
#include <string>

#include "base/settings/profile_store.h"
#include "commandbars/command_bar_record.h"
#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "platform/windows/message_loop.h"
#include "resources/resource_ids.h"
#include "tests/support/dialog_shots.h"
#include "tests/views/documents/documents_fixture.h"
#include "views/documents/document_frames.h"
#include "views/documents/document_manager.h"
#include "views/documents/document_titles.h"
#include "views/documents/file_preview.h"
#include "views/documents/saving.h"

namespace {

// Opens the real preview dialog and inspects it from inside: WhileDialogShows takes one callable
// that runs while the dialog is up and another that opens it. The first copies what it sees into
// locals of the test, and most checks on them follow once the dialog is gone, because its view
// goes with it. The fixture points the settings at the test's folder and writes the 300-line file
// that the tests preview. The size tests talk to the dialog through one stored setting, written by
// StoreSize before it opens and read by StoredSize after it closes.
constexpr int kPreviewId = 10;

// The preview control keeps the handle of its view's window in its extra window data at offset 0,
// so the view is reached through that handle and not through a frame.
DocumentView* PreviewView(HWND dialog) {
    HWND preview = GetItemWindow(dialog, kPreviewId);
    return ViewOfWindow(reinterpret_cast<HWND>(GetWindowLongPtrW(preview, 0)));
}

// Sends the key straight to the preview control, with the code in wParam and again from bit 16 of
// lParam. SendMessageW returns only when the key has been handled, so scrollY can be read right
// after.
void PressKey(HWND dialog, uint8_t key) {
    SendMessageW(GetItemWindow(dialog, kPreviewId), kSecondKeyMessage, key, static_cast<LPARAM>(key) << 16);
}

RECT WindowBox(HWND window) {
    RECT box = {};
    GetWindowRect(window, &box);
    return box;
}

// The text starts with width and height, as in "500; 400; 0". It goes under the same section and
// key that StoredSize reads.
void StoreSize(const char* text) {
    ProfileSetString(ProfileTextNumber(kTextSectionTemplates), ProfileTextNumber(kTextKeyPreviewSize), text);
}

// A size that was never stored reads as an empty string, the default passed here.
std::string StoredSize() {
    char text[40] = "";
    ProfileGetString(ProfileTextNumber(kTextSectionTemplates), ProfileTextNumber(kTextKeyPreviewSize), "", text,
                     sizeof text);
    return text;
}

class FilePreview : public DocumentFrames {
protected:
    void SetUp() override {
        DocumentFrames::SetUp();
        UseSettingsIn(folder);
        std::string text;
        // 300 lines are far more than the dialog can show at once, which leaves room for Page Down
        // and End to land on different positions.
        for (int i = 1; i <= 300; ++i) text += "Line " + std::to_string(i) + " of a long letter.\r\n";
        folder.write("long.txt", text);
    }
    void TearDown() override {
        // The base class closes down while the settings still point at the test's folder; only
        // then do they go back.
        DocumentFrames::TearDown();
        RestoreSettings();
    }
};

TEST_F(FilePreview, ShowsTheFileWithoutAnUntitledNumberAndTheKeysScrollIt) {
    // The counter and the main title are taken before the dialog opens, to be compared once it has
    // closed.
    const int32_t counter = UntitledDocumentCounter();
    const std::string mainTitle = TheCommandBarRecord()->documentTitle;
    std::string title, firstLine;
    int32_t top = 0, afterEnd = 0, afterHome = 0, afterPageDown = 0;
    bool noNumber = false, previewFocused = false;
    WhileDialogShows(
        [&](HWND dialog) {
            char text[300] = "";
            GetWindowTextNarrow(dialog, text, sizeof text);
            title = text;
            DocumentView* view = PreviewView(dialog);
            ASSERT_NE(view, nullptr);
            const Paragraph* first = view->document->mainFlow->firstParagraph;
            firstLine = first->text;
            // The previewed document carries neither a number nor a path, although the dialog's
            // title names the file.
            noNumber = view->document->number == 0 && view->document->path[0] == 0;
            previewFocused = GetFocus() == GetItemWindow(dialog, kPreviewId);
            SaveScreenShot("file_preview");
            top = view->scrollY;
            PressKey(dialog, VK_NEXT);
            afterPageDown = view->scrollY;
            PressKey(dialog, VK_END);
            afterEnd = view->scrollY;
            PressKey(dialog, VK_HOME);
            afterHome = view->scrollY;
            PressKey(dialog, 'Q');  // not a scroll key: the dialog's
            // Control 1 is OK, which gives the answer 1 expected below. This callback ends the
            // dialog itself.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1, 2), 0);
        },
        [&] { EXPECT_EQ(RunFilePreviewDialog(main, folder.text("long.txt").c_str()), 1); }, false);
    EXPECT_EQ(title, "Preview: long.txt");
    EXPECT_EQ(firstLine, "Line 1 of a long letter.");
    EXPECT_TRUE(noNumber);
    EXPECT_TRUE(previewFocused) << "the keys go to the preview";
    EXPECT_GT(afterPageDown, top);
    EXPECT_GT(afterEnd, afterPageDown);
    // Home may end above the starting position but not below it, hence no test for equality.
    EXPECT_LE(afterHome, top);
    EXPECT_EQ(UntitledDocumentCounter(), counter) << "previewing takes no untitled number";
    EXPECT_EQ(TheCommandBarRecord()->documentTitle, mainTitle);
    // This test opens no document frame, so the list must be empty again.
    EXPECT_EQ(ViewListHead(), nullptr) << "the preview's view went with the dialog";

    // Cancel answers 0.
    WhileDialogShows([](HWND) {}, [&] { EXPECT_EQ(RunFilePreviewDialog(main, folder.text("long.txt").c_str()), 0); });
}

TEST_F(FilePreview, AFileThatCannotBeLoadedIsNotConfirmed) {
    // The count keeps running from test to test, so only its growth by one is checked.
    const int boxes = LastMessageBox()->count;
    WhileDialogShows(
        [](HWND) {
            // The loader's message, then OK in the empty preview.
            QwkTestKey(VK_RETURN, 0);
            QwkTestKey(VK_RETURN, 0);
        },
        [&] { EXPECT_EQ(RunFilePreviewDialog(main, folder.text("missing.qwd").c_str()), 0); }, false);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
}

TEST_F(FilePreview, TheDialogKeepsAFittingSizeAndSnapsBackOnTheAxisShrunkTooFar) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT wide = {}, fitting = {}, before = {}, shrunk = {}, button = {}, view = {};
    // A stored width equal to the screen's is already too wide. The height of 200 would fit, yet
    // the stored width is not used.
    StoreSize((std::to_string(screenWidth) + "; 200; 0").c_str());
    WhileDialogShows([&](HWND dialog) { wide = WindowBox(dialog); },
                     [&] { RunFilePreviewDialog(main, folder.text("long.txt").c_str()); });
    // A size as wide as the screen is ignored: the dialog takes the main frame's.
    EXPECT_EQ(wide.left, 0);
    EXPECT_EQ(wide.right - wide.left, WindowBox(main).right - WindowBox(main).left);

    StoreSize("500; 400; 0");
    WhileDialogShows(
        [&](HWND dialog) {
            fitting = WindowBox(dialog);
            // Narrower than the template: the width snaps back, the new height stays.
            MoveWindow(dialog, fitting.left, fitting.top, 50, 420, TRUE);
            // MoveWindow has the dialog handle its new size before it returns, so this box already
            // shows the correction: 50 by 420 has become 500 by 420.
            shrunk = WindowBox(dialog);
            MoveWindow(dialog, fitting.left, fitting.top, 560, 440, TRUE);
            before = WindowBox(dialog);
            RECT client;
            GetClientRect(dialog, &client);
            GetItemRect(dialog, 1, &button);
            GetItemRect(dialog, kPreviewId, &view);
            // The layout follows the client area: the button ends 10 from the right edge, the
            // preview stops 20 short of the button and 10 above the bottom.
            EXPECT_EQ(button.right, client.right - 10);
            EXPECT_EQ(view.right, button.left - 20);
            EXPECT_EQ(view.bottom, client.bottom - 10);
            // Control 2 is Cancel. The size is stored all the same, as the last check shows.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(2, 2), 0);
        },
        [&] { RunFilePreviewDialog(main, folder.text("long.txt").c_str()); }, false);
    EXPECT_EQ(fitting.left, (screenWidth - 500) / 2);
    // The height is centred after 26 pixels are taken off the screen. On a screen of 640 by 480, a
    // dialog of 500 by 400 would stand at left 70 and top 27.
    EXPECT_EQ(fitting.top, (screenHeight - 26 - 400) / 2);
    EXPECT_EQ(fitting.right - fitting.left, 500);
    EXPECT_EQ(shrunk.right - shrunk.left, 500);
    EXPECT_EQ(shrunk.bottom - shrunk.top, 420);
    EXPECT_EQ(before.right - before.left, 560);
    EXPECT_EQ(StoredSize(), "560; 440; 0");
}

TEST_F(FilePreview, TheDocumentManagersPreviewChoosesTheFileWhenConfirmed) {
    HWND frame = OpenDocumentFrame(folder.text("long.txt").c_str(), 0, 0);
    ASSERT_NE(frame, nullptr);
    DocumentView* view = ViewOfFrame(frame);
    // The manager lists documents in the native format, so the text file is saved as one first; it
    // then stands in row 0.
    ASSERT_EQ(WriteSaveFormat(view->document, view, folder.text("letter.qwd").c_str(), kSaveNative, ""), 1);
    DestroyWindow(frame);
    char chosen[261] = "";
    bool previewed = false;
    WhileDialogShows(
        [&](HWND manager) {
            SendItemMessage(manager, 10, LBM_SELECTITEM, 0, 0);
            // The preview opens from inside the manager's own callback. Sending button 14 returns
            // only after the inner callback has confirmed the preview, and that OK also ends the
            // manager with 1: no OK is sent to the manager itself.
            WhileDialogShows(
                [&](HWND preview) {
                    previewed = PreviewView(preview) != nullptr;
                    SendMessageW(preview, WM_COMMAND, MAKEWPARAM(1, 2), 0);
                },
                [&] { SendMessageW(manager, WM_COMMAND, MAKEWPARAM(14, 2), 0); }, false);
        },
        [&] { EXPECT_EQ(RunDocumentManager(main, 0, folder.text().c_str(), chosen), 1); }, false);
    EXPECT_TRUE(previewed);
    EXPECT_EQ(std::string(chosen), folder.text("letter.qwd"));
}

}  // namespace
