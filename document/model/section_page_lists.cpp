// The per-page object lists that a page's section holds.
#include "base/memory/pool.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"

// Null when the document has no pages or main flow, or when the page or its section index is out
// of range. The result points into the section array itself.
Section* PageSection(Document* document, int page) {
    if (!document->pages || !document->mainFlow || page < 0 || page >= document->mainFlow->pageCount) return nullptr;
    int32_t index = document->pages[page].section;
    if (index < 0 || index >= document->sections.count) return nullptr;
    return &document->sections.records[index];
}

// A section without lists gets one, or two when it keeps odd and even pages apart. Lists already
// held are left at their present count.
int EnsureSectionPageObjectLists(Document* document, int page) {
    Section* section = PageSection(document, page);
    if (!section) return 0;
    if (SectionPageObjectLists(document, section)) return 1;
    return GrowSectionPageObjectLists(document, section, (section->flags & kSectionOddEvenLists) ? 2 : 1) != nullptr;
}

// Never shrinks: a section holding enough lists gets them back unchanged. The new array is
// allocated before the old one is detached, so running out of memory there changes nothing.
PageObjectList* GrowSectionPageObjectLists(Document* document, Section* section, int32_t count) {
    PageObjectList* held = SectionPageObjectLists(document, section);
    const int32_t had = held ? section->listCount : 0;
    if (held && had >= count) return held;
    auto* lists =
        static_cast<PageObjectList*>(DocumentAlloc(document, static_cast<uint32_t>(count) * sizeof(PageObjectList)));
    if (!lists) return nullptr;
    const int32_t index = static_cast<int32_t>(section - document->sections.records);
    for (int32_t i = 0; i < count; ++i) lists[i].section = index;
    // Growing from 1 to 2 copies the old list over entry 0; entry 1 keeps just the section index
    // set above.
    for (int32_t i = 0; i < had; ++i) lists[i] = held[i];
    if (held) DetachSectionPageObjectLists(document, section);
    if (AttachSectionPageObjectLists(document, section, lists, count)) {
        PoolFree(held);
        return lists;
    }
    // The handle just let go is had again: the section keeps its lists.
    if (held) AttachSectionPageObjectLists(document, section, held, had);
    PoolFree(lists);
    return nullptr;
}

// A negative create also makes missing lists, but picks the list by the following page: page 4
// with -1 uses the list for page 5, still in page 4's section.
PageObjectList* GetSectionPageObjectList(Document* document, int page, int create) {
    if (create && !EnsureSectionPageObjectLists(document, page)) return nullptr;
    Section* section = PageSection(document, page);
    PageObjectList* lists = section ? SectionPageObjectLists(document, section) : nullptr;
    if (!lists) return nullptr;
    return &lists[SectionListOfPage(*section, create < 0 ? page + 1 : page)];
}
