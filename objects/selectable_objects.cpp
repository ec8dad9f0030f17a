/*
 * Picks the object list that selection in a view steps through, with limit telling how many of its
 * objects count. A selected inline object stands alone with limit 1; otherwise the whole list
 * counts.
 */
#include "objects/selectable_objects.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "objects/object_placement.h"

namespace {

constexpr int32_t kAllOfChain = 0x7FFF;

}  // namespace

DocObject* GetSelectableObjects(DocumentView* view, int32_t* limit) {
    *limit = kAllOfChain;
    DocObject* current = view->currentObject;
    if (current && (current->flags & kObjectInline)) {
        *limit = 1;
        return current;
    }
    const Document* document = view->document;
    // The selected object's page goes before the view's, and a page outside the main flow yields
    // null.
    int32_t page = current ? current->page : view->currentPage;
    if (!document || !document->pages || page < 0 || page >= document->mainFlow->pageCount) return nullptr;
    // A page object is selected among the page objects of its section.
    if (current && (current->flags & kObjectPageObject)) return GetSectionPageObjects(view->document, page);
    return document->pages[page].objects;
}
