/*
 * Keeps a page's guides as sorted lists of 16-bit positions and lets them be added, moved,
 * removed, snapped to and hit-tested. Entry 0 of a list is its count, ascending positions follow,
 * and a null list counts as empty. Adding to or moving on a page finds the list's holder, saves
 * the undo step and only then changes the list. HitTestGuides leaves the guide it found in
 * GuideHitReference and its line in TheRulerDrag; the move functions take a reference of that
 * form. Such a reference holds an index, so it can go stale once the list changes.
 */
#include "views/rulers/guide_lists.h"

#include <cstdlib>
#include <cstring>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "editing/undo/undo_guides.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "views/rulers/ruler_drag.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

// Index of the guide last hit, combined with kSectionGuide when it lies in a section's list. A
// miss leaves the old value standing.
int32_t guideHitReference;

}  // namespace

int32_t& GuideHitReference() { return guideHitReference; }

namespace {

// Takes the list index out of a reference; the section flag is tested apart.
constexpr int kGuideIndexMask = 0x7FFF;

int Count(const int16_t* list) { return list ? list[0] : 0; }

// The list must exist and have room for one more entry. Equal positions stay before the new one.
// Putting 200 into {2, 100, 300} moves 300 up and gives {3, 100, 200, 300}.
void InsertSorted(int16_t* list, int32_t position) {
    int i = 0;
    const int count = list[0];
    while (i < count && list[1 + i] <= position) ++i;
    std::memmove(list + 2 + i, list + 1 + i, static_cast<size_t>(count - i) * sizeof(int16_t));
    list[1 + i] = static_cast<int16_t>(position);
    list[0] = static_cast<int16_t>(count + 1);
}

// Null when the page has no record. Callers test this before they go on, because the check of
// document->pages here is what lets Holder and HitTestGuides index that array.
const PageRecord* MainPage(const Document* document, int page) {
    const TextFlow* main = document->mainFlow;
    if (!main || !main->pageRecords || page < 0 || page >= main->pageCount || !document->pages) return nullptr;
    return &main->pageRecords[page];
}

// The holder of a page's guides: its own entry, or in the header-and-footer
// view the section's list (made when create is set).
PageObjectList* Holder(Document* document, int page, int section, int create) {
    if (section) return GetSectionPageObjectList(document, page, create);
    return &document->pages[page];
}

int AddToPage(Document* document, int page, int32_t position, bool horizontal) {
    const PageRecord* record = MainPage(document, page);
    if (!record) return 0;
    const int32_t limit = horizontal ? record->rect[3] : record->rect[2];
    // Both edges are refused: with a limit of 1000, positions 1 to 999 are accepted.
    if (position <= 0 || position >= limit) return 0;
    const int perSection = document->kind == kDocumentHeaderFooterView;
    PageObjectList* holder = Holder(document, page, perSection, 1);
    if (!holder) return 0;
    // The list is kept for undo first; without a step to take it back nothing is added.
    if (DocumentView* view = document->firstView) {
        const int chain = horizontal ? kGuideListHorizontal : kGuideListVertical;
        if (!SaveObjectChainUndo(view, page, chain, perSection, kUndoTypeAddGuide)) return 0;
    }
    // A document without a view arrives here with no undo step and still takes the guide.
    int16_t*& list = horizontal ? holder->horizontalGuides : holder->verticalGuides;
    int16_t* grown = AddGuide(document, list, position);
    if (!grown) return 0;
    // The holder's pointer is replaced only after success, since the grown list may be a different
    // block.
    list = grown;
    MarkDocumentChanged(document);
    return 1;
}

}  // namespace

void InvalidateGuideLine(DocumentView* view, int page, int32_t position, bool horizontal) {
    const PageRecord* record = MainPage(view->document, page);
    if (!record || !view->window) return;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return;
    SetFrameTransform(view->document->mainFlow, view, page, context);
    // The frame's coordinates start at 0, so the record gives only the line's width or height. The
    // rectangle has no thickness yet.
    RECT r = horizontal ? RECT{0, position, record->rect[2] - record->rect[0], position}
                        : RECT{position, 0, position, record->rect[3] - record->rect[1]};
    TransformRectangleOrdered(context, &r);
    ReleaseViewDC(view);
    // InvalidateRect leaves out the right and bottom edges, so a line at device y 50 needs a
    // bottom of 51 to cover its row of pixels.
    r.right += 1;
    r.bottom += 1;
    InvalidateRect(view->window, &r, FALSE);
}

namespace {

int MoveOnPage(Document* document, DocumentView* view, int page, int32_t reference, int32_t to, bool horizontal) {
    const PageRecord* record = MainPage(document, page);
    if (!record) return 0;
    // A move needs a guide that exists, so no section list is created for it.
    PageObjectList* holder = Holder(document, page, (reference & kSectionGuide) != 0, 0);
    if (!holder) return 0;
    int16_t*& list = horizontal ? holder->horizontalGuides : holder->verticalGuides;
    const int index = reference & kGuideIndexMask;
    if (!list || index >= list[0]) return 0;
    // Read before the list changes, because the old place is repainted below.
    const int32_t old = GuidePosition(list, index);
    const int chain = horizontal ? kGuideListHorizontal : kGuideListVertical;
    if (!SaveObjectChainUndo(view, page, chain, (reference & kSectionGuide) != 0, kUndoTypeMoveGuide)) return 0;
    // The visible part of the page, in page units.
    int32_t visibleLow = 1, visibleHigh = horizontal ? record->rect[3] : record->rect[2];
    // The client corners are converted to page units to compare them with the target. Without a
    // context or a window the whole page counts as visible.
    if (DrawingContext* context = AcquireViewDC(view)) {
        SetFrameTransform(document->mainFlow, view, page, context);
        RECT client = {0, 0, 0, 0};
        if (view->window) GetClientRect(view->window, &client);
        POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
        DeviceToLogicalPoints(context, corners, 2);
        ReleaseViewDC(view);
        if (view->window) {
            visibleLow = horizontal ? corners[0].y : corners[0].x;
            visibleHigh = horizontal ? corners[1].y : corners[1].x;
        }
    }
    const int32_t pageEnd = horizontal ? record->rect[3] : record->rect[2];
    // A target out of sight or off the page removes the guide. Both tests are needed, as the
    // window can show space beyond the page: with a view from -200 to 1500 and a page end of 1000,
    // 1200 is in sight but still removes it.
    if (to < visibleLow || to > visibleHigh || to < 1 || to >= pageEnd)
        list = RemoveGuideEntry(list, index);
    else
        list = MoveGuideEntry(list, index, to);
    InvalidateGuideLine(view, page, old, horizontal);
    InvalidateGuideLine(view, page, to, horizontal);
    MarkDocumentChanged(document);
    // Removal counts as success too.
    return 1;
}

// The nearest guide of a list below the tolerance: its index, or -1.
int NearestBelow(const int16_t* list, int32_t value, int32_t tolerance) {
    int best = -1;
    // A guide exactly at the tolerance is not taken, and of two equally near ones the first in the
    // list wins.
    int32_t bestDistance = tolerance;
    for (int i = 0; i < Count(list); ++i) {
        const int32_t d = std::abs(list[1 + i] - value);
        if (d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

// Horizontal guides are tried first and win where both kinds are in reach. The drag rectangle
// receives the guide as a line of no thickness across the whole page, in page units; a miss leaves
// it unchanged.
int HitHolder(const PageObjectList* holder, const PageRecord& page, int32_t x, int32_t y, int32_t toleranceX,
              int32_t toleranceY, int32_t sectionBit) {
    if (!holder) return 0;
    int i = NearestBelow(holder->horizontalGuides, y, toleranceY);
    if (i >= 0) {
        GuideHitReference() = i | sectionBit;
        const int16_t at = holder->horizontalGuides[1 + i];
        TheRulerDrag().rect[0] = 0, TheRulerDrag().rect[1] = at;
        TheRulerDrag().rect[2] = static_cast<int16_t>(page.rect[2] - page.rect[0]), TheRulerDrag().rect[3] = at;
        return kHitHorizontalGuide;
    }
    i = NearestBelow(holder->verticalGuides, x, toleranceX);
    if (i >= 0) {
        GuideHitReference() = i | sectionBit;
        const int16_t at = holder->verticalGuides[1 + i];
        TheRulerDrag().rect[0] = at, TheRulerDrag().rect[1] = 0;
        TheRulerDrag().rect[2] = at, TheRulerDrag().rect[3] = static_cast<int16_t>(page.rect[3] - page.rect[1]);
        return kHitVerticalGuide;
    }
    return 0;
}

}  // namespace

// The caller must store the result, as the list can move. Null means that memory ran out; the same
// list, unchanged, means that a guide within kGuideMergeDistance already stands there.
int16_t* AddGuide(Document* document, int16_t* list, int32_t position) {
    if (!list) {
        auto* made = static_cast<int16_t*>(DocumentAlloc(document, 2 * sizeof(int16_t)));
        if (!made) return nullptr;
        made[0] = 1;
        made[1] = static_cast<int16_t>(position);
        return made;
    }
    for (int i = 0; i < list[0]; ++i)
        if (std::abs(list[1 + i] - position) <= kGuideMergeDistance) return list;
    // Two bytes for each old entry, plus four for the count and the new entry: a list of 2 grows
    // to 8 bytes.
    auto* grown = static_cast<int16_t*>(DocumentRealloc(list, static_cast<uint32_t>(list[0]) * 2 + 4));
    if (!grown) return nullptr;
    InsertSorted(grown, position);
    return grown;
}

// The block keeps its size, and a list that loses its last guide stays allocated with count 0. An
// index outside the list changes nothing.
int16_t* RemoveGuideEntry(int16_t* list, int index) {
    if (!list || index < 0 || index >= list[0]) return list;
    std::memmove(list + 1 + index, list + 2 + index, static_cast<size_t>(list[0] - index - 1) * sizeof(int16_t));
    --list[0];
    return list;
}

// Removing first frees an entry, so the insertion needs no new memory. The guide's index can
// change: moving index 0 of {2, 100, 300} to 400 gives {2, 300, 400}, where it has index 1.
int16_t* MoveGuideEntry(int16_t* list, int index, int32_t position) {
    if (!list || index < 0 || index >= list[0]) return list;
    RemoveGuideEntry(list, index);
    // Only an exact match merges here, unlike in AddGuide, and the list ends up one shorter.
    for (int i = 0; i < list[0]; ++i)
        if (list[1 + i] == position) return list;  // merged into the guide already there
    InsertSorted(list, position);
    return list;
}

// Removes at most one guide: the first in list order that is in reach, which need not be the
// nearest.
int16_t* RemoveGuideNear(int16_t* list, int32_t position) {
    for (int i = 0; i < Count(list); ++i)
        if (std::abs(list[1 + i] - position) <= kGuideMergeDistance) return RemoveGuideEntry(list, i);
    return list;
}

int32_t GuidePosition(const int16_t* list, int index) {
    return list && index >= 0 && index < list[0] ? list[1 + index] : kNoGuide;
}

int32_t SnapToGuide(int32_t value, const int16_t* list, int32_t tolerance) {
    // Starting at tolerance + 1 includes the tolerance itself, unlike NearestBelow. With guides at
    // 100 and 110, value 105 and tolerance 5, both are in reach and the first, 100, wins.
    int32_t best = kNoGuide, bestDistance = tolerance + 1;
    for (int i = 0; i < Count(list); ++i) {
        const int32_t d = std::abs(list[1 + i] - value);
        if (d < bestDistance) best = list[1 + i], bestDistance = d;
    }
    return best;
}

// Returns 1 also when a guide close by already serves for the new one.
int AddHorizontalGuide(Document* document, int page, int32_t y) { return AddToPage(document, page, y, true); }

int AddVerticalGuide(Document* document, int page, int32_t x) { return AddToPage(document, page, x, false); }

int MoveHorizontalGuide(Document* document, DocumentView* view, int page, int32_t reference, int32_t y) {
    return MoveOnPage(document, view, page, reference, y, true);
}

int MoveVerticalGuide(Document* document, DocumentView* view, int page, int32_t reference, int32_t x) {
    return MoveOnPage(document, view, page, reference, x, false);
}

int HitTestGuides(Document* document, DocumentView* holder, int page, int32_t x, int32_t y) {
    if (document->options & kDocGuidesLocked) return 0;
    const PageRecord* record = MainPage(document, page);
    if (!record) return 0;
    const int32_t pixels = document->fileSettings.snapDistance;
    // The setting is in device pixels but distances are compared in page units, hence the
    // conversion. Without a view or a context the number is used as it is.
    int32_t toleranceX = pixels, toleranceY = pixels;
    if (DrawingContext* context = holder ? AcquireViewDC(holder) : nullptr) {
        toleranceX = DeviceLengthToLogicalX(context, pixels);
        toleranceY = DeviceLengthToLogicalY(context, pixels);
        ReleaseViewDC(holder);
    }
    // The page's own guides come first and so win over a section guide in the same place; in the
    // header-and-footer view only the section's guides can be hit.
    if (document->kind != kDocumentHeaderFooterView) {
        if (int hit = HitHolder(&document->pages[page], *record, x, y, toleranceX, toleranceY, 0)) return hit;
    }
    // The section's list is looked up without creating one, so a hit test adds nothing to the
    // document.
    return HitHolder(GetSectionPageObjectList(document, page, 0), *record, x, y, toleranceX, toleranceY, kSectionGuide);
}
