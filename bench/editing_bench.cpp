// Editing a laid-out document of about 500 pages in a view window on the
// headless device, through the view's input: typing a character in the
// middle of a paragraph until its row is laid out and drawn again, Enter
// followed by Backspace (a split and a join), undoing a run of 1,000 typed
// characters, and moving the cursor to the end of the text (Ctrl+End).
#include <benchmark/benchmark.h>

#include <string>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "bench/bench_document.h"
#include "bench/bench_window.h"
#include "commandbars/keys/key_table.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/text/text_positions.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/window_utils.h"
#include "shell/app_record.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "views/window/document_frame.h"
#include "views/window/view_context.h"
#include "wince/windows.h"

namespace {

struct EditedDocument {
    Document* document = nullptr;
    DocumentView* view = nullptr;
    HWND viewWindow = nullptr;
    TextFlow* flow = nullptr;
};

constexpr int kParagraphs = 9300;

EditedDocument& Edited() {
    static EditedDocument e = [] {
        bench_document::OpenProgramResources();
        ReserveEmergencyMemory(0);
        if (!LayoutDevice()) SetCurrentPrinter(nullptr);
        HWND main = bench_window::OpenMainWindow();
        const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
        EditedDocument d;
        const std::string text =
            "The quick brown fox jumps over the lazy dog while the typist keeps going and going along. ";
        d.document = bench_document::PlainDocument(kParagraphs, [&](int) { return text + text + text; });
        d.flow = d.document->mainFlow;
        HWND frame =
            CreateAppWindow(kDocumentFrameClass, "Document Frame", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0,
                            0, width, height, main, nullptr, nullptr, d.document);
        d.viewWindow = reinterpret_cast<HWND>(GetWindowLongPtrW(frame, kFrameViewWindow));
        d.view = ViewOfWindow(d.viewWindow);
        SendMessageW(d.viewWindow, WM_SIZE, 0, 0);
        SetFocus(d.viewWindow);
        return d;
    }();
    return e;
}

// The layout goes on until the cursor's row is laid out and drawn, as a
// command that needs the cursor's place does.
void ShowCursorRow(EditedDocument& e) {
    AcquireViewDC(e.view);
    FormatUntilCursor(e.flow, e.view);
    ReleaseViewDC(e.view);
}

// Idle steps lay out and draw whatever the edit left queued; the idle steps taken.
int Settle(EditedDocument& e) {
    int steps = 0;
    for (; steps < 100000 && FormatQueueHead(); ++steps) SendMessageW(e.viewWindow, kIdleMessage, 0, 0);
    return steps;
}

void Key(EditedDocument& e, ModifiedKey key) {
    SendMessageW(e.viewWindow, kSecondKeyMessage, 0, static_cast<LPARAM>(static_cast<uint32_t>(key) << 16));
}

// Found anew each time: an undo step exchanges paragraphs for their copies.
void PlaceCaretInMiddle(EditedDocument& e) {
    Paragraph* middle = e.flow->firstParagraph;
    for (int i = 0; i < kParagraphs / 2 && middle->next; ++i) middle = middle->next;
    TextPosition at{};
    at.paragraph = middle;
    at.ordinal = middle->ordinal;
    at.offset = 40;
    ResolvePositionLine(&at);
    AcquireViewDC(e.view);
    SetSelection(e.flow, e.view, &at, &at);
    ReleaseViewDC(e.view);
}

void BM_TypeCharacterInParagraph(benchmark::State& state) {
    EditedDocument& e = Edited();
    state.counters["pages"] = e.flow->pageCount;
    PlaceCaretInMiddle(e);
    int steps = 0;
    for (auto _ : state) {
        SendMessageW(e.viewWindow, WM_CHAR, 'x', 0);
        ShowCursorRow(e);
        state.PauseTiming();
        steps += Settle(e);
        state.ResumeTiming();
    }
    state.counters["idle steps after"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
    ClearDocumentUndo(e.document);
}
BENCHMARK(BM_TypeCharacterInParagraph)->Unit(benchmark::kMicrosecond);

void BM_EnterThenBackspace(benchmark::State& state) {
    EditedDocument& e = Edited();
    PlaceCaretInMiddle(e);
    for (auto _ : state) {
        Key(e, VK_RETURN);
        ShowCursorRow(e);
        state.PauseTiming();
        Settle(e);
        state.ResumeTiming();
        Key(e, VK_BACK);
        ShowCursorRow(e);
        state.PauseTiming();
        Settle(e);
        state.ResumeTiming();
    }
    ClearDocumentUndo(e.document);
}
BENCHMARK(BM_EnterThenBackspace)->Unit(benchmark::kMicrosecond);

void BM_UndoTypingRun(benchmark::State& state) {
    EditedDocument& e = Edited();
    for (auto _ : state) {
        state.PauseTiming();
        PlaceCaretInMiddle(e);
        for (int i = 0; i < 1000; ++i) SendMessageW(e.viewWindow, WM_CHAR, 'y', 0);
        Settle(e);
        UndoEntry* entry = LastUndoEntry(e.document);
        state.ResumeTiming();
        AcquireViewDC(e.view);
        PerformUndoEntry(entry, e.view);
        ReleaseViewDC(e.view);
        ShowCursorRow(e);
        state.PauseTiming();
        Settle(e);
        ClearDocumentUndo(e.document);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoTypingRun)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_CtrlEnd(benchmark::State& state) {
    EditedDocument& e = Edited();
    for (auto _ : state) {
        state.PauseTiming();
        PlaceCaretInMiddle(e);
        ScrollViewToOrigin(e.view, e.view->scrollX, 0, 0);
        UpdateWindow(e.viewWindow);
        state.ResumeTiming();
        Key(e, VK_END | kKeyCtrl);  // scrolls to the last page and draws it
        benchmark::DoNotOptimize(e.view->cursor.position.paragraph);
    }
    state.counters["at last page"] = e.view->cursor.pageRecord + 1 == e.flow->pageCount;
    state.counters["scrolled to"] = e.view->scrollY;
}
BENCHMARK(BM_CtrlEnd)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
