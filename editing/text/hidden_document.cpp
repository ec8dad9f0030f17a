// Documents without a window: a file read for its content to be copied
// elsewhere, and the clipboard's rich text rendered through or pasted from one;
// a window-less view with a text tool edits them.
#include "editing/text/hidden_document.h"

#include "document/model/document.h"
#include "document/model/document_hooks.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/model/view_list.h"
#include "editing/text/flow_cursor.h"

DocumentView* OpenDocumentHidden(const char* path, int format) {
    Document* document = CreateDocument(nullptr, 0);
    if (document == nullptr) return nullptr;
    DocumentView* view = CreateView(nullptr, document);
    if (view != nullptr && AcquireViewContext(view) != nullptr) {
        view->noWindow = 1;
        const bool loaded = path == nullptr || ReadIntoHiddenView(document, view, path, format);
        // The callers free the view with UnlinkView: it holds no drawing context then.
        ReleaseViewContext(view);
        if (loaded) {
            SetViewToolOf(view, 1, 0);
            if (path == nullptr) PlaceCursorInFlow(document->mainFlow, view, 0);
            return view;
        }
    }
    if (view != nullptr) UnlinkView(view);
    DestroyDocument(document);
    return nullptr;
}

void CloseDocumentHidden(DocumentView* view) {
    if (!view) return;
    Document* document = view->document;
    while (view->lockCount > 0) ReleaseViewContext(view);
    UnlinkView(view);
    if (document) DestroyDocument(document);
}
