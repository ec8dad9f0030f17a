/*
 * Shows a document in a borderless window of the screen's size, where the program's own painter
 * draws it and tests read the pixels back. The constructor makes window, view and drawing context
 * in that order, and the destructor gives them back in reverse. Painting, conversion of rectangles
 * and pixel reads share that one context, so a test paints first and then measures ink inside
 * converted rectangles.
 */
#include "tests/support/painted_view.h"

#include "base/memory/allocator.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/view_list.h"
#include "layout/painter/paint_resources.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "tests/support/dialog_shots.h"
#include "views/cursor/cursor_state.h"
#include "views/window/view_context.h"
#include "wince/api/gdi.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

const char* RegisteredClass() {
    // The initialiser of a local static runs once, so further views reuse the registered class.
    static const char* name = [] {
        WindowClassRecord r = {0,       DefWindowProcW, 0,       0,
                               nullptr, nullptr,        nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                               nullptr, "PaintedView"};
        RegisterAppWindowClass(&r);
        return "PaintedView";
    }();
    return name;
}

}  // namespace

PaintedView::PaintedView(Document* document, int32_t zoom) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    window_ = CreateAppWindow(RegisteredClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                              nullptr, nullptr);
    QwkTestRunUntilIdle();
    if (!TheProgramFacts()->frameWindow) TheProgramFacts()->frameWindow = window_;
    InitScreenMetrics();
    view_ = CreateView(window_, document);
    view_->zoom = zoom;
    view_->context = BeginDrawing(window_);
    PrepareViewDC(view_->context, view_);
}

PaintedView::~PaintedView() {
    if (view_) {
        if (view_->context) EndDrawing(window_, view_->context);
        UnlinkView(view_);
    }
    if (window_) DestroyWindow(window_);
}

int PaintedView::PaintInBands() {
    int bands = 0;
    view_->repaintState = kRepaintRequested;
    // The limit of 1000 ends the loop if the painter never reports that it is done; the result is
    // then 1000.
    while (view_->repaintState != kRepaintNone && bands < 1000) {
        PaintView(view_->document, view_);
        ++bands;
    }
    return bands;
}

uint32_t PaintedView::Pixel(int x, int y) const { return GetPixel(view_->context->dc, x, y) & 0xFFFFFF; }

RECT PaintedView::OnScreen(int page, const RECT& logical) const {
    return OnScreenIn(view_->document->mainFlow, page, logical);
}

RECT PaintedView::OnScreenIn(TextFlow* flow, int block, const RECT& logical) const {
    // Converting depends on the context's current transform, so it is set for this flow and block
    // first.
    SetFrameTransform(flow, view_, block, view_->context);
    RECT r = logical;
    TransformRectangleOrdered(view_->context, &r);
    return r;
}

int PaintedView::Ink(const RECT& r) const {
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t c = Pixel(x, y);
            // The three channels must average below 150: grey 149 sums to 447 and counts, grey 150
            // sums to 450 and does not.
            if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 150) ++ink;
        }
    }
    return ink;
}

std::string PaintedView::Save(const std::string& name) const { return SaveScreenToCompare(name); }

RECT TextBox(const LineRecord& r) { return RECT{r.x, r.textTop, r.x + r.width, r.textTop + r.textHeight}; }
