// The document manager and the tips while a document is open (they are the
// view's commands, so they must not get lost on the way to the main frame),
// the document manager's print of a listed file, and which frame's view is
// the active one.
#include <gtest/gtest.h>

#include <string>

#include "base/files/paths.h"
#include "commandbars/command_bar_record.h"
#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "dialogs/message_boxes.h"
#include "platform/windows/quick_paths.h"
#include "tests/support/dialog_shots.h"
#include "tests/views/documents/documents_fixture.h"
#include "views/documents/document_frames.h"
#include "views/documents/document_manager.h"
#include "views/documents/saving.h"

namespace {

class FrameCommands : public DocumentFrames {
protected:
    HWND Open(const char* name) {
        HWND frame = OpenDocumentFrame(folder.text(name).c_str(), 0, 0);
        EXPECT_NE(frame, nullptr) << name;
        return frame;
    }
    static HWND ViewWindow(HWND frame) { return ViewOfFrame(frame)->window; }
};

TEST_F(FrameCommands, TheDocumentManagerOpensItsChoiceIntoTheViewAfterTheSaveQuestion) {
    folder.write("note.txt", "A note kept as a document.\r\n");
    folder.write("letter.txt", "Dear reader,\r\n");
    HWND noteFrame = Open("note.txt");
    DocumentView* note = ViewOfFrame(noteFrame);
    ASSERT_EQ(WriteSaveFormat(note->document, note, folder.text("note.qwd").c_str(), kSaveNative, ""), 1);
    DestroyWindow(noteFrame);
    ASSERT_EQ(ChangeCurrentFolder(folder.text("").c_str()), 0);
    RememberFolder(0, folder.text("note.qwd").c_str());

    HWND frame = Open("letter.txt");
    DocumentView* view = ViewOfFrame(frame);
    view->document->modified = 1;
    const int boxes = LastMessageBox()->count;
    WhileDialogShows(
        [](HWND dialog) {
            SendItemMessage(dialog, 10, LBM_SELECTITEM, 0, 0);
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1, 2), 0);
            QwkTestKey('N', 0);  // the changed letter is not saved
        },
        [&] { SendMessageW(view->window, WM_COMMAND, 5610, 0); }, false);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"note.qwd"});
    EXPECT_EQ(ViewOfFrame(frame), view) << "the same view shows the chosen document";

    // Cancelled, the manager leaves the view as it was.
    WhileDialogShows([](HWND) {}, [&] { SendMessageW(view->window, WM_COMMAND, 5610, 0); });
    EXPECT_EQ(Shown(), std::vector<std::string>{"note.qwd"});
}

TEST_F(FrameCommands, TheTipsShowWithADocumentOpen) {
    folder.write("letter.txt", "Dear reader,\r\n");
    HWND frame = Open("letter.txt");
    bool shown = false;
    WhileDialogShows([&](HWND) { shown = true; }, [&] { SendMessageW(ViewWindow(frame), WM_COMMAND, 1256, 0); });
    EXPECT_TRUE(shown);
}

TEST_F(FrameCommands, TheDocumentManagerPrintsTheSelectedFileFromItsPrintMenu) {
    folder.write("note.txt", "A note to print.\r\n");
    HWND noteFrame = Open("note.txt");
    DocumentView* note = ViewOfFrame(noteFrame);
    ASSERT_EQ(WriteSaveFormat(note->document, note, folder.text("note.qwd").c_str(), kSaveNative, ""), 1);
    DestroyWindow(noteFrame);
    char chosen[261] = "";
    WhileDialogShows(
        [](HWND dialog) {
            SendItemMessage(dialog, 10, LBM_SELECTITEM, 0, 0);
            // The menu takes the first command (print without data); the print
            // options are answered as they come.
            QwkTestKey(VK_DOWN, 0);
            QwkTestKey(VK_RETURN, 0);
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(11, 0), 0);
        },
        [&] { RunDocumentManager(nullptr, 0, folder.text("").c_str(), chosen); }, false);
    const std::string pdf = folder.read("note.pdf");
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u) << "the listed document printed to the printer's file";
}

TEST_F(FrameCommands, OnlyTheViewOfTheFrameInFrontIsActiveAndAFailedFrameGivesItBack) {
    folder.write("first.txt", "First\r\n");
    folder.write("second.txt", "Second\r\n");
    DocumentView* first = ViewOfFrame(Open("first.txt"));
    DocumentView* second = ViewOfFrame(Open("second.txt"));
    EXPECT_EQ(first->active, 0u) << "the frame behind no longer takes the pen nor shows its caret";
    EXPECT_EQ(first->selectionShown, 0);
    EXPECT_EQ(second->active, 1u);
    EXPECT_EQ(TheCommandBarRecord()->activeKeyTable, second->document->keyTable);

    // A frame whose file cannot be read goes again: the frame in front is active
    // once more, with its document's shortcuts.
    const int boxes = LastMessageBox()->count;
    QwkTestKey(VK_RETURN, 0);
    EXPECT_EQ(OpenDocumentFrame(folder.text(std::string(300, 'x') + ".txt").c_str(), 0, 0), nullptr);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_EQ(second->active, 1u);
    EXPECT_EQ(first->active, 0u);
    EXPECT_EQ(TheCommandBarRecord()->activeKeyTable, second->document->keyTable);
}

}  // namespace
