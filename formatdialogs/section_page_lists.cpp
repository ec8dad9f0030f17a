// Interim service: the page-object lists of sections, until the format dialogs are built.
#include "formatdialogs/section_page_lists.h"

#include <cstring>

#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/objects/object_list.h"

void FreeSectionPageObjectLists(Document* document, Section* section) {
    PageObjectList* lists = SectionPageObjectLists(document, section);
    int32_t count = section->listCount;
    DetachSectionPageObjectLists(document, section);
    if (lists) FreePageObjectLists(document, lists, count);
}

// Lists that hold objects need the object copy of the editing engine; until
// it exists such a copy is refused rather than made without its objects.
PageObjectList* CopyPageObjectLists(Document*, Document* target, const PageObjectList* lists, int count, int section) {
    for (int i = 0; i < count; ++i)
        if (lists[i].objects || lists[i].horizontalGuides || lists[i].verticalGuides) return nullptr;
    auto* copy =
        static_cast<PageObjectList*>(DocumentAlloc(target, static_cast<uint32_t>(count) * sizeof(PageObjectList)));
    if (!copy) return nullptr;
    std::memcpy(copy, lists, static_cast<size_t>(count) * sizeof(PageObjectList));
    for (int i = 0; i < count; ++i) copy[i].section = section;
    return copy;
}
