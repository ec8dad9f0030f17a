// Objects on a page of a document frame on the headless 640x480 screen: a
// page holding 500 rectangles that the text flows around. Hit testing a tap,
// one step of a snapping drag with its outline drawn, and moving a wrapped
// object with the page laid out again.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "base/memory/allocator.h"
#include "bench/bench_document.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "layout/formatter/format_queue.h"
#include "objects/interface/object_drags.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_tools.h"
#include "views/window/document_frame.h"
#include "views/window/view_context.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kObjects = 500;
constexpr int kColumns = 25;
constexpr int32_t kSpacing = 300, kSide = 100;
constexpr size_t kTextBytes = 12000;  // a few pages

struct ObjectPage {
    Document* document = nullptr;
    DocumentView* view = nullptr;
    int32_t left = 0, top = 0;
};

ObjectPage& Page() {
    static ObjectPage p = [] {
        setenv("QWK_DISPLAY", "headless", 0);
        setenv("QWK_SCREEN", "640x480", 0);
        ReserveEmergencyMemory(0);
        size_t characters = 0;
        ObjectPage made;
        made.document = bench_document::BuildDocument(kTextBytes, &characters);
        InvalidateFlowLayout(made.document->mainFlow, nullptr, kInvalidateNoReuse);
        FormatFlowCompletely(made.document->mainFlow, nullptr);
        WindowClassRecord main = {0, DefWindowProcW, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "ObjectBench"};
        RegisterAppWindowClass(&main);
        RegisterDocumentWindowClasses();
        HWND frameWindow = CreateAppWindow("ObjectBench", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                                           nullptr, nullptr, nullptr);
        TheProgramFacts()->frameWindow = frameWindow;
        InitScreenMetrics();
        HWND frame = CreateAppWindow(kDocumentFrameClass, "Document Frame", WS_CHILD | WS_VISIBLE, 0, 0, kWidth,
                                     kHeight, frameWindow, nullptr, nullptr, made.document);
        made.view = ViewOfWindow(reinterpret_cast<HWND>(GetWindowLongPtrW(frame, kFrameViewWindow)));
        made.view->underConstruction = 0;
        SendMessageW(frame, WM_SIZE, 0, 0);
        QwkTestRunUntilIdle();
        const PageRecord& page = made.document->mainFlow->pageRecords[0];
        made.left = page.rect[0] + page.insets[0];
        made.top = page.rect[1] + page.insets[1];
        SetViewTool(made.view, kToolObjects, 0);
        for (int i = 0; i < kObjects; ++i) {
            const int32_t x = made.left + (i % kColumns) * kSpacing, y = made.top + (i / kColumns) * kSpacing;
            StartInsertDrag(made.document, made.view, 0, 0, x, y, 0);
            TrackInsertDrag(made.view->document, made.view, x + kSide, y + kSide, 0, 0, kToolRectangle);
            CreateShapeByTool(made.document, made.view, kToolRectangle, 0, 0);
        }
        DocumentFileSettings& s = made.document->fileSettings;
        s.snapToGrid = 1;
        s.snapToMargins = 1;
        s.snapOptions |= kSnapToGuides;
        FormatFlowCompletely(made.document->mainFlow, made.view);
        QwkTestRunUntilIdle();
        return made;
    }();
    return p;
}

// A tap between the rectangles: every object of the page is looked at.
void BM_HitTestTap(benchmark::State& state) {
    ObjectPage& p = Page();
    SelectViewObject(p.view, nullptr, 0);
    int i = 0;
    for (auto _ : state) {
        const int32_t x = p.left + (i % kColumns) * kSpacing + 200, y = p.top + (i / kColumns % 20) * kSpacing + 200;
        benchmark::DoNotOptimize(FindObjectAtPoint(p.view, x, y, 0, 0));
        ++i;
    }
    state.counters["objects"] = p.document->objectCount;
}
BENCHMARK(BM_HitTestTap)->Unit(benchmark::kMicrosecond);

// A move of the pen while a rectangle is dragged: snapped to the margins,
// guides and grid, the last outline erased and the new one drawn.
void BM_SnappingDragStep(benchmark::State& state) {
    ObjectPage& p = Page();
    DocObject* object = p.document->objectList[kObjects / 2];
    SelectViewObject(p.view, nullptr, 0);
    SelectViewObject(p.view, object, 0);
    const int32_t x = object->x + object->width / 2, y = object->y + object->height / 2;
    ThePointerState().dragState = kDragText;
    PressObject(p.view, object, x, y, 0, 0);
    int i = 0;
    for (auto _ : state) {
        const int32_t d = 40 + (i % 50) * 13;
        DragObjectMove(p.view, x + d, y + d / 2, 0, 0);
        ++i;
    }
    CancelObjectDrag(p.view);
    ThePointerState().dragState = kDragNone;
}
BENCHMARK(BM_SnappingDragStep)->Unit(benchmark::kMicrosecond);

// A wrapped rectangle moved and back, and the text laid out again around it.
void BM_MoveWrappedObjectAndLayout(benchmark::State& state) {
    ObjectPage& p = Page();
    DocObject* object = p.document->objectList[kObjects / 2];
    SelectViewObject(p.view, nullptr, 0);
    SelectViewObject(p.view, object, 0);
    int32_t dx = 60;
    for (auto _ : state) {
        MoveSelectedObjects(p.view, dx, 0, 0);
        FormatFlowCompletely(p.document->mainFlow, p.view);
        dx = -dx;
    }
    state.counters["pages"] = p.document->mainFlow->pageCount;
}
BENCHMARK(BM_MoveWrappedObjectAndLayout)->Unit(benchmark::kMillisecond);

}  // namespace
