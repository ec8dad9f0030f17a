/*
 * Keeps the chains in which objects hang: a page's own, a section's page-object lists and a
 * group's members. Page and section chains are linked both ways, with the head in a
 * PageObjectList; a group's chain runs through next only, and previous names the group. An
 * object's page index leads back to the head of its page chain, so a move unlinks the object
 * first, then links it at the new page, and only then changes the index.
 */
#include "objects/model/object_placement.h"

#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "objects/model/ole_object.h"
#include "objects/model/shape_objects.h"
#include "tables/model/table.h"
#include "wince/api/user.h"

namespace {

constexpr uint16_t kObjectOnPageList = 0x0020;
// DocObject::selected: the object is selected in its view.

DefaultFrameLook defaultFrameLook{};

// The list entry whose chain starts with the object, NULL when it heads none.
PageObjectList* ListHeadedBy(Document* document, const DocObject* object) {
    // The page index must still name the page whose chain holds the object. Changed too early, it
    // would lead past the list, whose head would then go on pointing at the removed object.
    if (document->pages && object->page >= 0 && object->page < document->mainFlow->pageCount &&
        document->pages[object->page].objects == object)
        return &document->pages[object->page];
    // For page objects the index does not tell the list, so the lists of the sections are searched
    // one by one.
    for (int s = 0; s < document->sections.count; ++s) {
        Section* section = &document->sections.records[s];
        PageObjectList* lists = SectionPageObjectLists(document, section);
        for (int i = 0; lists && i < section->listCount; ++i)
            if (lists[i].objects == object) return &lists[i];
    }
    return nullptr;
}

}  // namespace

DefaultFrameLook* TheDefaultFrameLook() { return &defaultFrameLook; }

bool IsGroupMember(const DocObject* object) {
    if (object->flags & kObjectGroupMember) return true;
    // A previous link to a group is not proof enough: a group can also be the plain neighbour
    // before the object in a page chain. Only finding the object among the group's members settles
    // it.
    const DocObject* owner = object->previous;
    if (!owner || owner->kind != kObjectGroup) return false;
    for (const DocObject* m = static_cast<const GroupObject*>(owner)->firstMember; m; m = m->next)
        if (m == object) return true;
    return false;
}

// Both links of the member are overwritten, so it must be off its page chain before this call; its
// old neighbours would otherwise still point at it.
int AddGroupMember(GroupObject* group, DocObject* member, DocObject* predecessor) {
    if (predecessor) {
        member->next = predecessor->next;
        predecessor->next = member;
    } else {
        member->next = group->firstMember;
        group->firstMember = member;
    }
    member->flags |= kObjectGroupMember;
    member->selected &= static_cast<uint8_t>(~kObjectSelectedBit);
    member->page = group->page;
    member->previous = group;
    return 1;
}

void SetObjectPage(DocObject* object, int32_t page) {
    object->page = page;
    if (object->kind != kObjectGroup) return;
    for (DocObject* member = static_cast<GroupObject*>(object)->firstMember; member; member = member->next)
        SetObjectPage(member, page);
}

int LinkObjectToPage(Document* document, DocObject* object, DocObject* predecessor, int32_t page, int pageObject) {
    if (!document->pages || page < 0 || page >= document->mainFlow->pageCount) return 0;
    // In a header and footer view, a request for the page's own chain is turned into one for the
    // section's list.
    if (document->kind == kDocumentHeaderFooterView && !pageObject) pageObject = 1;
    PageObjectList* list = &document->pages[page];
    if (pageObject) {
        // The list is fetched before the object is touched, so a failure here leaves its flags and
        // links as they were.
        list = GetSectionPageObjectList(document, page, pageObject);
        if (!list) return 0;
        object->flags |= kObjectPageObject;
        object->displayFlags |= kObjectOnPageList;
    } else {
        object->flags &= ~kObjectPageObject;
    }
    // A table shown on every page of the section takes its cells' text along.
    if (object->kind == kObjectTable && pageObject) {
        if (Table* table = static_cast<TableObject*>(object)->table) {
            for (int32_t i = 0; i < table->cellCount; ++i) {
                TextFlow* flow = table->cells[i].flow;
                if (!flow) continue;
                flow->flags |= kFlowPageObjectText;
                flow->section = document->pages[page].section;
            }
        }
    }
    if (object->kind == kObjectTextFrame) {
        auto* frame = static_cast<TextFrameObject*>(object);
        if (TextFlow* flow = frame->flow) {
            if (pageObject) {
                flow->flags |= kFlowPageObjectText;
            } else {
                flow->flags &= ~kFlowPageObjectText;
                // FindSectionHeaderFooter recognises frames by these flags, so a frame that goes
                // onto a single page's chain gives them up.
                frame->flags &= ~(kObjectHeaderFrame | kObjectFooterFrame);
            }
            flow->section = document->pages[page].section;
        }
    }
    // `link` is the pointer that is to lead to the object, either the predecessor's next or the
    // list head, so both cases share the same steps. Inserting X after A in the chain A, B gives
    // A, X, B, with B's previous set to X. The old successor has to be read before `*link` is
    // overwritten.
    DocObject** link = predecessor ? &predecessor->next : &list->objects;
    object->previous = predecessor;
    object->next = *link;
    if (*link) (*link)->previous = object;
    *link = object;
    SetObjectPage(object, page);
    return 1;
}

void UnlinkObjectFromPage(Document* document, DocObject* object) {
    // Taking B out of A, B, C joins A and C; taking out A moves the list head to B. The head must
    // be looked up while the object still heads its list.
    if (PageObjectList* head = ListHeadedBy(document, object)) head->objects = object->next;
    if (object->previous) object->previous->next = object->next;
    if (object->next) object->next->previous = object->previous;
    // With both links cleared, unlinking the object again finds no neighbours and changes nothing.
    object->next = object->previous = nullptr;
}

int AddSectionPageObject(Document* document, int section, DocObject* object, int list) {
    if (section < 0 || section >= document->sections.count || list < 0 || list > 1) return 0;
    // The second argument is a count, not an index: list 1 needs two lists.
    PageObjectList* lists = GrowSectionPageObjectLists(document, &document->sections.records[section], list + 1);
    if (!lists) return 0;
    // Walking by the address of the link covers the empty list too: the object then becomes the
    // head, with no previous. The page index is not set here.
    DocObject** link = &lists[list].objects;
    DocObject* previous = nullptr;
    while (*link) {
        previous = *link;
        link = &(*link)->next;
    }
    object->previous = previous;
    object->next = nullptr;
    *link = object;
    return 1;
}

TextFrameObject* FindSectionHeaderFooter(Document* document, int section, uint32_t which, int list) {
    if (section < 0 || section >= document->sections.count) return nullptr;
    const Section& record = document->sections.records[section];
    PageObjectList* lists = SectionPageObjectLists(document, &record);
    // A section that has only its first list gives NULL for list 1; the first list is not used in
    // its place.
    if (!lists || list < 0 || list >= record.listCount) return nullptr;
    for (DocObject* object = lists[list].objects; object; object = object->next)
        if (object->kind == kObjectTextFrame && (object->flags & which)) return static_cast<TextFrameObject*>(object);
    return nullptr;
}

// The object's box is not used: each window showing the document is invalidated whole, without
// erasing the background. Views without a window are passed over.
void InvalidateObject(Document* document, DocObject*) {
    for (DocumentView* view = document->firstView; view; view = view->nextOfDocument)
        if (view->window) InvalidateRect(view->window, nullptr, FALSE);
}

int DetachObject(Document* document, DocObject* object) {
    UnlinkObjectFromPage(document, object);
    return 1;
}

int MoveObjectToPage(Document* document, DocObject* object, int32_t page) {
    if (page == object->page || (object->flags & kObjectInline) || IsGroupMember(object)) return 1;
    // A page object is shown on every page of its section: only its index follows.
    if (object->flags & kObjectPageObject) {
        SetObjectPage(object, page);
        return 1;
    }
    // A page out of range is refused before the object is detached, so it keeps its place in the
    // old chain.
    if (!document->pages || page < 0 || page >= document->mainFlow->pageCount) return 0;
    // Only the page chain changes: the object stays in the document's list.
    if (object->page >= -1) DetachObject(document, object);
    // Without a predecessor the object becomes the head, and so the front-most, of the new page.
    // This call also stores the new page index, which had to stay the old one for the detaching.
    return LinkObjectToPage(document, object, nullptr, page, 0);
}

DocObject* GetSectionPageObjects(Document* document, int32_t page) {
    PageObjectList* list = GetSectionPageObjectList(document, page, 0);
    return list ? list->objects : nullptr;
}
