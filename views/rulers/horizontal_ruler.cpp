/*
 * Turns pen presses on the horizontal ruler into indent, tab stop and guide changes, and paints
 * the result. In text mode PressText picks the marker and its limits, DragTo moves it in the
 * record and on screen, and ReleaseText sends the outcome to the owner window as a
 * kRulerValueMessage. In object mode the same mouse messages drive the guide drag functions
 * instead. Between press and release the state lives in the shared TheRulerDrag(), while the
 * details of a dragged tab stop stay in the window's record. Values from outside arrive through
 * SetRulerProperty, and SetOwnProperty reports whether they call for a redraw.
 */
#include "views/rulers/horizontal_ruler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "commandbars/commandbars.h"
#include "controls/controls.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/view_list.h"
#include "layout/painter/display_options.h"
#include "objects/interface/object_dialog_hooks.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/status_text.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "views/rulers/ruler_drag.h"
#include "views/rulers/ruler_guides.h"
#include "views/rulers/ruler_paint.h"
#include "views/rulers/vertical_ruler.h"
#include "views/window/view_context.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

const char kRulerClass[] = "VLRULER";

namespace {

// At 1200 units to the inch a millimetre is about 47 units and a sixteenth of an inch is 75.
constexpr int32_t kMillimetreTolerance = 47;
constexpr int32_t kSixteenthTolerance = 75;
// Rows of the ruler (pixels from the top).
constexpr int kRightIndentTop = 13;
constexpr int kRightIndentBottom = 21;
constexpr int kBoxTop = 21;
constexpr int kIndentTop = 13;
constexpr int kBelowRuler = 24;
constexpr int kMarkerRowsRedrawn = 14;

// Falls back to 96 when the screen metrics hold no positive value, because Units divides by the
// result.
int32_t Ppi() { return TheScreenMetrics().pixelsPerInchX > 0 ? TheScreenMetrics().pixelsPerInchX : 96; }

// The zoom acts as the number of units per screen inch, so a larger zoom shows a smaller scale: at
// 96 pixels per inch and zoom 1200, 1200 units become 96 pixels.
int32_t Px(const HorizontalRuler* r, int32_t units) { return RulerPixels(units, Ppi(), r->zoom); }

int32_t Units(const HorizontalRuler* r, int32_t pixels) { return MulDivRound(pixels, r->zoom, Ppi()); }

int32_t RightIndentPosition(const HorizontalRuler* r) { return r->columnWidth - r->rightIndent; }

// A value (units from the column edge) snapped to whole millimetres or sixteenths of an inch.
int32_t Snap(int32_t units) {
    // A millimetre is 12000/254 units, so the value is rounded to whole steps and then back to
    // units: 100 units give 2 steps, which come back as 94. The sign decides which way half a step
    // is added, because integer division truncates towards zero. 64 bits keep the product from
    // overflowing.
    if (MetricUnits()) {
        const int64_t steps = (int64_t{units} * 254 + (units >= 0 ? 6000 : -6000)) / 12000;
        return static_cast<int32_t>((steps * 12000 + (steps >= 0 ? 127 : -127)) / 254);
    }
    // Half a step is 37 here: 112 units snap to 75, 113 snap to 150, and -113 snaps to -150.
    const int32_t steps =
        (units + (units >= 0 ? kSixteenthTolerance / 2 : -kSixteenthTolerance / 2)) / kSixteenthTolerance;
    return steps * kSixteenthTolerance;
}

int32_t HitTolerance() { return MetricUnits() ? kMillimetreTolerance : kSixteenthTolerance; }

// The area is uneven around x: at x 100 an indent marker covers columns 96 to 110 and a tab stop
// 90 to 110. The first-line marker sits in the upper rows, the others start at row 14.
void InvalidateMarker(HorizontalRuler* r, int kind, int32_t x) {
    RECT area = {x - 4, 14, x + 10, 24};
    if (kind == kRulerDragFirstIndent) area.top = 3, area.bottom = 12;
    if (kind == kRulerDragTabStop) area.bottom = 22;
    if (kind == kRulerDragTabStop) area.left = x - 10;
    InvalidateRect(r->window, &area, FALSE);
}

// The inverted line across the view that follows a marker; drawing it again erases it.
void InvertViewLine(HorizontalRuler* r, int32_t x) {
    // A negative x, such as the -1 that stands for no marker, draws nothing, so the first step of
    // a drag has no old line to erase.
    if (!r->owner || x < 0) return;
    RECT client;
    GetClientRect(r->owner, &client);
    HDC dc = GetDC(r->owner);
    PatBlt(dc, x, 0, 1, client.bottom, DSTINVERT);
    ReleaseDC(r->owner, dc);
}

// The x of the marker being dragged.
int32_t DraggedMarkerX(const HorizontalRuler* r) {
    // Computed from the record and the drag value, not from the pen: DragTo calls this before and
    // after its change to get the old and the new place.
    switch (TheRulerDrag().kind) {
        case kRulerDragFirstIndent:
            return r->origin + Px(r, r->leftIndent + r->firstOffset);
        case kRulerDragRightIndent:
            return r->origin + Px(r, RightIndentPosition(r));
        case kRulerDragTabStop:
            return r->origin + Px(r, TheRulerDrag().value);
        default:
            return r->origin + Px(r, r->leftIndent);
    }
}

void DrawDraggedMarker(HorizontalRuler* r, int32_t y) {
    HDC dc = GetDC(r->window);
    const int32_t x = DraggedMarkerX(r);
    switch (TheRulerDrag().kind) {
        case kRulerDragTabStop:
            // Below the ruler the stop is being removed: no icon.
            if (y <= kBelowRuler) PaintTabIcon(dc, r->draggedKind, x);
            break;
        case kRulerDragFirstIndent:
            PaintIndentMarker(dc, kRulerDragFirstIndent, x, 0);
            break;
        case kRulerDragRightIndent:
            PaintIndentMarker(dc, kRulerDragRightIndent, x, 0);
            break;
        default:
            PaintIndentMarker(dc, kRulerDragLeftIndent, x, 0);
            PaintIndentMarker(dc, kRulerDragBothIndents, x, 0);
            // The first line moves along with the left indent here, so its marker is drawn too.
            if (TheRulerDrag().kind == kRulerDragBothIndents)
                PaintIndentMarker(dc, kRulerDragFirstIndent, r->origin + Px(r, r->leftIndent + r->firstOffset), 0);
            break;
    }
    ReleaseDC(r->window, dc);
}

void DragTo(HorizontalRuler* r, int32_t x, int32_t y) {
    // std::clamp needs low <= high; if the limits have crossed, the low one wins.
    x = std::clamp(x, TheRulerDrag().limitLow, std::max(TheRulerDrag().limitLow, TheRulerDrag().limitHigh));
    const int32_t value = Snap(Units(r, x - r->origin));
    // Both old places must be read before the switch changes the record, or the wrong areas would
    // be repainted.
    const int32_t oldX = DraggedMarkerX(r);
    const int32_t oldFirstX = r->origin + Px(r, r->leftIndent + r->firstOffset);
    switch (TheRulerDrag().kind) {
        case kRulerDragLeftIndent:
            // The first line keeps its place while the left indent moves: with an indent of 300
            // and an offset of 150, dragging to 375 makes the offset 75, and the first line stays
            // at 450. Both values are now definite, so neither is mixed any more.
            r->firstOffset += r->leftIndent - value;
            r->leftIndent = value;
            r->leftMixed = r->firstMixed = 0;
            break;
        case kRulerDragFirstIndent:
            r->firstOffset = value - r->leftIndent;
            r->firstMixed = 0;
            break;
        case kRulerDragRightIndent:
            r->rightIndent = r->columnWidth - value;
            r->rightMixed = 0;
            break;
        case kRulerDragBothIndents:
            // The offset is left alone, so the first line moves by the same distance and its old
            // place needs repainting as well.
            r->leftIndent = value;
            r->leftMixed = 0;
            InvalidateMarker(r, kRulerDragFirstIndent, oldFirstX);
            break;
        case kRulerDragTabStop:
            TheRulerDrag().value = value;
            break;
        default:
            return;
    }
    const int32_t newX = DraggedMarkerX(r);
    // Pen moves within one snap step end here. Going on would invert the same line twice and
    // redraw the marker for nothing.
    if (newX == TheRulerDrag().markerX) return;
    InvalidateMarker(r, TheRulerDrag().kind, oldX);
    if (TheRulerDrag().kind == kRulerDragLeftIndent) InvalidateMarker(r, kRulerDragFirstIndent, oldFirstX);
    // The first call erases the line at the old place, the second draws it at the new one; markerX
    // must then follow, as it is what the next step erases.
    InvertViewLine(r, TheRulerDrag().markerX);
    InvertViewLine(r, newX);
    TheRulerDrag().markerX = newX;
    // The pending repaint has to happen now, before the marker is drawn straight onto the window,
    // or it would paint over the marker later.
    UpdateWindow(r->window);
    DrawDraggedMarker(r, y);
}

void PressText(HorizontalRuler* r, int32_t x, int32_t y) {
    const int32_t p = MulDivRound(x - r->origin, r->zoom, Ppi());
    const int32_t tolerance = HitTolerance();
    const int32_t left = r->leftIndent, first = r->leftIndent + r->firstOffset, right = RightIndentPosition(r);
    // Default limits for the indents and tab stops: from the left reach up to the right indent.
    // The branches below narrow or replace them where a marker needs others.
    TheRulerDrag().limitLow = r->origin + Px(r, -r->leftReach);
    TheRulerDrag().limitHigh = r->origin + Px(r, right);
    auto near = [&](int32_t at) { return std::abs(p - at) <= tolerance; };
    int kind = kRulerDragNone;
    // The order of the tests decides between markers that lie close together: right indent, box,
    // left indent, first line, and only then the tab stops.
    if (y >= kRightIndentTop && y <= kRightIndentBottom && near(right)) {
        kind = kRulerDragRightIndent;
        // The right indent may not pass whichever of the left indent and the first line is further
        // right, but it may leave the column by rightReach.
        TheRulerDrag().limitLow = r->origin + Px(r, std::max(left, first));
        TheRulerDrag().limitHigh = r->origin + Px(r, r->columnWidth + r->rightReach);
    } else if (y >= kBoxTop && near(left)) {
        // With a left reach of 200 and an offset of -100 the left indent stops at -100, which puts
        // the first line exactly at -200. With an offset of 150 and the right indent at 6000 it
        // stops at 5850.
        kind = kRulerDragBothIndents;
        // Both markers stay inside the reach.
        if (r->firstOffset < 0)
            TheRulerDrag().limitLow = r->origin + Px(r, -r->leftReach - r->firstOffset);
        else
            TheRulerDrag().limitHigh = r->origin + Px(r, right - r->firstOffset);
    } else if (y >= kIndentTop && near(left)) {
        kind = kRulerDragLeftIndent;
    } else if (near(first)) {
        // A press near both the left indent and the first line gets here only above row 13; lower
        // down the branches before take it.
        kind = kRulerDragFirstIndent;
    } else if (p >= std::min(left, first) && p <= right && r->tabSet) {
        uint8_t stopKind = 0, leader = 0;
        // Half the tolerance of the indents, 23 units in metric and 37 in inches, so that new
        // stops can be set fairly close to existing ones.
        const int32_t hit = TakeTabStopNear(r->tabSet, p, tolerance / 2, &stopKind, &leader);
        if (hit == kTabNoStop) {
            // The start position goes to the view on release; this value says that no existing
            // stop was picked up.
            r->startTab = kNewTabStop;
            r->draggedKind = r->tabKind;
            r->draggedLeader = 0;
        } else {
            r->startTab = hit;
            // A stored kind above 3 is replaced by the ruler's current kind, because the release
            // adds draggedKind to kRulerTabStop to form the command.
            r->draggedKind = stopKind <= 3 ? stopKind : r->tabKind;
            r->draggedLeader = leader;
            InvalidateMarker(r, kRulerDragTabStop, r->origin + Px(r, hit));
            UpdateWindow(r->window);
        }
        kind = kRulerDragTabStop;
        TheRulerDrag().value = hit == kTabNoStop ? p : hit;
    }
    if (kind == kRulerDragNone) return;
    // DragTo switches on the kind, so it must be set first; markerX -1 says that no line is on the
    // view yet.
    TheRulerDrag().kind = kind;
    TheRulerDrag().markerX = -1;
    DragTo(r, x, y);
}

void ReleaseText(HorizontalRuler* r, int32_t x, int32_t y) {
    // Takes in the last pen position; the line it leaves on the view is then inverted once more to
    // erase it.
    DragTo(r, x, y);
    InvertViewLine(r, TheRulerDrag().markerX);
    // The shared state is cleared before any message goes out, so the view handles the result with
    // no drag in progress.
    const int kind = TheRulerDrag().kind;
    TheRulerDrag().kind = kRulerDragNone;
    TheRulerDrag().markerX = -1;
    RECT top = {0, 0, 0, kMarkerRowsRedrawn};
    GetClientRect(r->window, &top);
    top.bottom = kMarkerRowsRedrawn;
    InvalidateRect(r->window, &top, FALSE);
    switch (kind) {
        case kRulerDragLeftIndent:
            // Dragging the left indent alone changes the offset too, so both travel in one value.
            // The mask keeps a negative indent out of the upper half: offset 150 and indent -75
            // give 0x0096FFB5.
            SendMessageW(r->owner, kRulerValueMessage, kRulerBothIndentsValue,
                         static_cast<LPARAM>((static_cast<uint32_t>(r->firstOffset) << 16) |
                                             (static_cast<uint32_t>(r->leftIndent) & 0xFFFF)));
            break;
        case kRulerDragFirstIndent:
            SendMessageW(r->owner, kRulerValueMessage, kRulerFirstIndentValue, r->firstOffset);
            break;
        case kRulerDragRightIndent:
            SendMessageW(r->owner, kRulerValueMessage, kRulerRightIndentValue, r->rightIndent);
            break;
        case kRulerDragBothIndents:
            SendMessageW(r->owner, kRulerValueMessage, kRulerLeftIndentValue, r->leftIndent);
            break;
        case kRulerDragTabStop: {
            int32_t position = TheRulerDrag().value;
            // Released below the ruler, the stop is not merged back into the ruler's set, and the
            // view is told of a deletion along with the start position.
            if (y > kBelowRuler) {
                position = kDeletedTabStop;
            } else {
                const TabStop stop = {static_cast<uint8_t>(r->draggedKind), 0, static_cast<int16_t>(position)};
                TabStopSet* merged = MergeTabStop(r->tabSet, &stop, kTabReplaceExisting);
                if (!merged) return;  // out of memory: the release is ignored
                r->tabSet = merged;
            }
            // A stop that started at 0 and ends there is not reported.
            if (position == 0 && r->startTab == 0) return;
            int32_t values[3] = {position, r->draggedLeader, r->startTab};
            // The array lives on the stack, which works because SendMessageW returns only after
            // the view has handled it; the view must not keep the pointer.
            SendMessageW(r->owner, kRulerValueMessage, kRulerTabStop + r->draggedKind,
                         reinterpret_cast<LPARAM>(values));
            break;
        }
        default:
            break;
    }
}

LRESULT Mouse(HorizontalRuler* r, UINT message, WPARAM wParam, LPARAM lParam) {
    const int32_t x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (message) {
        case WM_LBUTTONDOWN:
            // Capture keeps the moves and the release coming while the pen is off the ruler, as
            // when a guide is pulled onto the page or a tab stop below the ruler.
            SetCapture(r->window);
            CloseOpenDropDown();
            if (r->objectMode)
                BeginGuideDrag(r->view);
            else
                PressText(r, x, y);
            break;
        case WM_MOUSEMOVE:
            SetStatusText(kStatusMessageField,
                          reinterpret_cast<const char*>(
                              static_cast<uintptr_t>(r->objectMode ? kTextRulerObjectHint : kTextRulerTextHint)),
                          0);
            if (TheRulerDrag().kind == kRulerDragGuide)
                TrackGuideDrag(r->view, r->window, kGuideHorizontal, x, y);
            else if (TheRulerDrag().kind != kRulerDragNone && (wParam & MK_LBUTTON))
                DragTo(r, x, y);
            break;
        case WM_LBUTTONUP:
            if (GetCapture() == r->window) ReleaseCapture();
            if (TheRulerDrag().kind == kRulerDragGuide)
                EndGuideDrag(r->view, r->window, kGuideHorizontal, x, y);
            else if (TheRulerDrag().kind != kRulerDragNone)
                ReleaseText(r, x, y);
            break;
        default:
            break;
    }
    return 0;
}

LRESULT CALLBACK RulerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    HorizontalRuler* r = RulerOfWindow(window);
    // Messages that arrive before the record is attached or after WM_DESTROY get the default
    // handling.
    if (!r) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            PaintHorizontalRuler(r, dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_DESTROY:
            // The view may be gone already: the frame destroys its view window first.
            MemFree(r->tabSet);
            MemFree(r);
            // The window owns the record; clearing the slot keeps later messages to this window
            // from reaching freed memory.
            SetWindowLongPtrW(window, 0, 0);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            if (r->locked) return 0;
            return Mouse(r, message, wParam, lParam);
        case WM_LBUTTONDBLCLK:
            // In object mode the sheet of the grid and the guide lines opens.
            if (r->locked || !r->objectMode || !r->view) return 0;
            OpenGridAndGuides(r->view, r->view->currentPage, 0, 1);
            return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            if (r->locked) return 0;
            return SendMessageW(r->owner, message, wParam, lParam);
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Property 1-3: a value, or kRulerMixed with the value to show hollow in extra.
int SetIndent(int32_t* field, int32_t* mixed, int32_t value, intptr_t extra) {
    // The cast restores the sign of a value passed as a 16-bit word: 0xFF9C becomes -100.
    const int32_t shown = value == kRulerMixed ? static_cast<int16_t>(extra) : value;
    const int32_t isMixed = value == kRulerMixed ? 1 : 0;
    if (*field == shown && *mixed == isMixed) return 0;
    *field = shown;
    *mixed = isMixed;
    return 1;
}

// The horizontal ruler's own properties; 1 when it must be drawn again.
int SetOwnProperty(RulerCommon* common, int property, int32_t value, intptr_t extra) {
    auto* r = static_cast<HorizontalRuler*>(common);
    int changed = 0;
    switch (property) {
        case kRulerTabSet: {
            const auto* set = reinterpret_cast<const TabStopSet*>(extra);
            if (r->tabSet && set && TabSetsEqual(r->tabSet, set)) break;
            // The caller keeps its own set; the copy belongs to the ruler and is freed when
            // replaced or when the window is destroyed.
            TabStopSet* copy = TabSetCopy(set);
            if (!copy) return 0;  // out of memory: the old copy stays
            MemFree(r->tabSet);
            r->tabSet = copy;
            changed = 1;
            break;
        }
        case kRulerLeftIndent:
            changed = SetIndent(&r->leftIndent, &r->leftMixed, value, extra);
            break;
        case kRulerFirstOffset:
            changed = SetIndent(&r->firstOffset, &r->firstMixed, value, extra);
            break;
        case kRulerRightIndent:
            changed = SetIndent(&r->rightIndent, &r->rightMixed, value, extra);
            break;
        case kRulerColumnLeft:
            // The single | matters: || would skip the remaining assignments after the first
            // change. This also resets both reaches, so kRulerReach has to come after it.
            changed = AssignRulerValue(&r->columnLeft, value) | AssignRulerValue(&r->leftReach, value) |
                      AssignRulerValue(&r->rightReach, static_cast<int32_t>(extra));
            break;
        case kRulerColumnWidth:
            changed = AssignRulerValue(&r->columnWidth, value);
            break;
        case kRulerOrigin:
            // The offset is added only here, so a new kRulerOriginOffset moves the origin with the
            // next kRulerOrigin.
            changed = AssignRulerValue(&r->origin, value + r->originOffset);
            break;
        case kRulerTabKind:
            r->tabKind = value;
            return 0;
        case kRulerOriginOffset:
            changed = AssignRulerValue(&r->originOffset, value);
            break;
        case kRulerReach:
            changed =
                AssignRulerValue(&r->leftReach, value) | AssignRulerValue(&r->rightReach, static_cast<int32_t>(extra));
            break;
        case kRulerLocked:
            r->locked = value;
            return 0;
        default:
            return 0;
    }
    return changed;
}

}  // namespace

int RegisterRulerClasses() {
    HINSTANCE instance = TheProgramFacts()->instance;
    // CS_DBLCLKS is needed for the double click that opens the grid sheet, and the extra bytes
    // hold the pointer to the ruler's record.
    const WindowClassRecord horizontal = {CS_DBLCLKS, RulerProc, 0,       sizeof(void*), instance,
                                          nullptr,    nullptr,   nullptr, nullptr,       kRulerClass};
    return RegisterAppWindowClass(&horizontal) && RegisterVerticalRulerClass() ? 1 : 0;
}

HorizontalRuler* RulerOfWindow(HWND window) {
    return window ? reinterpret_cast<HorizontalRuler*>(GetWindowLongPtrW(window, 0)) : nullptr;
}

HWND CreateRuler(HWND frame, HWND owner, DocumentView* view) {
    auto* r = static_cast<HorizontalRuler*>(
        CreateRulerRecord(kRulerClass, sizeof(HorizontalRuler), frame, owner, view, Ppi()));
    if (!r) return nullptr;
    r->origin = 118;
    r->columnWidth = 7200;
    // The strip message takes kind + 1, so this checks the button of tab kind 0.
    BroadcastToStrips(kTabKindCommand, kStripCheckMessage, 1, 0);
    if (view) view->rulerWindow = r->window;
    return ShowRulerByOption(r, kViewHorizontalRuler);
}

int32_t SetRulerProperty(HWND window, int property, int32_t value, intptr_t extra) {
    return SetAnyRulerProperty(window, property, value, extra, Ppi(), kRulerHeight, SetOwnProperty);
}

void SetAllRulersProperty(int horizontal, int property, int32_t value, intptr_t extra) {
    for (DocumentView* v = ViewListHead(); v; v = v->nextView) {
        if (!v->document || v->document->kind > kDocumentHeaderFooterView) continue;
        if (horizontal)
            SetRulerProperty(v->rulerWindow, property, value, extra);
        else
            SetVerticalRulerProperty(v->verticalRulerWindow, property, value, extra);
    }
}
