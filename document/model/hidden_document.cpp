// A temporary document with a view that has no window: for reading a file
// whose content is then copied elsewhere.
#include "document/model/document.h"
#include "views/views.h"

DocumentView* OpenDocumentHidden(const char* path, int format) {
    Document* document = CreateDocument(nullptr, 0);
    if (document == nullptr) return nullptr;
    DocumentView* view = CreateView(nullptr, document);
    if (view != nullptr && AcquireViewDC(view) != nullptr) {
        view->noWindow = 1;
        const bool loaded = path == nullptr || OpenIntoView(document, view, path, format, 0, 0, 1);
        // The callers free the view with UnlinkView: it holds no drawing context then.
        ReleaseViewDC(view);
        if (loaded) {
            SetViewTool(view, 1, 0);
            return view;
        }
    }
    if (view != nullptr) UnlinkView(view);
    DestroyDocument(document);
    return nullptr;
}
