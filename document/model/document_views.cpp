// Taking a view away from its document and from the list of all views.
#include "base/memory/allocator.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/view_list.h"

namespace {

// Takes the view out of a singly linked list whose links are `link` fields.
void Unchain(DocumentView** head, DocumentView* DocumentView::*link, DocumentView* view) {
    for (DocumentView** at = head; *at; at = &((*at)->*link)) {
        if (*at == view) {
            *at = view->*link;
            return;
        }
    }
}

}  // namespace

// The document keeps its other views: clearing its whole list would leave
// them unreachable from it while their links still named the freed view.
int UnlinkView(DocumentView* view) {
    if (view->document) Unchain(&view->document->firstView, &DocumentView::nextOfDocument, view);
    Unchain(&ViewListHead(), &DocumentView::nextView, view);
    MemFree(view);
    return 1;
}
