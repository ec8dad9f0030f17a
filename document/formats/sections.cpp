/*
 * Stores a document's sections as pool records named by index and manages the page-object lists
 * attached to them. Adding reuses a released record before growing the pool; releasing only flags
 * the record, so the indices of other sections stay valid. A record holds its lists as a handle
 * into one table shared by all documents, and lookups pass the document as owner. Attaching sets
 * handle and count together, and detaching clears both.
 */
#include "document/formats/sections.h"

#include "base/memory/handle_table.h"
#include "document/formats/format_table.h"
#include "document/objects/object_list.h"

namespace {

// Maps the 32-bit list word of each section to its lists.
HandleTable sectionListHandles = {};
// Zero until SetSectionCopyHooks is called, so CopySectionBetweenDocuments tests the pointer
// before using it.
SectionCopyHooks sectionCopyHooks;

}  // namespace

int AddSection(Document* document, const Section* section) {
    // The section may be one of the pool's own records, which growing the pool moves.
    const Section copy = *section;
    DocumentPool<Section>* pool = &document->sections;
    for (int32_t i = 0; i < pool->count; ++i) {
        if (pool->records[i].flags & kSectionFree) {
            pool->records[i] = copy;
            return i;
        }
    }
    Section* slot;
    if (!pool->records) {
        // The first record reports running out of memory itself.
        slot = static_cast<Section*>(DocumentAllocSmall(document, sizeof(Section)));
        if (!slot) return -1;
        // The first record does not go through GrowPool, so the count is set by hand.
        pool->records = slot;
        pool->count = 1;
    } else {
        slot = GrowPool(document, pool, kMaxSections);
        if (!slot) return -1;
    }
    *slot = copy;
    return pool->count - 1;
}

// Looks in the same two places as AddSection but does not ask for memory, so AddSection can still
// return -1 after a true from here.
bool SectionPoolHasRoom(const Document* document) {
    const DocumentPool<Section>& pool = document->sections;
    if (pool.count < kMaxSections) return true;
    for (int32_t i = 0; i < pool.count; ++i)
        if (pool.records[i].flags & kSectionFree) return true;
    return false;
}

void ReleaseSection(Document* document, int index) {
    if (index < 0 || index >= document->sections.count) return;
    Section* section = &document->sections.records[index];
    ReleaseSectionObjectLists(document, section);
    section->flags |= kSectionFree;
}

int CopySectionBetweenDocuments(Document* source, Document* target, int index) {
    if (index < 0 || index >= source->sections.count) return -1;
    const Section& original = source->sections.records[index];
    Section copy = original;
    // The handle names lists of the source. With it cleared, the new record starts without lists
    // and undoing the copy cannot touch the originals.
    copy.pageObjectLists = 0;
    copy.listCount = 0;
    // The record comes first because the copy hook needs its index.
    int added = AddSection(target, &copy);
    PageObjectList* originalLists = SectionPageObjectLists(source, &original);
    if (added < 0 || !originalLists) return added;
    PageObjectList* lists =
        sectionCopyHooks.copyObjectLists
            ? sectionCopyHooks.copyObjectLists(source, target, originalLists, original.listCount, added)
            : nullptr;
    if (lists && AttachSectionPageObjectLists(target, &target->sections.records[added], lists, original.listCount))
        return added;
    // After a failed attach the lists are still held here and the record's handle is still 0, so
    // ReleaseSection does not free them a second time.
    if (lists) FreePageObjectLists(target, lists, original.listCount);
    ReleaseSection(target, added);
    return -1;
}

PageObjectList* SectionPageObjectLists(const Document* document, const Section* section) {
    return static_cast<PageObjectList*>(HandleTableTarget(&sectionListHandles, section->pageObjectLists, document));
}

int AttachSectionPageObjectLists(Document* document, Section* section, PageObjectList* lists, int32_t count) {
    uint32_t handle = HandleTableAdd(&sectionListHandles, lists, document);
    if (!handle) return 0;
    section->pageObjectLists = handle;
    section->listCount = count;
    return 1;
}

void DetachSectionPageObjectLists(Document* document, Section* section) {
    HandleTableRelease(&sectionListHandles, section->pageObjectLists, SectionPageObjectLists(document, section));
    section->pageObjectLists = 0;
    section->listCount = 0;
}

void ReleaseSectionObjectLists(Document* document, Section* section) {
    // Pointer and count are read first because detaching zeroes both. The handle is released
    // before the memory, so it cannot resolve to freed lists.
    PageObjectList* lists = SectionPageObjectLists(document, section);
    const int32_t count = section->listCount;
    DetachSectionPageObjectLists(document, section);
    if (lists) FreePageObjectLists(document, lists, count);
}

void SetSectionCopyHooks(const SectionCopyHooks& hooks) { sectionCopyHooks = hooks; }

void ReleaseDocumentSectionHandles(const Document* document) { HandleTableReleaseOwner(&sectionListHandles, document); }

int SectionListOfPage(const Section& section, int page) {
    const int list = (section.flags & kSectionOddEvenLists) ? page & 1 : 0;
    return list < section.listCount ? list : 0;
}

int SectionListLayoutPage(const Section& section, int list) {
    const int32_t first = section.firstPageIndex;
    if (!(section.flags & kSectionOddEvenLists)) return first;
    // Moves on one page when the first page's parity differs from the list's: with first page 3,
    // list 1 gives 3, and list 0 gives 3 + (-3 & 1) = 4.
    return first + ((list - first) & 1);
}
