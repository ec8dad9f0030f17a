/*
 * Reads and changes the sections under a selection by walking its pages. GetSelectionSectionFormat
 * copies the first section and merges the others into it, marking each differing value or flag
 * group as not set. ApplySectionChange takes such a record, records undo, writes only what is set
 * into each section, then refreshes layout and view once. Both walks get their range from
 * SelectionPageRange and handle a run of pages in one section once.
 */
#include "formatdialogs/section_changes.h"

#include <algorithm>

#include "base/memory/pool.h"
#include "document/apply/format_sync.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "formatdialogs/section_page_lists.h"
#include "formatdialogs/section_undo.h"
#include "layout/formatter/format_queue.h"
#include "views/cursor/scrolling.h"
#include "views/window/zoom.h"

namespace {

// A flag group: its value bits and the bit that marks the value not set.
struct FlagGroup {
    uint32_t value;
    uint32_t unset;
};

constexpr FlagGroup kFlagGroups[] = {
    {kSectionOwnNumber, kSectionOwnNumberUnset},
    {kSectionOwnFirstPageNumber, kSectionOwnFirstPageNumberUnset},
    {kSectionStartMask, kSectionStartUnset},
    {kSectionOddEvenLists, kSectionOddEvenListsUnset},
};

// The 16-bit values a merged record sets to not set where sections differ.
template <typename Visit>
void ForEachValue(Section* a, const Section* b, Visit visit) {
    for (int i = 0; i < 4; ++i) visit(a->pageRect[i], b->pageRect[i]);
    for (int i = 0; i < 4; ++i) visit(a->margins[i], b->margins[i]);
    visit(a->gutter, b->gutter);
    visit(a->headerlessPages, b->headerlessPages);
    visit(a->firstPageNumber, b->firstPageNumber);
    visit(a->sectionNumber, b->sectionNumber);
}

// The page of the view's flow block that holds the position, clamped to the main text's pages.
int32_t PageOfCursor(const DocumentView* view, const CursorState& cursor) {
    const Document* document = view->document;
    const int32_t pages = document->mainFlow ? document->mainFlow->pageCount : 0;
    const TextFlow* flow = view->currentFlow ? view->currentFlow : document->mainFlow;
    int32_t page = 0;
    // The cursor holds an index into the flow's page records, whose pageIndex gives the document
    // page; an index outside the records leaves page 0.
    if (flow && cursor.pageRecord >= 0 && cursor.pageRecord < flow->pageCount)
        page = flow->pageRecords[cursor.pageRecord].pageIndex;
    // The inner max keeps the upper limit at 0 for a document without pages, since std::clamp
    // needs its limits in order.
    return std::clamp(page, 0, std::max(pages - 1, 0));
}

// Falls back to section 0 when there is no page table or the stored index is outside the section
// table. The page must be a valid index; the callers take theirs from the clamped range of
// SelectionPageRange.
int32_t SectionOfPage(const Document* document, int32_t page) {
    if (!document->pages) return 0;
    const int32_t index = document->pages[page].section;
    return index >= 0 && index < document->sections.count ? index : 0;
}

// Gives the section a second list for even pages with copies of the first
// list's objects; a failed copy keeps the one list.
void CopyOddListToEven(Document* document, int32_t index) {
    Section* s = &document->sections.records[index];
    PageObjectList* lists = SectionPageObjectLists(document, s);
    if (!lists || s->listCount < 1) return;
    // The copy is made before the section grows, so a failure here leaves the section untouched.
    // After growing, only the returned array is used, as the old pointer may no longer hold.
    PageObjectList* copy = CopySectionObjectLists(document, document, lists, 1, index);
    if (!copy) return;
    PageObjectList* two = GrowSectionPageObjectLists(document, s, 2);
    if (!two) {
        FreePageObjectLists(document, copy, 1);
        return;
    }
    // The new second list is cleared before the struct assignment overwrites it, so nothing it
    // refers to is lost.
    ClearPageObjectList(document, &two[1]);
    two[1] = copy[0];
    // The objects now belong to two[1], so only the copy's array is freed; FreePageObjectLists
    // would take the objects with it.
    PoolFree(copy);
}

}  // namespace

void SelectionPageRange(const DocumentView* view, int32_t* first, int32_t* last) {
    *first = PageOfCursor(view, view->cursor);
    *last = view->selectionKind == kSelectionText ? PageOfCursor(view, view->anchor) : *first;
    // The anchor can lie before or after the cursor, depending on the direction of selecting.
    if (*first > *last) std::swap(*first, *last);
}

// The merged record must start as a copy of one section. A value once marked stays marked through
// later merges: 1440 against 1800 becomes not set, and not set against 1440 differs again and is
// set to the same mark.
void MergeSectionInto(Section* merged, const Section* section) {
    ForEachValue(merged, section, [](int16_t& a, const int16_t& b) {
        if (a != b) a = kSectionValueUnset;
    });
    if ((merged->orientation ^ section->orientation) & kSectionLandscape)
        merged->orientation |= kSectionOrientationUnset;
    // One differing bit marks its whole group as not set; the value bits keep what the first
    // section had and mean nothing from then on.
    for (const FlagGroup& group : kFlagGroups)
        if ((merged->flags ^ section->flags) & group.value) merged->flags |= group.unset;
}

void ApplyChangeToSection(Section* s, const Section* change) {
    const bool orientationSet = !(change->orientation & kSectionOrientationUnset);
    if (orientationSet && ((change->orientation ^ s->orientation) & kSectionLandscape)) {
        // Turning the page without a size given turns the size with it.
        if (change->pageRect[2] == kSectionValueUnset && change->pageRect[3] == kSectionValueUnset) {
            // Both sizes are taken before either edge is written. A rectangle 0, 0, 12240, 15840
            // has width 12240 and height 15840 and becomes 0, 0, 15840, 12240; the top left corner
            // stays.
            const int16_t width = static_cast<int16_t>(s->pageRect[2] - s->pageRect[0]);
            const int16_t height = static_cast<int16_t>(s->pageRect[3] - s->pageRect[1]);
            s->pageRect[2] = static_cast<int16_t>(s->pageRect[0] + height);
            s->pageRect[3] = static_cast<int16_t>(s->pageRect[1] + width);
        }
    }
    if (orientationSet)
        s->orientation = static_cast<uint16_t>((s->orientation & ~(kSectionLandscape | kSectionOrientationUnset)) |
                                               (change->orientation & kSectionLandscape));
    // Runs after the turn, so a size given in the change replaces the section's size directly.
    ForEachValue(s, change, [](int16_t& target, const int16_t& value) {
        if (value != kSectionValueUnset) target = value;
    });
    // A group is replaced as a whole: its old value bits are cleared first, so a multi-bit value
    // never mixes old and new bits.
    for (const FlagGroup& group : kFlagGroups)
        if (!(change->flags & group.unset)) s->flags = (s->flags & ~group.value) | (change->flags & group.value);
}

int GetSelectionSectionFormat(DocumentView* view, Section* out) {
    Document* document = view->document;
    int32_t first, last;
    SelectionPageRange(view, &first, &last);
    int32_t previous = SectionOfPage(document, first);
    *out = document->sections.records[previous];
    for (int32_t page = first + 1; page <= last; ++page) {
        const int32_t index = SectionOfPage(document, page);
        // Comparing with the previous page's section is enough to skip a run; meeting a section
        // again later would only repeat a harmless merge.
        if (index == previous) continue;
        MergeSectionInto(out, &document->sections.records[index]);
        previous = index;
    }
    return 1;
}

void SyncFirstPageRecord(DocumentView* view, bool withGutter) {
    Document* document = view->document;
    TextFlow* main = document->mainFlow;
    if (!main || !main->pageRecords || document->sections.count < 1) return;
    const Section& s = document->sections.records[0];
    PageRecord& page = main->pageRecords[0];
    for (int i = 0; i < 4; ++i) {
        page.rect[i] = s.pageRect[i];
        page.insets[i] = s.margins[i];
    }
    // This is the full width of the page rectangle; margins are not taken off.
    page.textWidth = static_cast<int16_t>(s.pageRect[2] - s.pageRect[0]);
    // The insets were just rewritten from the margins, so repeated calls do not add the gutter up:
    // margin 1440 with gutter 720 gives 2160 each time.
    if (withGutter && (s.flags & kSectionOddEvenLists))
        page.insets[0] = static_cast<int16_t>(page.insets[0] + s.gutter);
}

void RefreshAfterSectionChange(DocumentView* view) {
    InvalidateFlowLayout(view->document->mainFlow, nullptr, kInvalidateNoReuse | kInvalidatePosition);
    RequestParaFormatSync(view);
    RefitZoom(view);
    UpdateScrollBars(view);
}

int ApplySectionChange(DocumentView* view, const Section* change, int32_t undoType) {
    Document* document = view->document;
    // Undo has to be recorded before the loop, while the sections still hold their old values.
    if (undoType && !RecordSectionUndo(view, nullptr, undoType)) return 0;
    int32_t first, last;
    SelectionPageRange(view, &first, &last);
    // No section has index -1, so the first page's section is always handled.
    int32_t previous = -1;
    for (int32_t page = first; page <= last; ++page) {
        const int32_t index = SectionOfPage(document, page);
        if (index == previous) continue;
        previous = index;
        Section* s = &document->sections.records[index];
        s->layoutPageIndex = -1;
        // Kept from before the change to tell odd and even lists being switched on from having
        // been on already.
        const uint32_t flagsBefore = s->flags;
        ApplyChangeToSection(s, change);
        if (index == 0) {
            SyncFirstPageRecord(view, true);
            // The first section has no predecessor to count on from.
            if (!(s->flags & kSectionOwnFirstPageNumber)) s->firstPageNumber = 1;
            if (!(s->flags & kSectionOwnNumber)) s->sectionNumber = 1;
        }
        // Only switching on copies the list; doing it for a section that already had both would
        // replace its even page objects with copies of the odd ones.
        if ((s->flags & kSectionOddEvenLists) && !(flagsBefore & kSectionOddEvenLists))
            CopyOddListToEven(document, index);
        // Comes after the copy, so placing works on the section's final lists and page size.
        PlaceSectionPageObjects(document, index);
    }
    RefreshAfterSectionChange(view);
    MarkDocumentChanged(document);
    return 1;
}
