/*
 * Runs a scroll bar as a core inside a host: ScrollBarHandler turns messages into layout, value
 * changes and pen actions, and the bar reports back through NotifyHost. LayOutScrollBar sets the
 * thumb's size and travel, from which SetScrollCoreValue derives its offset, so layout has to come
 * first. A press records pressedPart, which the timer, drag and pen-up steps then read. Dragging
 * moves the thumb and reports positions but leaves the stored value alone; the owner must send
 * SBM_SETVALUE for the new position to last.
 */
#include "controls/scrollbar/scroll_bar_core.h"

#include "base/memory/pool.h"
#include "base/numbers/muldiv.h"
#include "controls/core/control_look.h"
#include "controls/core/control_messages.h"
#include "controls/drawing/control_drawing.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {
// The cast relies on head being the first member of ScrollBarCore.
ScrollBarCore* AsBar(ControlCore* core) { return reinterpret_cast<ScrollBarCore*>(core); }
bool IsVertical(const ScrollBarCore* bar) { return (bar->head.style & kScrollVertical) != 0; }
int32_t Start(const ScrollBarCore* bar) { return IsVertical(bar) ? bar->head.rect.top : bar->head.rect.left; }
int32_t End(const ScrollBarCore* bar) { return IsVertical(bar) ? bar->head.rect.bottom : bar->head.rect.right; }

// A stretch along the bar, one pixel left out across it on each side.
RECT AlongBar(const ScrollBarCore* bar, int32_t from, int32_t to) {
    const RECT& r = bar->head.rect;
    return IsVertical(bar) ? RECT{r.left + 1, from, r.right - 1, to} : RECT{from, r.top + 1, to, r.bottom - 1};
}

// Starts one pixel inside the first arrow box at offset 0, matching the 2 extra pixels that
// LayOutScrollBar adds to the travel.
void InvalidateThumb(ControlHost* host, ScrollBarCore* bar) {
    if (!bar->active) return;
    int32_t from = Start(bar) + bar->arrowSize + bar->thumbOffset - 1;
    RECT area = AlongBar(bar, from, from + bar->thumbSize);
    InvalidateCoreRect(host, &area, TRUE);
}

void InvalidateArrow(ControlHost* host, ScrollBarCore* bar, bool first) {
    RECT area = first ? AlongBar(bar, Start(bar) + 1, Start(bar) + bar->arrowSize - 1)
                      : AlongBar(bar, End(bar) - bar->arrowSize + 1, End(bar) - 1);
    InvalidateCoreRect(host, &area, TRUE);
}

// The action code travels in wParam, and lParam carries the control id rather than a window handle
// as in the Windows scroll messages.
int Report(ControlHost* host, ScrollBarCore* bar, uint32_t code) {
    return NotifyHost(host, &bar->head, IsVertical(bar) ? WM_VSCROLL : WM_HSCROLL, code,
                      static_cast<LPARAM>(bar->head.controlId));
}

void LayOutScrollBar(ScrollBarCore* bar, int32_t total, int32_t page) {
    const RECT& r = bar->head.rect;
    int32_t along = IsVertical(bar) ? r.bottom - r.top : r.right - r.left;
    int32_t across = IsVertical(bar) ? r.right - r.left : r.bottom - r.top;
    bar->arrowSize = ScrollArrowSize();
    int32_t track = along - 2 * bar->arrowSize;
    // The 64-bit product keeps large totals from overflowing, and its zero test also guards the
    // division below. Other display styles, or a zero total or page, get a square thumb as long as
    // an arrow box.
    if (static_cast<int64_t>(total) * page != 0 && (DisplayStyle() & (kDisplayFlatLooks | kDisplayEtched))) {
        bar->thumbSize = static_cast<int32_t>(static_cast<int64_t>(track) * page / total);
        if (bar->thumbSize < across * 2 / 3) bar->thumbSize = across * 2 / 3;
    } else {
        bar->thumbSize = bar->arrowSize;
    }
    // The 2 lets the thumb overlap each arrow box by one pixel. A bar 200 long and 16 across with
    // 14-pixel arrows has a track of 172; total 100 and page 25 give a thumb of 43 and a travel of
    // 200 - 28 - 43 + 2 = 131.
    bar->thumbTravel = along - 2 * bar->arrowSize - bar->thumbSize + 2;
}

void SetScrollCoreValue(ControlHost* host, ScrollBarCore* bar, int32_t value, bool redrawNow) {
    bar->value = value;
    // The old place must be invalidated before thumbOffset changes; the call at the end covers the
    // new place.
    if (!redrawNow) InvalidateThumb(host, bar);
    int32_t range = bar->maxValue - bar->minValue;
    // With range 0 to 100 and travel 131, value 20 gives offset 26. An empty range skips the
    // division and keeps the former offset. The value itself is stored unclamped; the offset is
    // held within 0 to thumbTravel.
    if (range > 0) bar->thumbOffset = MulDivRound(value - bar->minValue, bar->thumbTravel, range);
    if (bar->thumbOffset > bar->thumbTravel) bar->thumbOffset = bar->thumbTravel;
    if (bar->thumbOffset < 0) bar->thumbOffset = 0;
    if (redrawNow)
        RedrawScrollTrack(host, bar);
    else
        InvalidateThumb(host, bar);
}

// Inverse of the calculation in SetScrollCoreValue: offset 26 of travel 131 over 0 to 100 gives
// 20. The position goes into the high 16 bits above code 4, so larger values are cut to their low
// word. Without travel the minimum is reported.
void ReportThumbPosition(ControlHost* host, ScrollBarCore* bar) {
    int32_t v =
        bar->thumbTravel >= 1 ? MulDivRound(bar->thumbOffset, bar->maxValue - bar->minValue, bar->thumbTravel) : 0;
    v += bar->minValue;
    Report(host, bar, 4 | (static_cast<uint32_t>(v & 0xFFFF) << 16));
}

void SetScrollCoreRange(ControlHost* host, ScrollBarCore* bar, int32_t minimum, int32_t maximum) {
    bar->minValue = minimum;
    bar->maxValue = maximum;
    // Setting a range puts the value back to the minimum, so an owner that wants another value
    // must set it afterwards.
    SetScrollCoreValue(host, bar, minimum, false);
    // A range of 0 to 0 switches the bar off. Repainting the whole bar and telling the host happen
    // just when this state flips.
    int32_t active = (minimum != 0 || maximum != 0) ? 1 : 0;
    if (active == bar->active) return;
    bar->active = active;
    RECT area = bar->head.rect;
    if (IsVertical(bar)) area.bottom++;
    InvalidateCoreRect(host, &area, TRUE);
    NotifyHost(host, &bar->head, SBN_ACTIVECHANGED, active, static_cast<LPARAM>((bar->head.controlId & 0xFFFF) << 16));
}

// Finds the part by walking the boundaries in order. With start 0, arrow 14, offset 26, thumb 43
// and end 200: below 14 is the first arrow, 14 to 39 the page before, 40 to 82 the thumb, 83 to
// 185 the page after, and from 186 the second arrow.
void ScrollBarPenDown(ControlHost* host, ScrollBarCore* bar, POINT pen) {
    int32_t c = IsVertical(bar) ? pen.y : pen.x;
    int32_t start = Start(bar), a = bar->arrowSize, o = bar->thumbOffset, t = bar->thumbSize;
    uint32_t code;
    if (c < start + a) {
        bar->pressedPart = kScrollFirstArrow;
        InvalidateArrow(host, bar, true);
        code = 0;
    } else if (c < start + a + o) {
        bar->pressedPart = kScrollPageBefore;
        TogglePageHighlight(host, bar, nullptr);
        code = 2;
    } else if (c < start + a + o + t) {
        bar->pressedPart = kScrollThumb;
        bar->dragStartOffset = o;
        // Kept relative to the bar's start, as ScrollBarDrag measures the pen, so the two can be
        // subtracted directly.
        bar->dragAnchor = c - start;
        if (DisplayStyle() & (kDisplayClassic | kDisplayRaised))
            DrawThumbOutline(host, bar);
        else
            RedrawScrollTrack(host, bar);
        SetCoreCapture(host, &bar->head);
        // A thumb press sends no report and starts no repeat timer; reports come from the drag.
        return;
    } else if (c < End(bar) - a) {
        bar->pressedPart = kScrollPageAfter;
        TogglePageHighlight(host, bar, nullptr);
        code = 3;
    } else {
        bar->pressedPart = kScrollSecondArrow;
        InvalidateArrow(host, bar, false);
        code = 1;
    }
    Report(host, bar, code);
    StartCoreTimer(host, &bar->head, SCROLL_REPEAT_TIMER, kScrollFirstRepeatMs);
    bar->repeating = 0;
    SetCoreCapture(host, &bar->head);
}

void ScrollBarRepeat(ControlHost* host, ScrollBarCore* bar) {
    // Indexed by ScrollPart: part 4, the page after, reports code 3. The -1 entries, no part and
    // the thumb, do not repeat.
    static const int32_t kCodeOfPart[] = {-1, 0, 2, -1, 3, 1};
    if (bar->pressedPart < 0 || bar->pressedPart > 5 || kCodeOfPart[bar->pressedPart] < 0) return;
    Report(host, bar, static_cast<uint32_t>(kCodeOfPart[bar->pressedPart]));
    // The first tick comes after 250 ms; it then restarts the timer at 50 ms, and later ticks
    // leave it alone.
    if (!bar->repeating) {
        bar->repeating = 1;
        StartCoreTimer(host, &bar->head, SCROLL_REPEAT_TIMER, kScrollRepeatMs);
    }
}

void ScrollBarDrag(ControlHost* host, ScrollBarCore* bar, POINT pen) {
    if (bar->pressedPart != kScrollThumb) return;
    int32_t c = IsVertical(bar) ? pen.y - bar->head.rect.top : pen.x - bar->head.rect.left;
    if (c == bar->dragAnchor) return;
    bool outline = (DisplayStyle() & (kDisplayClassic | kDisplayRaised)) != 0;
    // The outline calls bracket the change of thumbOffset: this one works with the old offset, the
    // last one with the new.
    if (outline) DrawThumbOutline(host, bar);
    // Measured from the press, not from the previous move, so clamping does not build up an error.
    // Start offset 26 and anchor 50 with the pen at 70 give 46; the pen at 200 gives 176, cut to a
    // travel of 131.
    int32_t offset = bar->dragStartOffset + (c - bar->dragAnchor);
    if (offset > bar->thumbTravel) offset = bar->thumbTravel;
    if (offset < 0) offset = 0;
    bar->thumbOffset = offset;
    ReportThumbPosition(host, bar);
    if (outline) DrawThumbOutline(host, bar);
}

void ScrollBarPenUp(ControlHost* host, ScrollBarCore* bar, POINT pen) {
    // Takes in the final pen position, and so must run while pressedPart still names the thumb.
    ScrollBarDrag(host, bar, pen);
    if (bar->pressedPart == kScrollThumb) {
        if (DisplayStyle() & (kDisplayClassic | kDisplayRaised)) DrawThumbOutline(host, bar);
        // Puts the thumb back where the stored value belongs: if the owner did not answer the drag
        // reports with a new value, it returns to its old place.
        SetScrollCoreValue(host, bar, bar->value, true);
        if (DisplayStyle() & kDisplayEtched) InvalidateThumb(host, bar);
    } else if (bar->pressedPart == kScrollFirstArrow || bar->pressedPart == kScrollSecondArrow) {
        InvalidateArrow(host, bar, bar->pressedPart == kScrollFirstArrow);
    }
    bar->pressedPart = kScrollNone;
    StopCoreTimer(host, &bar->head, SCROLL_REPEAT_TIMER);
    TogglePageHighlight(host, bar, nullptr);
    ReleaseCoreCapture(host);
}

void MoveBar(ScrollBarCore* bar, LPARAM lParam) {
    POINT to = PenPoint(lParam);
    RECT& r = bar->head.rect;
    OffsetRect(&r, to.x - r.left, to.y - r.top);
}
}  // namespace

int32_t ScrollArrowSize() {
    uint32_t style = DisplayStyle();
    // Tested first, so flat looks win when the etched bit is set too.
    if (style & kDisplayFlatLooks) return 14;
    if (style & kDisplayEtched) return 13;
    return 16;
}

ControlCore* CreateScrollBarCore(ControlHost* host, const char*, const RECT* rect, uintptr_t controlId, uint32_t style,
                                 ControlCore* ownerCore, HostCallback hostCallback) {
    auto* bar = static_cast<ScrollBarCore*>(PoolAlloc(host->pool, sizeof(ScrollBarCore)));
    if (!bar) return nullptr;
    bar->head.itemType = kItemScrollBar;
    bar->head.controlId = controlId;
    bar->head.rect = *rect;
    bar->head.style = style;
    bar->head.ownerCore = ownerCore;
    bar->head.handler = ScrollBarHandler;
    bar->head.hostCallback = hostCallback;
    // No proportion is known yet, so the thumb starts square; SBM_SETPROPORTION sizes it later.
    LayOutScrollBar(bar, 0, 0);
    return &bar->head;
}

int IsScrollCoreActive(const ControlCore* core) {
    return core ? reinterpret_cast<const ScrollBarCore*>(core)->active : 0;
}

int ScrollBarHandler(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam) {
    HostCallScope scope(host);
    ScrollBarCore* bar = AsBar(core);
    switch (message) {
        case WM_DESTROY:
            // The block is freed just when wParam is nonzero; after that the core pointer is dead.
            if (wParam) PoolFree(bar);
            return 0;
        case WM_MOVE:
            MoveBar(bar, lParam);
            return 0;
        case WM_SIZE: {
            POINT size = PenPoint(lParam);
            core->rect.right = core->rect.left + size.x;
            core->rect.bottom = core->rect.top + size.y;
            // Feeds the old thumb and travel back in as page and total, which roughly keeps the
            // proportion: thumb 43 and travel 131 on a new track of 344 give 344 * 43 / 174 = 85.
            LayOutScrollBar(bar, bar->thumbSize + bar->thumbTravel, bar->thumbSize);
            return 0;
        }
        case SBM_SETRANGE:
            SetScrollCoreRange(host, bar, static_cast<int32_t>(wParam), static_cast<int32_t>(lParam));
            return 0;
        case SBM_SETVALUE:
            // The low word is read as signed, so 0xFFFB sets -5.
            SetScrollCoreValue(host, bar, static_cast<int16_t>(wParam & 0xFFFF), true);
            return 0;
        case SBM_SETPROPORTION:
            LayOutScrollBar(bar, static_cast<int32_t>(wParam), static_cast<int32_t>(lParam));
            return 0;
        default:
            break;
    }
    // The messages above work on an inactive bar too, which is how a range can switch it on.
    // Painting, keys, timer and pen stop here.
    if (!bar->active) return 0;
    switch (message) {
        case WM_PAINT:
            PaintScrollBar(host, bar, reinterpret_cast<DrawingContext*>(wParam));
            return 0;
        case WM_CHAR:
            return NotifyHost(host, core, WM_CHAR, wParam, lParam);
        case WM_TIMER:
            if ((wParam & 0xFFFF) == SCROLL_REPEAT_TIMER) ScrollBarRepeat(host, bar);
            return 0;
        case WM_MOUSEMOVE:
            SetAppCursor(TheControlLook()->dialogCursor ? TheControlLook()->dialogCursor : kArrowCursor);
            ScrollBarDrag(host, bar, PenPoint(lParam));
            return 0;
        case WM_LBUTTONDOWN:
        // A double click counts as another press, so quick taps on an arrow each scroll.
        case WM_LBUTTONDBLCLK:
            ScrollBarPenDown(host, bar, PenPoint(lParam));
            return 0;
        case WM_LBUTTONUP:
            ScrollBarPenUp(host, bar, PenPoint(lParam));
            return 0;
        default:
            return 0;
    }
}
