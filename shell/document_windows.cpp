/*
 * Prepares what document windows need at start-up and turns an autosave copy back into the
 * document it was made from. Recovery opens the copy like an ordinary file, reaches its document
 * through the frame's view window, and then replaces path, change marks, number and title, so that
 * the copy's own name no longer stands for the document.
 */
#include "shell/document_windows.h"

#include "base/text/strings.h"
#include "docfile/document_load.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "layout/formatter/layout_device.h"
#include "resources/resource_ids.h"
#include "shell/autosave.h"
#include "views/documents/document_frames.h"
#include "views/documents/document_titles.h"
#include "views/window/document_frame.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

int InitDocumentWindows() {
    InitScreenMetrics();
    // A layout device that is already set is kept; only without one is the default printer chosen.
    if (LayoutDevice() == nullptr) SetCurrentPrinter(nullptr);
    return RegisterDocumentWindowClasses();
}

int OpenRecoveredDocument(const RecoveryEntry* entry) {
    if (entry == nullptr || !IsAutosaveCopyName(entry->copy)) return 0;
    HWND frame = OpenDocumentFrame(entry->copy, kLoadNative, 0);
    HWND viewWindow = frame != nullptr ? reinterpret_cast<HWND>(GetWindowLongPtrW(frame, kFrameViewWindow)) : nullptr;
    DocumentView* view = ViewOfWindow(viewWindow);
    if (view == nullptr) return 0;
    Document* document = view->document;
    // The copy stands for the document it was made of: its path (none for an
    // untitled one), changed and not yet saved.
    StrCopyN(document->path, entry->path, sizeof(document->path) - 1);
    StrCopyN(document->fileSettings.sourcePath, entry->path, sizeof(document->fileSettings.sourcePath) - 1);
    document->modified = 1;
    document->needsSave = 1;
    // An untitled document is found in the recovery list by its number alone, so its entry has to
    // move from the old number to the one just given out; otherwise a later removal would look for
    // the wrong entry.
    if (entry->path[0] == 0) {
        document->number = NextUntitledNumber();
        RenameRecoveryEntry("", document->number, entry->number);
    }
    SetDocumentTitle(document, viewWindow, entry->path[0] != 0 ? entry->path : nullptr, kTextTitleSuffix);
    return 1;
}
