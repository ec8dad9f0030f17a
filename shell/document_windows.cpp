#include "shell/document_windows.h"

#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "dialogs/dialogs.h"
#include "docfile/document_load.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "shell/app_record.h"
#include "shell/autosave.h"
#include "shell/main_frame.h"
#include "views/document_frame.h"
#include "views/document_view.h"
#include "views/view_context.h"
#include "views/view_list.h"
#include "wince/api/user.h"

namespace {

int untitledCount = 0;

int LoadType(const char* path) {
    switch (SniffDocumentFile(path)) {
        case 0:
            return kLoadNative;
        case 4:
            return kLoadRtf;
        default:
            return kLoadDetectedText;
    }
}

}  // namespace

int InitDocumentWindows() {
    InitScreenMetrics();
    if (LayoutDevice() == nullptr) SetCurrentPrinter(nullptr);
    return RegisterDocumentWindowClasses();
}

HWND OpenDocumentWindow(const char* path) {
    AppRecord* app = TheAppRecord();
    Document* document = CreateDocument(nullptr, 0);
    if (document == nullptr) {
        ShowErrorBox(nullptr, kTextNotEnoughMemory);
        return nullptr;
    }
    document->fontContext = LayoutDevice();
    if (path != nullptr && !LoadDocument(document, path, LoadType(path), 0)) {
        DestroyDocument(document);
        ShowFormattedMessageBox(nullptr, kTextCannotOpenNamedFile, kTextErrorCaption, MB_OK | MB_ICONSTOP, path);
        return nullptr;
    }
    if (path == nullptr) document->number = ++untitledCount;
    RECT client;
    GetClientRect(app->frameWindow, &client);
    HWND frame = CreateAppWindow(kDocumentFrameClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0,
                                 client.right, client.bottom, app->frameWindow, nullptr, app->instance, document);
    HWND viewWindow = frame != nullptr ? reinterpret_cast<HWND>(GetWindowLongPtrW(frame, kFrameViewWindow)) : nullptr;
    DocumentView* view = ViewOfWindow(viewWindow);
    if (view == nullptr) {
        if (frame != nullptr)
            DestroyWindow(frame);
        else
            DestroyDocument(document);
        ShowErrorBox(nullptr, kTextCannotCreateWindow);
        return nullptr;
    }
    view->underConstruction = 0;
    InvalidateFlowLayout(document->mainFlow, nullptr, kInvalidateNoReuse);
    SendMessageW(viewWindow, WM_SIZE, 0, 0);
    SetFocus(viewWindow);
    return frame;
}

Document* ActiveDocument() {
    return ViewListHead != nullptr && ViewListHead->window != nullptr ? ViewListHead->document : nullptr;
}

int OpenRecoveredDocument(const RecoveryEntry* entry) {
    if (entry == nullptr || !IsAutosaveCopyName(entry->copy)) return 0;
    HWND frame = OpenDocumentWindow(entry->copy);
    Document* document = frame != nullptr ? ActiveDocument() : nullptr;
    if (document == nullptr) return 0;
    // The copy stands for the document it was made of: its path (none for an
    // untitled one), changed and not yet saved.
    StrCopyN(document->path, entry->path, sizeof(document->path) - 1);
    document->modified = 1;
    document->needsSave = 1;
    if (entry->path[0] == 0) {
        document->number = ++untitledCount;
        RenameRecoveryEntry("", document->number, entry->number);
    }
    return 1;
}
