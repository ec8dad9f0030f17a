/*
 * Unlinks and frees document objects, and allocates or copies the page records that flows keep.
 * The main flow also gets the document's page list, whose entries hold the heads of the object
 * chains that DestroyObject mends. All records made here come from the document's pools.
 */
#include "objects/object_lifecycle.h"

#include <cstring>

#include "base/memory/pool.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "document/objects/object_handles.h"
#include "document/objects/object_list.h"
#include "layout/formatter/layout_records.h"
#include "objects/text_frame.h"

// The neighbours and the page entry are relinked before PoolFree, since the object's own links and
// page number are read for that.
void DestroyObject(Document* document, DocObject* object) {
    RemoveObject(document, object);
    if (object->previous) object->previous->next = object->next;
    if (object->next) object->next->previous = object->previous;
    const bool onListedPage = object->page >= 0 && document->pages && object->page < document->mainFlow->pageCount;
    if (onListedPage && !object->previous) {
        // The head of a page chain is held by the page's list entry.
        PageObjectList& entry = document->pages[object->page];
        // An object without a predecessor may also be in no chain, so the entry changes only when
        // it really names this object.
        if (entry.objects == object) entry.objects = object->next;
    }
    ReleaseObjectHandle(object);
    if (object->kind == kObjectTextFrame) FreeFrameText(object);
    PoolFree(object);
}

int AllocFlowPageRecords(TextFlow* flow) {
    Document* document = flow->document;
    auto* record = static_cast<PageRecord*>(PoolAlloc(document->formatPool, sizeof(PageRecord)));
    if (!record) return 0;
    if ((flow->flags & kFlowKindMask) == kFlowMain) {
        auto* pages = static_cast<PageObjectList*>(PoolAlloc(document->textPool, sizeof(PageObjectList)));
        // Nothing has been stored in the flow or document yet, so a failure leaves both unchanged.
        if (!pages) {
            PoolFree(record);
            return 0;
        }
        document->pages = pages;
    }
    flow->pageRecords = record;
    flow->pageCount = 1;
    return 1;
}

// The block must lie below pageCount; the result is null when the pool has no room.
PageRecord* CopyPageRecord(Document* document, TextFlow* flow, int block) {
    auto* record = static_cast<PageRecord*>(PoolAlloc(document->formatPool, sizeof(PageRecord)));
    if (record) std::memcpy(record, &flow->pageRecords[block], sizeof(PageRecord));
    return record;
}

// The tool bar with its object-name list comes with the command bars; until
// then there is no list to refill.
void UpdateObjectCommandStates(Document*, DocumentView*) {}
