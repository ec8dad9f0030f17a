// Taking a view away from its document and from the list of all views.
#include "base/memory/allocator.h"
#include "document/model/document.h"
#include "views/document_view.h"
#include "views/view_list.h"

int UnlinkView(DocumentView* view) {
  if (view->document) view->document->firstView = nullptr;
  if (ViewListHead == view) {
    ViewListHead = view->nextView;
  } else {
    for (DocumentView* v = ViewListHead; v; v = v->nextView) {
      if (v->nextView == view) {
        v->nextView = view->nextView;
        break;
      }
    }
  }
  MemFree(view);
  return 1;
}
