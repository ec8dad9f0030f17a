// Interim service: the list of document views, until the document views are built.
#include "views/view_list.h"

#include "base/memory/allocator.h"
#include "document/model/document.h"
#include "views/document_view.h"

DocumentView* ViewListHead;

DocumentView* CreateView(HWND window, Document* document) {
    auto* view = static_cast<DocumentView*>(MemAlloc(sizeof(DocumentView)));
    if (!view) return nullptr;
    view->window = window;
    view->noWindow = window ? 0 : 1;
    view->document = document;
    view->cursor.spare = view->anchor.spare = 0x7FFF;
    // Linking follows the only failure return, so a failed call leaves both lists as they were.
    view->nextView = ViewListHead;
    ViewListHead = view;
    if (document) {
        // The document's earlier first view becomes the next one; without a document only the
        // global list grows.
        view->nextOfDocument = document->firstView;
        document->firstView = view;
    }
    return view;
}
