// The painter on a laid-out document in a 640x480 window of the headless
// screen at 100% zoom: a full screen of a text page painted for the paint
// message and in bands from idle steps, and scrolling, after which only the
// uncovered strip is painted (the repainted area is measured and checked).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "bench/bench_document.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "document/objects/object_list.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "views/window/view_context.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

struct PaintedScreen {
    Document* document = nullptr;
    DocumentView* view = nullptr;
    HWND window = nullptr;
    int32_t pageTop = 0;  // scroll origin: the second page's text at the window's top
};

PaintedScreen& Screen() {
    static PaintedScreen s = [] {
        setenv("QWK_DISPLAY", "headless", 0);
        setenv("QWK_SCREEN", "640x480", 0);
        ReserveEmergencyMemory(0);
        size_t characters = 0;
        PaintedScreen p;
        p.document = bench_document::BuildDocument(60 * 1000, &characters);
        CreateReferenceDC(LayoutDevice(), kWidth, kReferenceContextHeight);
        InvalidateFlowLayout(p.document->mainFlow, nullptr, kInvalidateNoReuse);
        FormatFlowCompletely(p.document->mainFlow, nullptr);
        WindowClassRecord r = {0,       DefWindowProcW, 0,       0,
                               nullptr, nullptr,        nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                               nullptr, "PaintBench"};
        RegisterAppWindowClass(&r);
        p.window = CreateAppWindow("PaintBench", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                   nullptr, nullptr);
        QwkTestRunUntilIdle();
        TheProgramFacts()->frameWindow = p.window;
        InitScreenMetrics();
        p.view = CreateView(p.window, p.document);
        p.view->zoom = kZoomActualSize;
        p.view->context = BeginDrawing(p.window);
        PrepareViewDC(p.view->context, p.view);
        const TextFlow* main = p.document->mainFlow;
        p.pageTop = p.document->pages[1].pageTop + main->pageRecords[1].insets[1];
        p.view->scrollY = p.pageTop;
        return p;
    }();
    return s;
}

int64_t UpdateArea(HWND window) {
    RECT r;
    if (!GetUpdateRect(window, &r, FALSE)) return 0;
    return static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top);
}

// The whole window invalid and painted for its paint message.
void BM_PaintFullScreen(benchmark::State& state) {
    PaintedScreen& s = Screen();
    s.view->scrollY = s.pageTop;
    for (auto _ : state) {
        InvalidateRect(s.window, nullptr, FALSE);
        PaintViewWindow(s.document, s.view);
    }
    state.counters["pages"] = s.document->mainFlow->pageCount;
}
BENCHMARK(BM_PaintFullScreen)->Unit(benchmark::kMillisecond);

// The whole window repainted band by band, as the idle steps do it.
void BM_PaintFullScreenInBands(benchmark::State& state) {
    PaintedScreen& s = Screen();
    s.view->scrollY = s.pageTop;
    int64_t bands = 0;
    for (auto _ : state) {
        s.view->repaintState = kRepaintRequested;
        while (s.view->repaintState != kRepaintNone) {
            PaintView(s.document, s.view);
            ++bands;
        }
    }
    state.counters["bands"] = benchmark::Counter(static_cast<double>(bands), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PaintFullScreenInBands)->Unit(benchmark::kMillisecond);

// Scrolling down and back up by `range(0)` pixels (two scrolls an
// iteration): the window's pixels move and only the strip they uncover is
// painted. Fails when more is repainted.
void BM_ScrollAndPaintUncovered(benchmark::State& state) {
    PaintedScreen& s = Screen();
    const int pixels = static_cast<int>(state.range(0));
    const int32_t logical = MulDivRound(pixels, s.view->zoom, TheScreenMetrics().pixelsPerInchY);
    s.view->scrollY = s.pageTop;
    InvalidateRect(s.window, nullptr, FALSE);
    PaintViewWindow(s.document, s.view);
    int64_t repainted = 0, scrolls = 0;
    for (auto _ : state) {
        for (int direction : {1, -1}) {
            // The device moves the window's pixels; only the painting is timed.
            state.PauseTiming();
            ScrollWindowEx(s.window, 0, -direction * pixels, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
            state.ResumeTiming();
            s.view->scrollY += direction * logical;
            const int64_t area = UpdateArea(s.window);
            if (area != static_cast<int64_t>(kWidth) * std::min(pixels, kHeight)) {
                state.SkipWithError("more than the uncovered strip is repainted");
                return;
            }
            repainted += area;
            ++scrolls;
            PaintViewWindow(s.document, s.view);
        }
    }
    state.counters["repainted_px"] = benchmark::Counter(static_cast<double>(repainted) / static_cast<double>(scrolls));
    state.counters["screen_px"] = kWidth * kHeight;
}
BENCHMARK(BM_ScrollAndPaintUncovered)->Arg(20)->Arg(120)->Arg(240)->Arg(480)->Unit(benchmark::kMillisecond);

}  // namespace
