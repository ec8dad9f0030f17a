// Editing a laid-out document of about 500 pages: typing a character in the
// middle of a paragraph and laying its rows out again, Enter followed by
// Backspace (a split and a join), undoing a run of 1,000 typed characters,
// and finding the end of the text (Ctrl+End).
#include <benchmark/benchmark.h>

#include <string>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/paragraph_edits.h"
#include "editing/text_positions.h"
#include "editing/typing.h"
#include "editing/undo_commands.h"
#include "editing/undo_history.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "views/document_view.h"
#include "views/view_context.h"
#include "views/view_list.h"
#include "views/selection.h"

namespace {

struct EditedDocument {
    Document* document = nullptr;
    DocumentView* view = nullptr;
    TextFlow* flow = nullptr;
    Paragraph* middle = nullptr;
};

EditedDocument& Edited() {
    static EditedDocument e = [] {
        std::string folder;
        for (char c : std::string(QWK_PROGRAM_DIR)) folder += c == '/' ? '\\' : c;
        OpenResourceFile((folder + "\\").c_str(), "qwk32", 2, "335", 18393);
        ReserveEmergencyMemory(0);
        if (!LayoutDevice()) SetCurrentPrinter(nullptr);
        CreateReferenceDC(LayoutDevice(), 640, kReferenceContextHeight);
        EditedDocument d;
        d.document = CreateDocument(nullptr, 0);
        d.document->fontContext = LayoutDevice();
        d.flow = d.document->mainFlow;
        const std::string text =
            "The quick brown fox jumps over the lazy dog while the typist keeps going and going along. ";
        Paragraph* last = d.flow->firstParagraph->next;
        for (int i = 0; i < 6000; ++i) {
            Paragraph* p = i == 0 ? d.flow->firstParagraph : AllocParagraph(d.document, 0, 1);
            if (i != 0) {
                p->previous = last->previous;
                p->next = last;
                last->previous->next = p;
                last->previous = p;
            }
            const std::string body = text + text + text;
            SetParagraphTextLength(p, static_cast<uint16_t>(body.size()));
            body.copy(p->text, body.size());
            if (i == 3000) d.middle = p;
        }
        InvalidateFlowLayout(d.flow, nullptr, kInvalidateNoReuse);
        FormatFlowCompletely(d.flow, nullptr);
        d.view = CreateView(nullptr, d.document);
        d.view->tool = 1;
        return d;
    }();
    return e;
}

void PlaceCaretInMiddle(EditedDocument& e) {
    TextPosition at{};
    at.paragraph = e.middle;
    at.ordinal = e.middle->ordinal;
    at.offset = 40;
    SetSelection(e.flow, e.view, &at, &at);
}

void Settle(EditedDocument& e) { FormatUntilCursor(e.flow, e.view); }

void BM_TypeCharacterInParagraph(benchmark::State& state) {
    EditedDocument& e = Edited();
    state.counters["pages"] = e.flow->pageCount;
    PlaceCaretInMiddle(e);
    for (auto _ : state) {
        TypeCharacter(e.flow, e.view, 'x');
        Settle(e);
    }
    ClearDocumentUndo(e.document);
}
BENCHMARK(BM_TypeCharacterInParagraph)->Unit(benchmark::kMicrosecond);

void BM_EnterThenBackspace(benchmark::State& state) {
    EditedDocument& e = Edited();
    PlaceCaretInMiddle(e);
    for (auto _ : state) {
        BreakParagraph(e.flow, e.view, kParagraphBreakEnter);
        Settle(e);
        DeleteBackward(e.flow, e.view);
        Settle(e);
    }
    ClearDocumentUndo(e.document);
}
BENCHMARK(BM_EnterThenBackspace)->Unit(benchmark::kMicrosecond);

void BM_UndoTypingRun(benchmark::State& state) {
    EditedDocument& e = Edited();
    for (auto _ : state) {
        state.PauseTiming();
        PlaceCaretInMiddle(e);
        for (int i = 0; i < 1000; ++i) TypeCharacter(e.flow, e.view, 'y');
        Settle(e);
        UndoEntry* entry = LastUndoEntry(e.document);
        state.ResumeTiming();
        PerformUndoEntry(entry, e.view);
        Settle(e);
        state.PauseTiming();
        ClearDocumentUndo(e.document);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoTypingRun)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_FlowEnd(benchmark::State& state) {
    EditedDocument& e = Edited();
    FormatFlowCompletely(e.flow, e.view);
    for (auto _ : state) {
        TextPosition end{};
        benchmark::DoNotOptimize(FlowEndPosition(e.flow, e.view, &end, 0));
    }
}
BENCHMARK(BM_FlowEnd)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
