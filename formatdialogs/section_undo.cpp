/*
 * Saves and exchanges what a section change can alter: the section records and the boxes of the
 * page objects. RecordSectionUndo takes a snapshot and commits it. RestoreSectionUndo first
 * records the present state into the same record under the partner type and then writes the old
 * state back, so undo and redo share one path. A box carries no object identity and is matched
 * purely by its place in the walk of ForEachPageObject, so the lists must hold the same objects in
 * the same order when the step is taken.
 */
#include "formatdialogs/section_undo.h"

#include <algorithm>
#include <cstring>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "editing/undo/undo_history.h"
#include "formatdialogs/section_changes.h"
#include "objects/interface/object_relayout.h"

namespace {

constexpr int32_t kBoxGrowth = 10;

// The visitor returns false to stop the whole walk, and the result tells whether the walk reached
// its end. Saving and restoring both rely on the order of sections, then lists, then chain links,
// so both have to go through here.
template <typename Visit>
bool ForEachPageObject(Document* document, Visit visit) {
    for (int32_t i = 0; i < document->sections.count; ++i) {
        const Section& s = document->sections.records[i];
        PageObjectList* lists = SectionPageObjectLists(document, &s);
        if (!lists) continue;
        for (int32_t list = 0; list < s.listCount; ++list)
            for (DocObject* object = lists[list].objects; object; object = object->next)
                if (!visit(object)) return false;
    }
    return true;
}

bool AppendBox(Document* document, SectionUndoRecord* record, const DocObject* object) {
    // The array grows by 10 entries, so the 11th box takes it from 10 to 20. The fields change
    // only after the growth succeeded, so TakeSnapshot still has the old array to free.
    if (record->boxCount == record->boxCapacity) {
        const int32_t capacity = record->boxCapacity + kBoxGrowth;
        const uint32_t size = static_cast<uint32_t>(capacity) * sizeof(SectionObjectBox);
        void* grown = record->boxes ? DocumentRealloc(record->boxes, size) : DocumentAlloc(document, size);
        if (!grown) return false;
        record->boxes = static_cast<SectionObjectBox*>(grown);
        record->boxCapacity = capacity;
    }
    record->boxes[record->boxCount++] = {object->x, object->y, object->width, object->height};
    return true;
}

void FreeSnapshots(Section*& sections, SectionObjectBox*& boxes) {
    if (sections) PoolFree(sections);
    if (boxes) PoolFree(boxes);
    sections = nullptr;
    boxes = nullptr;
}

// Takes the state of the document into the record's arrays; false, with
// the record's arrays as they were, when out of memory.
bool TakeSnapshot(Document* document, SectionUndoRecord* record) {
    const int32_t count = document->sections.count;
    auto* sections = static_cast<Section*>(DocumentAlloc(document, static_cast<uint32_t>(count) * sizeof(Section)));
    if (!sections) return false;
    std::memcpy(sections, document->sections.records, static_cast<size_t>(count) * sizeof(Section));
    // A temporary record collects the boxes, because AppendBox can fail halfway and the caller's
    // record must not change until both arrays are complete.
    SectionUndoRecord boxes = {};
    boxes.boxes = static_cast<SectionObjectBox*>(DocumentAlloc(document, kBoxGrowth * sizeof(SectionObjectBox)));
    boxes.boxCapacity = boxes.boxes ? kBoxGrowth : 0;
    const bool taken =
        boxes.boxes && ForEachPageObject(document, [&](DocObject* o) { return AppendBox(document, &boxes, o); });
    if (!taken) {
        FreeSnapshots(sections, boxes.boxes);
        return false;
    }
    record->count = count;
    record->sections = sections;
    record->boxes = boxes.boxes;
    record->boxCount = boxes.boxCount;
    record->boxCapacity = boxes.boxCapacity;
    return true;
}

// Writes back what the snapshot of a section keeps; the page-object lists
// and other settings stay the document's.
void RestoreSection(Section* s, const Section& kept) {
    std::memcpy(s->pageRect, kept.pageRect, sizeof s->pageRect);
    std::memcpy(s->margins, kept.margins, sizeof s->margins);
    s->gutter = kept.gutter;
    s->orientation = kept.orientation;
    s->headerlessPages = kept.headerlessPages;
    s->firstPageNumber = kept.firstPageNumber;
    s->sectionNumber = kept.sectionNumber;
    s->flags = kept.flags;
    s->layoutPageIndex = kept.layoutPageIndex;
    std::memcpy(s->layoutWords, kept.layoutWords, sizeof s->layoutWords);
    s->firstPageIndex = kept.firstPageIndex;
    s->previousSection = kept.previousSection;
}

// The main text's pages take their section's page again.
void SyncPageRecords(Document* document) {
    TextFlow* main = document->mainFlow;
    if (!main || !main->pageRecords) return;
    for (int32_t i = 0; i < document->sections.count; ++i) {
        const Section& s = document->sections.records[i];
        if (s.flags & kSectionFree) continue;
        int32_t end = main->pageCount;
        // The section's pages end where the next non-free section with a higher first page begins.
        // First pages 0, 3, 3 and 5 in a flow of 8 pages give the ranges 0 to 2, 3 to 4, 3 to 4
        // and 5 to 7; of two sections that start on the same page, the later one is written last
        // and wins.
        for (int32_t j = i + 1; j < document->sections.count; ++j) {
            const Section& next = document->sections.records[j];
            if (!(next.flags & kSectionFree) && next.firstPageIndex > s.firstPageIndex) {
                end = next.firstPageIndex;
                break;
            }
        }
        for (int32_t page = std::max(s.firstPageIndex, 0); page < end && page < main->pageCount; ++page) {
            PageRecord& r = main->pageRecords[page];
            std::memcpy(r.rect, s.pageRect, sizeof r.rect);
            std::memcpy(r.insets, s.margins, sizeof r.insets);
            r.textWidth = static_cast<int16_t>(s.pageRect[2] - s.pageRect[0]);
        }
    }
}

}  // namespace

// A record made here is also freed here on failure, while one that was passed in stays with the
// caller.
int RecordSectionUndo(DocumentView* view, SectionUndoRecord* record, int32_t type) {
    Document* document = view->document;
    const bool made = record == nullptr;
    if (made) {
        record = static_cast<SectionUndoRecord*>(AllocUndoRecord(view, sizeof(SectionUndoRecord)));
        if (!record) return 0;
        record->sections = nullptr;
        record->boxes = nullptr;
        record->count = record->boxCount = record->boxCapacity = 0;
    }
    if (!TakeSnapshot(document, record)) {
        if (made) MemFree(record);
        return 0;
    }
    if (!CommitUndo(type, record, 1)) {
        FreeSnapshots(record->sections, record->boxes);
        if (made) MemFree(record);
        return 0;
    }
    return 1;
}

int RestoreSectionUndo(DocumentView* view, UndoRecord* undo, int32_t type) {
    auto* record = static_cast<SectionUndoRecord*>(undo);
    Document* document = record->document;
    Section* sections = record->sections;
    SectionObjectBox* boxes = record->boxes;
    const int32_t count = record->count;
    const int32_t boxCount = record->boxCount;
    // The old arrays and counts live on in locals, as RecordSectionUndo overwrites the record with
    // the present state. That has to happen before the document is touched, or the partner step
    // would save the restored values instead of the current ones.
    record->sections = nullptr;
    record->boxes = nullptr;
    if (!RecordSectionUndo(view, record, UndoPartnerType(type))) {
        record->sections = sections;
        record->boxes = boxes;
        return 0;
    }
    for (int32_t i = 0; i < count && i < document->sections.count; ++i)
        RestoreSection(&document->sections.records[i], sections[i]);
    PoolFree(sections);
    // Reads the section records, so it must come after their restoration.
    SyncPageRecords(document);
    int32_t at = 0;
    ForEachPageObject(document, [&](DocObject* o) {
        if (at >= boxCount) return false;
        const SectionObjectBox& kept = boxes[at++];
        // An object whose box did not change needs no reformatting, but its entry is still used
        // up, so that the next object meets its own.
        if (o->x == kept.x && o->y == kept.y && o->width == kept.width && o->height == kept.height) return true;
        const bool resized = o->width != kept.width || o->height != kept.height;
        o->x = kept.x;
        o->y = kept.y;
        o->width = kept.width;
        o->height = kept.height;
        ReformatObject(document, o, -1, resized, true, false);
        return true;
    });
    PoolFree(boxes);
    RefreshAfterSectionChange(view);
    return 1;
}

void FreeSectionUndo(UndoRecord* undo) {
    if (!undo) return;
    auto* record = static_cast<SectionUndoRecord*>(undo);
    // Frees just the two arrays; the record itself is left alone.
    FreeSnapshots(record->sections, record->boxes);
}
