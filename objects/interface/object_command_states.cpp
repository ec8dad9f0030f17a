/*
 * Keeps the tool bars' list of object names in step with the document, and acts on what is chosen
 * there or by the order commands. The list is rebuilt from scratch on each update and reached by
 * broadcast to the strips. Choosing goes the other way: the shown text is read back and looked up
 * by name. Reordering takes a snapshot of a page's object chain, sorts it into two groups and
 * links the objects in again.
 */
#include "objects/interface/object_command_states.h"

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "commandbars/strips/strip_list.h"
#include "controls/combobox/combo_box_core.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "editing/objects/object_navigation.h"
#include "editing/undo/undo_objects.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/model/object_placement.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// Room for the text of the list's last entry, including its closing zero.
constexpr int kEntrySize = 64;

}  // namespace

bool ListsPageObjects(const Document* document) {
    return document->kind == kDocumentHeaderFooterView || !(document->options & kDocPageObjectsLocked);
}

bool ListsObject(const Document* document, const DocObject* object) {
    return !(object->flags & kObjectPageObject) || ListsPageObjects(document);
}

void UpdateObjectCommandStates(Document* document, DocumentView* view) {
    // A view may be missing: the names are still listed and the last entry is selected.
    if (!document) return;
    BroadcastToStrips(kCommandObjectNameList, CBM_RESET, 0, 0);
    int32_t listed = 0;
    for (int32_t i = 0; i < document->objectCount; ++i) {
        const DocObject* object = document->objectList[i];
        if (!ListsObject(document, object)) continue;
        BroadcastToStrips(kCommandObjectNameList, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(object->name));
        ++listed;
    }
    char none[kEntrySize] = {};
    LoadResString(TheProgramFacts()->instance, kTextNoSingleObject, none, sizeof none);
    BroadcastToStrips(kCommandObjectNameList, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(none));
    if (view && view->currentObject && view->selectedObjectCount == 1)
        BroadcastToStrips(kCommandObjectNameList, CBM_SELECTPREFIX, 0,
                          reinterpret_cast<LPARAM>(view->currentObject->name));
    else
        BroadcastToStrips(kCommandObjectNameList, CBM_SELECTITEM, static_cast<WPARAM>(listed), 0);
}

int SelectObjectByName(Document* document, DocumentView* view) {
    if (!document || !view) return 0;
    char name[kObjectNameSize] = {};
    BroadcastToStrips(kCommandObjectNameList, WM_GETTEXT, sizeof name, reinterpret_cast<LPARAM>(name));
    // Keeps the text closed whatever the strips wrote into the buffer.
    name[kObjectNameSize - 1] = 0;
    // An empty text is not looked up; like an unknown name, it clears the selection.
    if (DocObject* object = name[0] ? FindObjectByName(document, name) : nullptr)
        return ActivateObject(view, object, false);
    if (view->currentObject) SelectViewObject(view, nullptr, 0);
    return 0;
}

int ChangeObjectOrder(DocumentView* view, int front) {
    if (!view || !view->document) return 0;
    Document* document = view->document;
    // The current object's page decides; the view's page is used when there is no such object or
    // it lies on no page.
    const int32_t page =
        view->currentObject && view->currentObject->page >= 0 ? view->currentObject->page : view->currentPage;
    if (!document->pages || page < 0 || page >= document->mainFlow->pageCount) return 0;
    DocObject* chain = document->pages[page].objects;
    int32_t count = 0;
    for (DocObject* o = chain; o; o = o->next) ++count;
    if (count == 0) return 0;
    // The order is copied out because relinking changes the next pointers that the walk follows.
    auto* order = static_cast<DocObject**>(MemAlloc(static_cast<uint32_t>(count) * sizeof(DocObject*)));
    if (!order) return 0;
    // The undo record needs the old order, so it is taken before the first object is unlinked.
    if (!SaveObjectOrderUndo(view, kUndoTypeStackingOrder)) {
        MemFree(order);
        return 0;
    }
    // The objects that go to the head, in chain order, then the others.
    const uint8_t moving = front ? kObjectSelectedBit : 0;
    int32_t at = 0;
    // Two passes keep the order within each group. In a chain A, B, C, D with B and D selected,
    // front gives B, D, A, C and back gives A, C, B, D.
    for (int pass = 0; pass < 2; ++pass) {
        for (DocObject* o = chain; o; o = o->next) {
            const bool matches = (o->selected & kObjectSelectedBit) == moving;
            if (matches == (pass == 0)) order[at++] = o;
        }
    }
    // Goes from last to first because each object is linked in at the head, in front of those
    // already placed.
    for (int32_t i = count - 1; i >= 0; --i) {
        UnlinkObjectFromPage(document, order[i]);
        LinkObjectToPage(document, order[i], nullptr, page, 0);
        InvalidateObject(document, order[i]);
    }
    MemFree(order);
    MarkDocumentChanged(document);
    return 1;
}
