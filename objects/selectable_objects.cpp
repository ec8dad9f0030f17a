#include "objects/selectable_objects.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"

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
    int32_t page = current ? current->page : view->currentPage;
    if (!document || !document->pages || page < 0 || page >= document->mainFlow->pageCount) return nullptr;
    return document->pages[page].objects;
}
