// The per-page object lists that a page's section holds.
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"

Section* PageSection(Document* document, int page) {
    if (!document->pages || !document->mainFlow || page < 0 || page >= document->mainFlow->pageCount) return nullptr;
    int32_t index = document->pages[page].section;
    if (index < 0 || index >= document->sections.count) return nullptr;
    return &document->sections.records[index];
}

int EnsureSectionPageObjectLists(Document* document, int page) {
    Section* section = PageSection(document, page);
    if (!section) return 0;
    if (SectionPageObjectLists(document, section)) return 1;
    int32_t count = (section->flags & kSectionOddEvenLists) ? 2 : 1;
    auto* lists =
        static_cast<PageObjectList*>(DocumentAlloc(document, static_cast<uint32_t>(count) * sizeof(PageObjectList)));
    if (!lists) return 0;
    int32_t index = static_cast<int32_t>(section - document->sections.records);
    for (int32_t i = 0; i < count; ++i) lists[i].section = index;
    if (AttachSectionPageObjectLists(document, section, lists, count)) return 1;
    FreePageObjectLists(document, lists, count);
    return 0;
}

PageObjectList* GetSectionPageObjectList(Document* document, int page, int create) {
    if (create && !EnsureSectionPageObjectLists(document, page)) return nullptr;
    Section* section = PageSection(document, page);
    PageObjectList* lists = section ? SectionPageObjectLists(document, section) : nullptr;
    if (!lists) return nullptr;
    int32_t list = 0;
    if (section->flags & kSectionOddEvenLists) {
        list = (create < 0 ? page + 1 : page) & 1;
        if (list >= section->listCount) list = 0;
    }
    return &lists[list];
}
