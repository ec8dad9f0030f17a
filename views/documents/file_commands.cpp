/*
 * Carries out the commands that open, insert and close documents. Those that replace the view's
 * document first get a path, then ask the save question, and only then call OpenIntoView, so a
 * cancelled dialog asks nothing and a cancelled question leaves the document in place.
 */
#include "views/documents/file_commands.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/clipboard/fragment_insertion.h"
#include "editing/text/hidden_document.h"
#include "platform/windows/quick_paths.h"
#include "resources/resource_ids.h"
#include "views/documents/document_frames.h"
#include "views/documents/document_history.h"
#include "views/documents/document_manager.h"
#include "views/documents/document_menus.h"
#include "views/documents/file_dialogs.h"
#include "views/documents/open_into_view.h"
#include "views/documents/saving.h"
#include "views/window/document_frame.h"

namespace {

constexpr int kPathSize = 264;
constexpr int kDocumentManagerChosen = 3;
constexpr int kDetectFormat = -1;

// Any result but kSaveCancelled lets the command go on, including the choice not to save.
bool SaveQuestionAgrees(Document* document, DocumentView* view) {
    return SaveIfModified(document, view, 1) != kSaveCancelled;
}

}  // namespace

int OpenFileCommand(HWND window, Document* document, DocumentView* view) {
    char path[kPathSize] = {};
    int format = 0, newWindow = 0;
    const int chosen = RunOpenFileDialog(window, path, &format, &newWindow, kDialogOpenFile);
    if (chosen == 0 || chosen == kDocumentManagerChosen) return 0;
    // Without a view there is nothing to replace, so the file gets its own frame and no question
    // is asked.
    if (document == nullptr || view == nullptr) return OpenDocumentFrame(path, format, 0) != nullptr ? 1 : 0;
    if (!SaveQuestionAgrees(document, view)) return 0;
    return OpenIntoView(document, view, path, format, 0, 1, 0);
}

int InsertFileCommand(DocumentView* view) {
    Document* document = view->document;
    // Files can be inserted only into the main text flow.
    if (view->currentFlow != document->mainFlow) return 0;
    char path[kPathSize] = {};
    int format = 0, newWindow = 0;
    if (RunOpenFileDialog(view->window, path, &format, &newWindow, kDialogInsertFile) != 1) return 0;
    DocumentView* source = OpenDocumentHidden(path, format);
    if (source == nullptr) return 0;
    InsertFragment(view->currentFlow, view, source->document, 0, 1);
    // The hidden document is the source of the insertion, so it may be closed only afterwards.
    CloseDocumentHidden(source);
    return 0;
}

int OpenDocumentManagerCommand(HWND window, Document* document, DocumentView* view) {
    char path[kPathSize] = {};
    if (!RunDocumentManager(DocumentDialogOwner(window), 1, nullptr, path)) return 0;
    if (!SaveQuestionAgrees(document, view)) return 0;
    return OpenIntoView(document, view, path, kDetectFormat, 0, 1, 0);
}

int OpenRecentFile(Document* document, DocumentView* view, int command) {
    char path[kPathSize] = {};
    int format = 0;
    if (!FindRecentFile(command, path, &format)) return 1;
    if (!SaveQuestionAgrees(document, view)) return 0;
    if (!OpenIntoView(document, view, path, format, 0, 1, 0)) return 0;
    // Remembered only after the file has opened.
    RememberFolder(0, path);
    return 1;
}

int QueryCloseDocument(Document* document, DocumentView* view) {
    if (!SaveQuestionAgrees(document, view)) return kCloseRefused;
    // Agreed without saving: the changes go with the document, and no later
    // question (the main frame's at shut-down) asks about them again.
    document->modified = 0;
    if (DocumentFrameCount() == 1) {
        // A negative number tells ActivateDocumentMenus that the last window is closing: 5 becomes
        // -5, and 0 becomes -1 because it has no negative. It must be set before that call.
        document->number = document->number == 0 ? -1 : -document->number;
        ActivateDocumentMenus(document, view, 1);
    }
    return 0;
}
