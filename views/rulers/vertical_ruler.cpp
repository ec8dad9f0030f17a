/*
 * Implements the vertical ruler's window: its class, creation, properties and messages.
 * CreateVerticalRuler builds on the shared ruler record, and SetVerticalRulerProperty passes
 * through the shared handler before reaching SetOwnProperty. The window procedure paints from the
 * record and, in object mode, turns a mouse press into a guide drag whose state lives in
 * TheRulerDrag(). The class must be registered before a ruler is created, and the record is freed
 * when its window is destroyed.
 */
#include "views/rulers/vertical_ruler.h"

#include "base/memory/allocator.h"
#include "controls/controls.h"
#include "document/model/document_view.h"
#include "layout/painter/display_options.h"
#include "objects/interface/object_dialog_hooks.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/status_text.h"
#include "platform/windows/window_utils.h"
#include "views/rulers/horizontal_ruler.h"
#include "views/rulers/ruler_drag.h"
#include "views/rulers/ruler_guides.h"
#include "views/rulers/ruler_paint.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

const char kVerticalRulerClass[] = "VLVRULER";

namespace {

int32_t PpiY() { return TheScreenMetrics().pixelsPerInchY > 0 ? TheScreenMetrics().pixelsPerInchY : 96; }

// The vertical ruler's own properties; 1 when it must be drawn again.
int SetOwnProperty(RulerCommon* common, int property, int32_t value, intptr_t extra) {
    // Valid because CreateVerticalRuler allocates the record at the full VerticalRuler size.
    auto* r = static_cast<VerticalRuler*>(common);
    switch (property) {
        case kRulerOriginOffset:
            return AssignRulerValue(&r->topClip, value);
        case kRulerPageGeometry: {
            const auto packed = static_cast<uint32_t>(extra);
            // The bitwise or makes all three assignments run; a short-circuiting one would stop at
            // the first change and leave the other fields old.
            return AssignRulerValue(&r->firstPageTop, value) |
                   AssignRulerValue(&r->pageHeight, static_cast<int32_t>(packed & 0xFFFF)) |
                   AssignRulerValue(&r->pageGap, static_cast<int32_t>(packed >> 16));
        }
        default:
            return 0;
    }
}

LRESULT CALLBACK VerticalRulerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    VerticalRuler* r = VerticalRulerOfWindow(window);
    // There is no record while the window is being created or after WM_DESTROY has cleared it.
    if (!r) return DefWindowProcW(window, message, wParam, lParam);
    // Signed extraction matters, since a captured pointer can be left of or above the ruler.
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
            // Reports the background as erased, which avoids flicker because painting fills the
            // band itself.
            return 1;
        case WM_DESTROY:
            // The view may be gone already: the frame destroys its view window first.
            MemFree(r);
            // Cleared so that messages arriving after the free take the default path above.
            SetWindowLongPtrW(window, 0, 0);
            return 0;
        case WM_LBUTTONDOWN:
            if (!r->objectMode) return 0;
            // Capture keeps moves and the release coming here while the pointer is over the page,
            // still in this window's coordinates.
            SetCapture(window);
            CloseOpenDropDown();
            BeginGuideDrag(r->view);
            return 0;
        case WM_MOUSEMOVE:
            SetStatusText(kStatusMessageField, nullptr, 0);
            // The kind, not the mouse button, tells whether a guide drag is running.
            if (TheRulerDrag().kind == kRulerDragGuide) TrackGuideDrag(r->view, window, kGuideVertical, x, y);
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == window) ReleaseCapture();
            if (TheRulerDrag().kind == kRulerDragGuide) EndGuideDrag(r->view, window, kGuideVertical, x, y);
            return 0;
        case WM_LBUTTONDBLCLK:
            // The sheet of the grid and the guide lines opens.
            if (!r->objectMode || !r->view) return 0;
            OpenGridAndGuides(r->view, r->view->currentPage, 0, 0);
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
    // The extra window bytes hold the record pointer at offset 0, and CS_DBLCLKS is needed to
    // receive double-click messages.
    const WindowClassRecord record = {
        CS_DBLCLKS, VerticalRulerProc, 0,       sizeof(void*), TheProgramFacts()->instance,
        nullptr,    nullptr,           nullptr, nullptr,       kVerticalRulerClass};
    return RegisterAppWindowClass(&record) ? 1 : 0;
}

VerticalRuler* VerticalRulerOfWindow(HWND window) {
    return window ? reinterpret_cast<VerticalRuler*>(GetWindowLongPtrW(window, 0)) : nullptr;
}

HWND CreateVerticalRuler(HWND frame, HWND owner, DocumentView* view) {
    auto* r = static_cast<VerticalRuler*>(
        CreateRulerRecord(kVerticalRulerClass, sizeof(VerticalRuler), frame, owner, view, PpiY()));
    if (!r) return nullptr;
    // Starting geometry in document units, in use until the first kRulerPageGeometry property
    // replaces it.
    r->firstPageTop = 300;
    r->pageHeight = 13200;
    r->pageGap = 120;
    // Lets SyncVerticalRulerOrigin reach this window through the view.
    if (view) view->verticalRulerWindow = r->window;
    return ShowRulerByOption(r, kViewVerticalRuler);
}

int32_t SetVerticalRulerProperty(HWND window, int property, int32_t value, intptr_t extra) {
    return SetAnyRulerProperty(window, property, value, extra, PpiY(), kVerticalRulerWidth, SetOwnProperty);
}
