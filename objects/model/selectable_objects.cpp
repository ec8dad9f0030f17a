#include "objects/model/selectable_objects.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "objects/model/object_placement.h"

namespace {

constexpr int32_t kAllOfChain = 0x7FFF;

bool ChainHolds(const DocObject* chain, const DocObject* object) {
    for (; chain; chain = chain->next)
        if (chain == object) return true;
    return false;
}

}  // namespace

DocObject* GetSelectableObjects(DocumentView* view, int32_t* limit) {
    *limit = kAllOfChain;
    DocObject* current = view->currentObject;
    if (current && (current->flags & kObjectInline)) {
        *limit = 1;
        return current;
    }
    const Document* document = view->document;
    int32_t page = current ? current->page : view->currentPage;
    if (!document || !document->pages || page < 0 || page >= document->mainFlow->pageCount) return nullptr;
    // A header or footer frame is selected among the page objects of its
    // section; a frame placed on one page only stays in that page's chain.
    if (current && (current->flags & kObjectPageObject)) {
        DocObject* sectionObjects = GetSectionPageObjects(view->document, page);
        if (ChainHolds(sectionObjects, current)) return sectionObjects;
    }
    return document->pages[page].objects;
}
