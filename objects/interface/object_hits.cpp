/*
 * Turns a point in page units into the part of an object it lies on, and from that into the
 * topmost object of a chain or a drag cursor. Framed objects go through HitTestRectangle, which
 * sorts each coordinate into one of five zones; line objects are measured by their distance from
 * the segment. Tolerances start as device pixels and are converted through the view, so the pen's
 * reach on the screen does not depend on the zoom.
 */
#include "objects/interface/object_hits.h"

#include <algorithm>
#include <cstdlib>

#include "base/numbers/muldiv.h"
#include "document/model/document_view.h"
#include "document/objects/doc_object.h"
#include "layout/painter/object_drawing.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/selectable_objects.h"
#include "objects/model/shape_objects.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/screen_metrics.h"

namespace {

constexpr int32_t kDefaultPixelsPerInch = 96;
constexpr int32_t kNoBound = 0x7FFF;

// Page units of device pixels: the context's scale while the view holds
// one, else the view's zoom on the screen.
int32_t PixelsToUnits(const DocumentView* view, int32_t pixels, bool across) {
    // Without a context, zoom acts as page units per screen inch: at zoom 1200 and 96 pixels per
    // inch, 8 pixels give 8 * 1200 / 96 = 100 units.
    if (view->context)
        return across ? DeviceLengthToLogicalX(view->context, pixels) : DeviceLengthToLogicalY(view->context, pixels);
    const int32_t ppi = across ? TheScreenMetrics().pixelsPerInchX : TheScreenMetrics().pixelsPerInchY;
    const int32_t zoom = view->zoom > 0 ? view->zoom : kZoomActualSize;
    return MulDivRound(pixels, zoom, ppi > 0 ? ppi : kDefaultPixelsPerInch);
}

// Sorts v into before, low edge band, between, high edge band or beyond (0-4). Each band is
// tolerance units wide and straddles its edge: with low 100, high 200 and tolerance 5, 98-102
// gives 1, 103-196 gives 2 and 197-201 gives 3. The low band is tested first, so it wins where a
// narrow rectangle makes the bands overlap.
int Zone(int32_t v, int32_t low, int32_t high, int32_t tolerance) {
    const int32_t half = tolerance / 2;
    if (v < low - half) return 0;
    if (v < low - half + tolerance) return 1;
    if (v < high + half - tolerance) return 2;
    if (v < high + half) return 3;
    return 4;
}

bool IsInline(const DocObject* object) { return (object->flags & kObjectInline) != 0; }

bool IsHandle(int part) { return part >= kHitTopLeft && part <= kHitLeft; }

void ContentRectangle(const DocObject* object, RECT* r) { ObjectRectangle(object, r, 0); }

// |a + (v - v1) * rise / run - w| with the run made positive.
int32_t DistanceFromLine(int32_t a, int32_t v, int32_t v1, int32_t rise, int32_t run, int32_t w) {
    if (run < 0) {
        run = -run;
        rise = -rise;
    }
    // The gap is taken along one axis, not at right angles to the line: from (0, 0) to (100, 50),
    // the point (40, 25) is compared with 20 and gives 5. The run must not be 0; HitTestLine sees
    // to that.
    return std::abs(a + MulDivRound(v - v1, rise, run) - w);
}

}  // namespace

int HitTestRectangle(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t toleranceX,
                     int32_t toleranceY) {
    static const int8_t kParts[5][5] = {
        {0, 0, 0, 0, 0}, {0, 2, 3, 4, 0}, {0, 9, 1, 5, 0}, {0, 8, 7, 6, 0}, {0, 0, 0, 0, 0},
    };
    // Rows follow y and columns x. Handles are numbered clockwise from the top left, so y zone 1
    // with x zone 3 is the top right, 4.
    return kParts[Zone(y, top, bottom, toleranceY)][Zone(x, left, right, toleranceX)];
}

int32_t ViewPixelsX(const DocumentView* view, int32_t pixels) { return PixelsToUnits(view, pixels, true); }
int32_t ViewPixelsY(const DocumentView* view, int32_t pixels) { return PixelsToUnits(view, pixels, false); }

int HitTestObjectPart(DocumentView* view, DocObject* object, int32_t x, int32_t y) {
    const int32_t tx = ViewPixelsX(view, kHandleTolerance), ty = ViewPixelsY(view, kHandleTolerance);
    RECT outer;
    ObjectRectangle(object, &outer, 1);
    if (object->kind == kObjectLine)
        return HitTestRectangle(x, y, outer.left, outer.top, outer.right, outer.bottom, tx, ty);
    RECT content;
    ContentRectangle(object, &content);
    if (IsInline(object)) {
        if (object->kind == kObjectTable) return kHitNothing;
        const int part = HitTestRectangle(x, y, content.left, content.top, content.right, content.bottom, tx, ty);
        // Inline objects move with their text: only the right and bottom handles resize them.
        switch (part) {
            case kHitBody:
            case kHitTopLeft:
            case kHitTop:
            case kHitTopRight:
            case kHitBottomLeft:
            case kHitLeft:
                // Differs from 0 so that IsPointOnObject still counts the point as on the object,
                // while DragCursorForPart has no cursor for it.
                return kHitNoAction;
            default:
                return part;
        }
    }
    // Only a point inside the outer box and clear of its bands is tried against the content
    // rectangle, so one in a wide margin can still end as kHitNothing. Outer handles become 11-18,
    // which IsHandle rejects; the group rule below therefore turns only content handles into the
    // body.
    int part = HitTestRectangle(x, y, outer.left, outer.top, outer.right, outer.bottom, tx, ty);
    if (part == kHitBody)
        part = HitTestRectangle(x, y, content.left, content.top, content.right, content.bottom, tx, ty);
    else if (IsHandle(part))
        part += kHitOuterHandles;
    // A group is only moved, or its margins changed.
    if (object->kind == kObjectGroup && IsHandle(part)) part = kHitBody;
    return part;
}

int HitTestLine(DocumentView* view, const LineObject* line, int32_t x, int32_t y) {
    if (x < line->x || x > line->x + line->width || y < line->y || y > line->y + line->height) return kHitNothing;
    int32_t p[4];
    LineObjectEndpoints(line, p);
    const int32_t t = ViewPixelsX(view, kLineTolerance) + line->lineWidth;
    const int32_t run = p[2] - p[0], rise = p[3] - p[1];
    int32_t distance;
    // The longer extent serves as the run, so the divisor is not 0 and a steep line is solved for
    // x instead of y. A line without length would still divide by 0 and is measured as a point.
    if (run == 0 && rise == 0)
        distance = std::max(std::abs(x - p[0]), std::abs(y - p[1]));
    else if (std::abs(rise) < std::abs(run))
        distance = DistanceFromLine(p[1], x, p[0], rise, run, y);
    else
        distance = DistanceFromLine(p[0], y, p[1], run, rise, x);
    if (distance >= t) return kHitNothing;
    if (std::abs(x - p[0]) < t && std::abs(y - p[1]) < t) return kHitLineStart;
    if (std::abs(x - p[2]) < t && std::abs(y - p[3]) < t) return kHitLineEnd;
    return kHitBody;
}

int HitTestObject(DocumentView* view, DocObject* object, int32_t x, int32_t y) {
    if (object->kind == kObjectLine) return HitTestLine(view, static_cast<LineObject*>(object), x, y);
    return HitTestObjectPart(view, object, x, y);
}

int IsPointOnObject(DocumentView* view, DocObject* object, int32_t x, int32_t y, uint32_t borderOnlyKinds) {
    if (object->kind == kObjectLine) return HitTestLine(view, static_cast<LineObject*>(object), x, y) != 0 ? 1 : 0;
    RECT r;
    ContentRectangle(object, &r);
    if (borderOnlyKinds & (1u << object->kind)) {
        const int32_t tx = ViewPixelsX(view, kHandleTolerance), ty = ViewPixelsY(view, kHandleTolerance);
        if (x < r.left - tx || x > r.right + tx || y < r.top - ty || y > r.bottom + ty) return 0;
        // The frame itself counts, the inside does not: with left 1000 and tx 60, at mid height, x
        // from 940 to 1000 hits and 1001 misses.
        return x > r.left && x < r.right && y > r.top && y < r.bottom ? 0 : 1;
    }
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return 0;
    return HitTestObjectPart(view, object, x, y) != 0 ? 1 : 0;
}

// A kindMask of 0 lets no object through. Objects that are skipped still use up limit, which
// counts steps along the chain.
DocObject* FindObjectInChain(DocumentView* view, DocObject* head, int32_t limit, int32_t x, int32_t y,
                             uint32_t kindMask, uint32_t borderOnlyKinds) {
    DocObject* found = nullptr;
    // The painter draws the chain from its head: the last object hit lies on top.
    for (DocObject* o = head; o && limit > 0; o = o->next, --limit) {
        if ((o->displayFlags & kObjectHidden) || !(kindMask & (1u << o->kind))) continue;
        if (IsPointOnObject(view, o, x, y, borderOnlyKinds)) found = o;
    }
    return found;
}

// Starts from an inverted rectangle so that the first object sets all four sides, given
// coordinates within 32767 either way. When 0 is returned the rectangle is still inverted and
// holds no usable bounds.
int SelectionBounds(DocObject* head, int32_t limit, int all, int32_t rectangle[4]) {
    rectangle[0] = rectangle[1] = kNoBound;
    rectangle[2] = rectangle[3] = -kNoBound;
    int found = 0;
    for (DocObject* o = head; o && limit > 0; o = o->next, --limit) {
        if (!all && !(o->selected & kObjectSelectedBit)) continue;
        RECT r;
        ContentRectangle(o, &r);
        rectangle[0] = std::min<int32_t>(rectangle[0], r.left);
        rectangle[1] = std::min<int32_t>(rectangle[1], r.top);
        rectangle[2] = std::max<int32_t>(rectangle[2], r.right);
        rectangle[3] = std::max<int32_t>(rectangle[3], r.bottom);
        found = 1;
    }
    return found;
}

int DragCursorForPart(const DocumentView*, const DocObject* object, int part) {
    // Opposite handles share a cursor: the diagonal, upright and level arrows
    // of the content, and those of the margins of the outer box.
    static const int8_t kHandleCursors[4] = {28, 25, 27, 26};
    static const int8_t kMarginCursors[4] = {32, 29, 31, 30};
    if (part == kHitBody) return object && IsInline(object) ? kCursorObjectArrow : kCursorMoveObject;
    // Opposite handles are 4 apart, so top left (2) and bottom right (6) both give index 0, cursor
    // 28. The outer bottom right, 15, gives (15 - 9 - 2) % 4 = 0 in the margin table, cursor 32.
    if (IsHandle(part)) return kHandleCursors[(part - kHitTopLeft) % 4];
    if (IsHandle(part - kHitOuterHandles)) return kMarginCursors[(part - kHitOuterHandles - kHitTopLeft) % 4];
    return -1;
}

int SelectedObjectsBounds(DocumentView* view, int32_t rectangle[4]) {
    int32_t limit = 0;
    DocObject* head = GetSelectableObjects(view, &limit);
    return SelectionBounds(head, limit, 0, rectangle);
}
