/*
 * Hands out the drawing contexts of document views and counts how often each is held. The
 * outermost acquisition opens the window's context and sets its scale, alignment and background;
 * inner ones reuse it, and the last release closes it. Views without a window borrow the reference
 * context, which must exist by then. Reading the screen metrics rebuilds that reference context
 * when the screen width differs from the recorded one.
 */
#include "views/window/view_context.h"

#include "base/memory/allocator.h"
#include "dialogs/dialogs.h"
#include "document/model/document_view.h"
#include "document/model/view_list.h"
#include "layout/formatter/font_cache.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

int lowMemoryShown;

}  // namespace

// Each successful call needs one ReleaseViewDC. On failure the count stays as it was, so a caller
// that gets null must not release.
DrawingContext* AcquireViewDC(DocumentView* view) {
    if (!view->document) return nullptr;
    if (view->lockCount > 0) {
        ++view->lockCount;
        return view->context;
    }
    if (view->window) {
        DrawingContext* context = BeginDrawing(view->window);
        if (!context) return nullptr;
        view->context = context;
        PrepareViewDC(context, view);
    } else {
        if (!ReferenceContext()) return nullptr;
        view->context = ReferenceContext();
    }
    ++view->lockCount;
    return view->context;
}

void ReleaseViewDC(DocumentView* view) {
    if (view->lockCount <= 0) return;
    // Inner releases only count down, so going from 3 to 2 leaves the context open. A window-less
    // view stops here even at zero, because the reference context it borrowed is shared and must
    // stay alive.
    if (--view->lockCount > 0 || !view->window) return;
    DetachFontCacheFromDC(view->context);
    EndDrawing(view->window, view->context);
    view->context = nullptr;
}

DocumentView* AcquireWindowViewDC(HWND window) {
    auto* view = reinterpret_cast<DocumentView*>(GetWindowLongPtrW(window, 0));
    if (!view || !AcquireViewDC(view)) return nullptr;
    return view;
}

void PrepareViewDC(DrawingContext* context, const DocumentView* view) {
    SetContextLogicalResolution(context, view->zoom, view->zoom, nullptr);
    SetContextTextAlign(context, kBaselineAlign);
    SetContextBackColour(context, kTransparentBack);
}

int CreateReferenceDC(DrawingContext* context, int32_t width, int32_t height) {
    // The new context is made before the old one goes, so a failure leaves the old context and its
    // recorded size untouched.
    DrawingContext* created = CreateMemoryContext(context, width, height);
    if (!created) return 0;
    // The context it replaces would otherwise stay allocated for the program's life.
    ReleaseReferenceDC();
    ReferenceContext() = created;
    TheScreenMetrics().referenceWidth = width;
    TheScreenMetrics().referenceHeight = height;
    SetContextBackColour(created, kTransparentBack);
    SetContextLogicalResolution(created, kReferenceResolution, kReferenceResolution, nullptr);
    SetContextTextAlign(created, kBaselineAlign);
    return 1;
}

void ReleaseReferenceDC() {
    if (!ReferenceContext()) return;
    DetachFontCacheFromDC(ReferenceContext());
    ReleaseCreatedContext(ReferenceContext());
    ReferenceContext() = nullptr;
}

int InitScreenMetrics() {
    HWND frame = TheProgramFacts()->frameWindow;
    DrawingContext* context = BeginDrawing(frame);
    if (!context) return 0;
    TheScreenMetrics().pixelsPerInchX = GetDeviceCaps(context->dc, LOGPIXELSX);
    TheScreenMetrics().pixelsPerInchY = GetDeviceCaps(context->dc, LOGPIXELSY);
    const int32_t width = GetDeviceCaps(context->dc, HORZRES);
    const int result = width == TheScreenMetrics().referenceWidth ||
                       CreateReferenceDC(context, width, TheScreenMetrics().referenceHeight);
    EndDrawing(frame, context);
    return result;
}

// The view comes back with its context held, so the caller has to release it. One failed
// acquisition ends the search; when no view is active, the head of the list is made the active
// one.
DocumentView* AcquireActiveView() {
    for (DocumentView* view = ViewListHead(); view; view = view->nextView) {
        if (!AcquireViewDC(view)) return nullptr;
        if (view->active) return view;
        ReleaseViewDC(view);
    }
    DocumentView* head = ViewListHead();
    if (!head || !AcquireViewDC(head)) return nullptr;
    head->active = 1;
    return head;
}

int CheckLowMemory(HWND owner) {
    if (IsEmergencyReserveUsed() && !ReserveEmergencyMemory(0)) {
        if (!lowMemoryShown) ShowErrorBox(owner, kTextMemoryLow);
        lowMemoryShown = 1;
        return 0;
    }
    // Clearing the flag lets a later shortage warn again.
    lowMemoryShown = 0;
    return 1;
}
