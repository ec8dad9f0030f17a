/*
 * Works out which parts of a row stay free beside objects and a drop initial. SetupWrapLists first
 * puts the object lists of the page, and the origin they are measured from, into formatterState.
 * ComputeRowSegments then cuts the column by each wrapping object and moves the row down while
 * nothing wide enough is left. It reads the lists as they stand, so they have to be set up again
 * when the page or the flow changes.
 */
#include "layout/formatter/text_wrap.h"

#include <cstring>

#include <initializer_list>

#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "layout/formatter/formatter_state.h"

namespace {

int32_t ObjectBottom(const DocObject* o, int32_t originY) { return o->y + o->height - originY; }

// The object that holds the text being laid out does not block its own text.
bool Wraps(const DocObject* o) { return (o->flags & kObjectWrapMask) != 0 && o != formatterState.wrapOwner; }

}  // namespace

int SetupWrapLists(TextFlow* flow) {
    FormatterState& f = formatterState;
    f.wrapList1 = f.wrapList2 = nullptr;
    f.wrapReplaced = 0;
    f.wrapOriginX = f.wrapOriginY = 0;
    f.wrapOwner = nullptr;
    Document* d = flow->document;
    const bool main = (flow->flags & kFlowKindMask) == kFlowMain;
    if (main && d->kind == kDocumentOutline) {
        f.wrapActive = 0;
        return 1;
    }
    int page = f.pageIndex;
    if (!main) {
        DocObject* owner = GetFlowOwnerObject(flow, f.pageIndex);
        f.wrapOwner = owner;
        // Without an owner on a page there is nothing to wrap around: page -1 leaves both lists
        // empty.
        if (!owner || !(owner->flags & kObjectOnPage)) page = -1;
        if (owner && page >= 0) {
            page = owner->page;
            // Text inside an object is measured from the object's corner; the origin brings page
            // positions into those coordinates.
            f.wrapOriginX = owner->x;
            f.wrapOriginY = owner->y;
        }
    }
    if (page >= 0 && d->pages && d->mainFlow && page < d->mainFlow->pageCount) {
        const bool pageObjectText = (flow->flags & kFlowPageObjectText) != 0;
        if (!pageObjectText) f.wrapList1 = d->pages[page].objects;
        const Section* section = nullptr;
        const int32_t s = d->pages[page].section;
        if (s >= 0 && s < d->sections.count) section = &d->sections.records[s];
        // The section's objects count from its first page plus the headerless ones: first page
        // index 4 and one headerless page give page index 5. Page object text skips this test.
        if (section && (pageObjectText || page >= section->firstPageIndex + section->headerlessPages)) {
            PageObjectList* list = GetSectionPageObjectList(d, page, 0);
            DocObject* objects = list ? list->objects : nullptr;
            if (f.wrapList1) {
                f.wrapList2 = objects;
            } else {
                // The section's list takes the first place when that is free, so the test for
                // wrapActive needs to look at one list only.
                f.wrapList1 = objects;
                f.wrapReplaced = objects != nullptr;
            }
        }
    }
    const Paragraph* p = f.live.position.paragraph;
    f.wrapActive = f.wrapList1 != nullptr || (p && (p->flags & kParaNarrowed));
    return 1;
}

// Of [0, 1000) a cut of [300, 500) leaves [0, 300) and [500, 1000). A cut over one end shortens
// the piece, and one over the whole piece removes it. nearest keeps the smallest bottom met so
// far.
int ClipSegments(int16_t seg[][2], int i, int count, int32_t* nearest, int32_t cl, int32_t cr, int32_t bottom) {
    const int32_t l = seg[i][0], r = seg[i][1];
    if (cr < l || r < cl) return count;
    if (cl <= l) {
        if (cr >= r) {
            std::memmove(seg[i], seg[i + 1], sizeof seg[0] * static_cast<size_t>(count - i - 1));
            --count;
        } else {
            seg[i][0] = static_cast<int16_t>(cr);
        }
    } else if (cr < r && count < kMaxRowSegments) {
        std::memmove(seg[i + 2], seg[i + 1], sizeof seg[0] * static_cast<size_t>(count - i - 1));
        seg[i][1] = static_cast<int16_t>(cl);
        seg[i + 1][0] = static_cast<int16_t>(cr);
        seg[i + 1][1] = static_cast<int16_t>(r);
        ++count;
    } else {
        seg[i][1] = static_cast<int16_t>(cl);
    }
    if (bottom < *nearest) *nearest = bottom;
    return count;
}

int ClipByObject(int16_t seg[][2], const DocObject* o, int i, int count, int32_t columnLeft, int32_t columnRight,
                 int32_t top, int32_t bottom, int32_t originX, int32_t originY, bool table, int32_t* nearest) {
    const int32_t objectTop = o->y - originY, objectBottom = ObjectBottom(o, originY);
    if (objectBottom <= top || objectTop >= bottom) return count;
    const int32_t left = o->x - originX, right = left + o->width;
    // Here the object blocks its whole strip of the column: a count of 0 says that no piece of the
    // row is free.
    if (right > columnLeft && left < columnRight && (table || (o->flags & kObjectWrapMask) == 1)) {
        if (objectBottom < *nearest) *nearest = objectBottom;
        return 0;
    }
    return ClipSegments(seg, i, count, nearest, left, right, objectBottom);
}

int ComputeRowSegments(int16_t seg[][2], int32_t* y, int32_t height, bool table, int32_t* nearest, int32_t indent,
                       int32_t rightIndent) {
    FormatterState& f = formatterState;
    const int16_t columnLeft = seg[0][0], columnRight = seg[0][1];
    int32_t top = *y;
    for (;;) {
        const int32_t bottom = top + height;
        *nearest = kNoBound;
        seg[0][0] = columnLeft;
        seg[0][1] = columnRight;
        int count = 1;
        if (top < f.dropBottom) count = ClipSegments(seg, 0, count, nearest, 0, f.dropRight - indent, f.dropBottom);
        for (DocObject* list : {f.wrapList1, f.wrapList2}) {
            for (DocObject* o = list; o && count > 0; o = o->next) {
                if (!Wraps(o)) continue;
                // Runs from the last piece back, because a split or a removal shifts only the
                // pieces after i, which are done already.
                for (int i = count - 1; i >= 0 && count > 0; --i)
                    count = ClipByObject(seg, o, i, count, columnLeft, columnRight, top, bottom, f.wrapOriginX,
                                         f.wrapOriginY, table, nearest);
            }
        }
        // formatterState keeps the pieces as they are before the right indent and the narrow ones
        // are taken off.
        f.segmentCount = count;
        std::memcpy(f.segments, seg, sizeof seg[0] * static_cast<size_t>(count));
        if (count > 0) {
            // The right indent counts against the last piece only, which is dropped when nothing
            // of it remains.
            seg[count - 1][1] = static_cast<int16_t>(seg[count - 1][1] - rightIndent);
            if (seg[count - 1][1] <= seg[count - 1][0]) --count;
        }
        int first = 0;
        while (first < count && seg[first][1] - seg[first][0] <= indent) ++first;
        if (first < count) {
            std::memmove(seg[0], seg[first], sizeof seg[0] * static_cast<size_t>(count - first));
            *y = top;
            return count - first;
        }
        // Nothing usable at this height: move below the nearest obstacle.
        int32_t next = kNoBound;
        if (f.dropBottom > top) next = f.dropBottom;
        for (DocObject* list : {f.wrapList1, f.wrapList2}) {
            for (DocObject* o = list; o; o = o->next) {
                const int32_t b = ObjectBottom(o, f.wrapOriginY);
                if (Wraps(o) && b > top && b < next) next = b;
            }
        }
        seg[0][0] = columnLeft;
        seg[0][1] = columnRight;
        if (next == kNoBound) return -1;
        // Each step goes to an obstacle's bottom further down, so the loop comes to an end. *y
        // changes only when a usable row is found.
        top = next;
    }
}
