// Interim service: text frames for headers, footers, notes and positioned text, until frames are built.
#include "objects/frame_objects.h"

#include <cstring>

#include "base/memory/pool.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "objects/object_lifecycle.h"
#include "objects/text_frame.h"

// Makes the record, then its flow, then the entry in the object list, so that no listed frame
// lacks a flow. When a step fails, the earlier ones are undone in reverse.
TextFrameObject* CreateFrameObject(Document* document, DocumentView*, const int32_t rect[4], const int16_t distances[4],
                                   int32_t page, uint32_t flags, int, int) {
    auto* frame = static_cast<TextFrameObject*>(DocumentAlloc(document, sizeof(TextFrameObject)));
    if (!frame) return nullptr;
    frame->kind = kObjectTextFrame;
    frame->flags = flags;
    frame->x = rect[0];
    frame->y = rect[1];
    frame->width = rect[2];
    frame->height = rect[3];
    frame->page = page;
    frame->orderNumber = -1;
    if (distances) std::memcpy(frame->distances, distances, sizeof frame->distances);
    // Only the size goes into the flow's geometry, with its origin at 0, 0; the position stays in
    // the frame. The values are narrowed to 16 bits, so width and height must not exceed 32767.
    const int16_t geometry[8] = {0, 0, static_cast<int16_t>(rect[2]), static_cast<int16_t>(rect[3]), 0, 0, 0, 0};
    frame->flow = CreateTextFlow(document, page, geometry, kFlowFrame, frame, 0);
    // AddObject is reached only with a flow in place, so on failure the flow may or may not exist.
    if (!frame->flow || !AddObject(document, frame, kAddObjectBulk)) {
        if (frame->flow) FreeTextFlow(frame->flow);
        PoolFree(frame);
        return nullptr;
    }
    return frame;
}

int AddSectionPageObject(Document* document, int section, DocObject* object) {
    if (section < 0 || section >= document->sections.count) return 0;
    Section* record = &document->sections.records[section];
    PageObjectList* lists = SectionPageObjectLists(document, record);
    if (!lists) {
        lists = static_cast<PageObjectList*>(DocumentAlloc(document, sizeof(PageObjectList)));
        if (!lists) return 0;
        lists->section = section;
        // A list that could not be attached has no other owner and is freed here.
        if (!AttachSectionPageObjectLists(document, record, lists, 1)) {
            PoolFree(lists);
            return 0;
        }
    }
    // Walks by the address of each link, so empty and filled chains take the same path. In an
    // empty chain, link is the list head itself and previous stays null.
    DocObject** link = &lists->objects;
    DocObject* previous = nullptr;
    while (*link) {
        previous = *link;
        link = &(*link)->next;
    }
    // The old links are overwritten without telling any neighbours, so the object must not be in
    // another chain when it arrives.
    object->previous = previous;
    object->next = nullptr;
    *link = object;
    return 1;
}

// Finds the first text frame in chain order whose flags share a bit with which. If which holds
// both bits, the frame that comes first wins; with 0 nothing matches.
TextFrameObject* FindSectionHeaderFooter(Document* document, int section, uint32_t which) {
    if (section < 0 || section >= document->sections.count) return nullptr;
    PageObjectList* lists = SectionPageObjectLists(document, &document->sections.records[section]);
    if (!lists) return nullptr;
    for (DocObject* object = lists->objects; object; object = object->next)
        if (object->kind == kObjectTextFrame && (object->flags & which)) return static_cast<TextFrameObject*>(object);
    return nullptr;
}
