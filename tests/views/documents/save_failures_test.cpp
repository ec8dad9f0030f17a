// An export that cannot be written leaves its message to the save, which shows
// it: the same message the user saw when the writer showed it itself.
#include "dialogs/message_boxes.h"
#include "tests/views/documents/documents_fixture.h"
#include "views/documents/document_frames.h"
#include "views/documents/saving.h"

namespace {

using SaveFailures = DocumentFrames;

TEST_F(SaveFailures, AnExportIntoAMissingFolderSaysTheFileCannotBeCreated) {
    folder.write("letter.txt", "Dear Anna\r\n");
    HWND frame = OpenDocumentFrame(folder.text("letter.txt").c_str(), 0, 0);
    ASSERT_NE(frame, nullptr);
    DocumentView* view = ViewOfFrame(frame);
    for (int code : {kSaveText, kSaveDosText, kSaveRtf}) {
        const int boxes = LastMessageBox()->count;
        EXPECT_EQ(WriteSaveFormat(view->document, view, folder.text("missing\\out").c_str(), code, ""), 0) << code;
        EXPECT_EQ(LastMessageBox()->count, boxes + 1) << code;
        EXPECT_STREQ(LastMessageBox()->text, "The file cannot be created.") << code;
        EXPECT_STREQ(LastMessageBox()->caption, "Error") << code;
    }
}

}  // namespace
