// The clipboard on a laid-out document of about 500 pages: copying the whole
// text and rendering it as RTF for another program, and copying 1,000
// paragraphs and pasting them at the end of the text (undone between runs).
#include <benchmark/benchmark.h>

#include "base/memory/allocator.h"
#include "base/system/program_window.h"
#include "bench/bench_document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/clipboard/clipboard.h"
#include "editing/text/flow_cursor.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "platform/windows/window_utils.h"
#include "views/clipboard/clipboard_commands.h"
#include "views/cursor/selection.h"
#include "views/window/view_context.h"
#include "wince/api/clipboard.h"
#include "wince/windows.h"

namespace {

// Times the copy and paste commands on one laid-out document that both benchmarks share. The first
// call of TheDocument builds the text, its layout, the clipboard's owner window and a view; later
// calls return the same record, so a benchmark must leave the text as it found it. A pass sets a
// selection first, because CutCopyCommand takes only the view and works on what is selected there.
constexpr size_t kTextBytes = 2400000;  // about 500 pages

// Windows sends WM_RENDERFORMAT to the clipboard's owner when a format promised without data is
// asked for, with that format in wParam. The rendering then runs inside the caller's
// GetClipboardData.
LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_RENDERFORMAT) return RenderClipboard(static_cast<uint32_t>(wParam), 0);
    return DefWindowProcW(window, message, wParam, lParam);
}

struct Copied {
    Document* document = nullptr;
    DocumentView* view = nullptr;
    TextFlow* flow = nullptr;
};

Copied& TheDocument() {
    static Copied c = [] {
        ReserveEmergencyMemory(0);
        Copied made;
        size_t characters = 0;
        made.document = bench_document::BuildDocument(kTextBytes, &characters);
        made.flow = made.document->mainFlow;
        // The layout is dropped without reuse and made again in full, so that the timed loops
        // start from a finished layout.
        InvalidateFlowLayout(made.flow, nullptr, kInvalidateNoReuse);
        FormatFlowCompletely(made.flow, nullptr);
        WindowClassRecord r = {0, OwnerProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "BenchOwner"};
        RegisterAppWindowClass(&r);
        SetProgramWindow(CreateAppWindow("BenchOwner", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
        if (!ReferenceContext()) CreateReferenceDC(LayoutDevice(), 640, kReferenceContextHeight);
        made.view = CreateView(nullptr, made.document);
        made.view->tool = 1;
        return made;
    }();
    return c;
}

TextPosition At(Paragraph* p, uint16_t offset) {
    TextPosition position{};
    position.paragraph = p;
    position.ordinal = p->ordinal;
    position.offset = offset;
    return position;
}

void BM_CopyWholeDocumentAsRtf(benchmark::State& state) {
    Copied& c = TheDocument();
    size_t bytes = 0;
    for (auto _ : state) {
        PlaceCursorInFlow(c.flow, c.view, kSelectWhole);
        CutCopyCommand(c.view, 0);
        OpenClipboard(nullptr);
        // The handle belongs to the clipboard, so its size is read before CloseClipboard and it
        // isn't freed here.
        HANDLE rtf = GetClipboardData(ClipboardRtfFormat());
        bytes = rtf ? LocalSize(rtf) : 0;
        CloseClipboard();
        if (!bytes) state.SkipWithError("no RTF rendered");
    }
    state.counters["rtf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CopyWholeDocumentAsRtf)->Unit(benchmark::kMillisecond);

void BM_CopyAndPaste1000Paragraphs(benchmark::State& state) {
    Copied& c = TheDocument();
    for (auto _ : state) {
        // The copy starts at the second paragraph, and 999 steps along the chain give 1,000
        // paragraphs. The links aren't checked, so the text needs at least 1,001 paragraphs.
        Paragraph* first = c.flow->firstParagraph->next;
        Paragraph* last = first;
        for (int i = 0; i < 999; ++i) last = last->next;
        const TextPosition from = At(first, 0), to = At(last, last->length);
        SetSelection(c.flow, c.view, &to, &from);
        CutCopyCommand(c.view, 0);
        // The paste goes to the end of the last paragraph but one, which leaves the closing
        // paragraph behind it.
        Paragraph* end = GetLastParagraph(c.flow->firstParagraph)->previous;
        const TextPosition caret = At(end, end->length);
        SetSelection(c.flow, c.view, &caret, &caret);
        if (!PasteCommand(c.view, 0)) state.SkipWithError("nothing pasted");
        // Undoing and laying out again stay outside the measured time; without them each pass
        // would paste into a longer text.
        state.PauseTiming();
        PerformUndoEntry(LastUndoEntry(c.document), c.view);
        FormatFlowCompletely(c.flow, nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyAndPaste1000Paragraphs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
