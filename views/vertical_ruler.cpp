/*
 * Runs the vertical ruler's window from one VerticalRuler record, whose pointer sits in the
 * window's first word. CreateVerticalRuler allocates and attaches it, and WM_DESTROY frees it. The
 * view and the frame reach the ruler through SetVerticalRulerProperty, which changes the record
 * and invalidates the window, so that the next WM_PAINT draws the new state. Pen messages drive a
 * guide drag whose progress is kept in TheRulerDrag, outside the record. The class has to be
 * registered before the first ruler is created.
 */
#include "views/vertical_ruler.h"

#include "base/memory/allocator.h"
#include "controls/controls.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/window_utils.h"
#include "shell/shell.h"
#include "views/document_view.h"
#include "views/horizontal_ruler.h"
#include "views/ruler_drag.h"
#include "views/ruler_guides.h"
#include "views/ruler_paint.h"
#include "views/view_context.h"
#include "wince/api/user.h"

const char kVerticalRulerClass[] = "VLVRULER";

namespace {

// The results depend on the zoom, the screen and the unit setting, so this has to run again when
// one of them changes. A screen that reports no vertical resolution counts as 96 pixels per inch.
void Rescale(VerticalRuler* r) {
    const int32_t ppi = TheScreenMetrics.pixelsPerInchY > 0 ? TheScreenMetrics.pixelsPerInchY : 96;
    const RulerScale scale = ComputeRulerScale(r->zoom, ppi, MetricUnits());
    r->subdivisions = scale.subdivisions;
    r->labelInterval = scale.labelInterval;
}

LRESULT CALLBACK VerticalRulerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    VerticalRuler* r = VerticalRulerOfWindow(window);
    // Messages sent while the window is being created, or after WM_DESTROY, find no record.
    if (!r) return DefWindowProcW(window, message, wParam, lParam);
    // Read as signed values: with the pen captured, positions left of or above the ruler are
    // negative.
    const int32_t x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            PaintVerticalRuler(r, dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_DESTROY:
            // The view may be gone already: the frame destroys its view window first.
            MemFree(r);
            // Later messages to the dying window must not find the freed record.
            SetWindowLongPtrW(window, 0, 0);
            return 0;
        case WM_LBUTTONDOWN:
            if (!r->objectMode) return 0;
            // The capture keeps moves and the release coming here once the pen has left the narrow
            // ruler for the page.
            SetCapture(window);
            CloseOpenDropDown();
            BeginGuideDrag(r->view);
            return 0;
        case WM_MOUSEMOVE:
            SetStatusText(kStatusMessageField, nullptr, 0);
            if (TheRulerDrag.kind == kRulerDragGuide) TrackGuideDrag(r->view, window, kGuideVertical, x, y);
            return 0;
        case WM_LBUTTONUP:
            // The capture is given up only if it is still this window's; the drag ends by its own
            // kind.
            if (GetCapture() == window) ReleaseCapture();
            if (TheRulerDrag.kind == kRulerDragGuide) EndGuideDrag(r->view, window, kGuideVertical, x, y);
            return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            return SendMessageW(r->owner, message, wParam, lParam);
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int RegisterVerticalRulerClass() {
    // The extra window bytes hold the record's pointer.
    const WindowClassRecord record = {CS_DBLCLKS, VerticalRulerProc, 0,       sizeof(void*), TheAppRecord()->instance,
                                      nullptr,    nullptr,           nullptr, nullptr,       kVerticalRulerClass};
    return RegisterAppWindowClass(&record) ? 1 : 0;
}

VerticalRuler* VerticalRulerOfWindow(HWND window) {
    return window ? reinterpret_cast<VerticalRuler*>(GetWindowLongPtrW(window, 0)) : nullptr;
}

HWND CreateVerticalRuler(HWND frame, HWND owner, DocumentView* view) {
    auto* r = static_cast<VerticalRuler*>(MemAlloc(sizeof(VerticalRuler)));
    if (!r) return nullptr;
    *r = VerticalRuler{};
    HWND window = CreateAppWindow(kVerticalRulerClass, "", WS_CHILD, 0, 0, 1, 1, frame, nullptr,
                                  TheAppRecord()->instance, nullptr);
    // The record is not attached yet, so WM_DESTROY could not free it.
    if (!window) {
        MemFree(r);
        return nullptr;
    }
    r->window = window;
    r->owner = owner;
    r->view = view;
    r->zoom = kZoomActualSize;
    r->firstPageTop = 300;
    r->pageHeight = 13200;
    r->pageGap = 120;
    r->labelInterval = 1;
    Rescale(r);
    // From here on WM_DESTROY frees the record. It is attached before ShowWindow, whose messages
    // already need it.
    SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(r));
    if (TheDisplayOptions()->viewOptions & kViewVerticalRuler) {
        r->shown = 1;
        ShowWindow(window, SW_SHOWNOACTIVATE);
    }
    if (view) view->verticalRulerWindow = window;
    return window;
}

int32_t SetVerticalRulerProperty(HWND window, int property, int32_t value, intptr_t extra) {
    VerticalRuler* r = VerticalRulerOfWindow(window);
    if (!r) return 0;
    int changed = 0;
    switch (property) {
        case kRulerZoom:
            // A nonzero extra forces the rescale at an unchanged zoom, which picks up a changed
            // unit setting.
            changed = AssignRulerValue(&r->zoom, value) || extra;
            if (changed) Rescale(r);
            break;
        case kRulerObjectMode:
            changed = AssignRulerValue(&r->objectMode, value);
            break;
        case kRulerShow:
            ShowRulerWindow(window, r->owner, &r->shown, value);
            return 0;
        case kRulerIsShown:
            return r->shown;
        case kRulerExtent:
            // A hidden ruler reports no width, so the frame's layout leaves no room for it.
            return r->shown ? kVerticalRulerWidth : 0;
        case kRulerOriginOffset:
            changed = AssignRulerValue(&r->topClip, value);
            break;
        case kRulerPageGeometry: {
            // Height in the low 16 bits, gap in the high: 0x00783390 gives 0x3390 = 13200 and 0x78
            // = 120.
            const auto packed = static_cast<uint32_t>(extra);
            // Joined by | and not ||, so that all three values are stored even when the first has
            // already changed.
            changed = AssignRulerValue(&r->firstPageTop, value) |
                      AssignRulerValue(&r->pageHeight, static_cast<int32_t>(packed & 0xFFFF)) |
                      AssignRulerValue(&r->pageGap, static_cast<int32_t>(packed >> 16));
            break;
        }
        case kRulerRedraw:
            changed = 1;
            break;
        default:
            return 0;
    }
    if (changed) InvalidateRect(window, nullptr, FALSE);
    return 0;
}
