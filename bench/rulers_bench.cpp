// The rulers of a document frame on the headless 640x480 screen over a
// document of about 500 pages: repainting both rulers, and a zoom change
// (screen fonts dropped, rulers rescaled, the visible page painted again).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "base/memory/allocator.h"
#include "bench/bench_document.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "layout/painter/display_options.h"
#include "layout/painter/view_painter.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "views/window/document_frame.h"
#include "views/window/view_context.h"
#include "views/window/zoom.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

// Opens a document frame inside a bare main window, then times repainting its rulers and switching
// its zoom. Screen() does the setup once, and its order matters: the display settings come before
// the first window, the window classes before the windows that use them, and the ruler options
// before the frame. Both benchmarks call UpdateWindow, which paints within the timed loop instead
// of leaving the work to a later message.
constexpr int kWidth = 640, kHeight = 480;

struct RulerScreen {
    Document* document = nullptr;
    DocumentView* view = nullptr;
    HWND frame = nullptr, viewWindow = nullptr, ruler = nullptr, verticalRuler = nullptr;
};

RulerScreen& Screen() {
    static RulerScreen s = [] {
        // The last argument, 0, keeps a value already in the environment, so a run can choose
        // another display or screen size.
        setenv("QWK_DISPLAY", "headless", 0);
        setenv("QWK_SCREEN", "640x480", 0);
        ReserveEmergencyMemory(0);
        size_t characters = 0;
        RulerScreen r;
        r.document = bench_document::BuildDocument(bench_document::kTextBytes, &characters);
        // Existing layout is dropped and the whole flow formatted, so the page count reported
        // later covers the full document.
        InvalidateFlowLayout(r.document->mainFlow, nullptr, kInvalidateNoReuse);
        FormatFlowCompletely(r.document->mainFlow, nullptr);
        // The main window has only default handling; it serves as parent of the frame.
        WindowClassRecord main = {0, DefWindowProcW, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "RulerBench"};
        RegisterAppWindowClass(&main);
        RegisterDocumentWindowClasses();
        HWND frameWindow = CreateAppWindow("RulerBench", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                                           nullptr, nullptr, nullptr);
        TheProgramFacts()->frameWindow = frameWindow;
        InitScreenMetrics();
        TheDisplayOptions()->viewOptions |= kViewHorizontalRuler | kViewVerticalRuler;
        r.frame = CreateAppWindow(kDocumentFrameClass, "Document Frame", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight,
                                  frameWindow, nullptr, nullptr, r.document);
        // The frame stores the handles of its child windows in its own window data, so they can be
        // read only once it has been created.
        r.viewWindow = reinterpret_cast<HWND>(GetWindowLongPtrW(r.frame, kFrameViewWindow));
        r.ruler = reinterpret_cast<HWND>(GetWindowLongPtrW(r.frame, kFrameRuler));
        r.verticalRuler = reinterpret_cast<HWND>(GetWindowLongPtrW(r.frame, kFrameVerticalRuler));
        r.view = ViewOfWindow(r.viewWindow);
        r.view->underConstruction = 0;
        SendMessageW(r.frame, WM_SIZE, 0, 0);
        // Works off the messages left by the setup, which would otherwise be handled during the
        // first measurements.
        QwkTestRunUntilIdle();
        return r;
    }();
    return s;
}

// Both rulers invalidated and painted for their paint messages.
void BM_RulerRepaint(benchmark::State& state) {
    RulerScreen& s = Screen();
    for (auto _ : state) {
        // A null rectangle marks the whole window, and FALSE leaves the background unerased.
        // Without this, UpdateWindow would find nothing to paint and return at once.
        InvalidateRect(s.ruler, nullptr, FALSE);
        InvalidateRect(s.verticalRuler, nullptr, FALSE);
        UpdateWindow(s.ruler);
        UpdateWindow(s.verticalRuler);
    }
    state.counters["pages"] = s.document->mainFlow->pageCount;
}
BENCHMARK(BM_RulerRepaint)->Unit(benchmark::kMicrosecond);

// 100 % and 50 % in turn: each change rescales the rulers and paints the
// visible page and both rulers again.
void BM_ZoomChange(benchmark::State& state) {
    RulerScreen& s = Screen();
    int32_t zoom = kZoomActualSize;
    for (auto _ : state) {
        // Starting from kZoomActualSize, the first pass sets twice that value, the second sets it
        // back, and so on.
        zoom = zoom == kZoomActualSize ? 2 * kZoomActualSize : kZoomActualSize;
        SetZoom(s.view->currentFlow, s.view, zoom, 0);
        // Nothing is invalidated here, so these calls paint just what the zoom change has marked.
        UpdateWindow(s.ruler);
        UpdateWindow(s.verticalRuler);
        UpdateWindow(s.viewWindow);
    }
    state.counters["pages"] = s.document->mainFlow->pageCount;
}
BENCHMARK(BM_ZoomChange)->Unit(benchmark::kMillisecond);

}  // namespace
