// Find and replace over a laid-out document of about 500 pages: finding a
// word that occurs only in the last paragraph, replacing 10,000 occurrences
// in one step, and undoing that step.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "bench/bench_document.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/search/replacing.h"
#include "editing/search/search_text.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "views/cursor/selection.h"
#include "views/window/view_context.h"

namespace {

// Builds one document of 10,000 paragraphs, each with a single "needle" and the last one also with
// "haystack", then times a search, a replace-all and its undo on it. The benchmarks share that
// document through Searched(), so each replace is followed by an undo and a fresh layout that put
// it back before the next pass. The undo history is cleared as well, or it would grow with the
// iterations. The caret returns to the start of the flow before each search and replace.
constexpr int kParagraphs = 10000;  // one occurrence each

struct SearchedDocument {
    Document* document = nullptr;
    DocumentView* view = nullptr;
    TextFlow* flow = nullptr;
};

// Built on the first call and kept for the whole run. Benchmarks call this before their timing
// loop, so the build isn't measured.
SearchedDocument& Searched() {
    static SearchedDocument s = [] {
        bench_document::OpenProgramResources();
        ReserveEmergencyMemory(0);
        // The reference context below is created for this device, so one must be set first.
        if (!LayoutDevice()) SetCurrentPrinter(nullptr);
        // A view without a window draws into the reference context.
        CreateReferenceDC(LayoutDevice(), 640, kReferenceContextHeight);
        SearchedDocument d;
        const std::string text = "The quick brown fox jumps over the lazy dog while the typist keeps going along. ";
        d.document = bench_document::PlainDocument(kParagraphs, [&](int i) {
            std::string body = text + "A needle in the hay. " + text;
            // True only for i = 9999. "A needle in the hay." doesn't match "haystack", so a search
            // from the start has to pass all the other paragraphs first.
            if (i + 1 == kParagraphs) body += "The haystack ends here.";
            return body;
        });
        d.flow = d.document->mainFlow;
        d.view = CreateView(nullptr, d.document);
        d.view->tool = 1;
        d.view->findFlow = d.flow;
        return d;
    }();
    return s;
}

// Both ends of the selection are the same position, which makes it a caret. The remaining fields
// of the position are zero, and the ordinal has to be the one of the paragraph it is paired with.
void PlaceCaretAtStart(SearchedDocument& s) {
    TextPosition at{};
    at.paragraph = s.flow->firstParagraph;
    at.ordinal = at.paragraph->ordinal;
    SetSelection(s.flow, s.view, &at, &at);
}

void BM_FindWordAtTheEnd(benchmark::State& state) {
    SearchedDocument& s = Searched();
    state.counters["pages"] = s.flow->pageCount;
    FindOptions options = {};
    options.view = s.view;
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlaceCaretAtStart(s);
        state.ResumeTiming();
        found += SearchText(&options, "haystack");
    }
    // The mean result per search: if each one returned 1, this shows 1.
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FindWordAtTheEnd)->Unit(benchmark::kMillisecond);

int ReplaceEverything(SearchedDocument& s, const char* find, const char* replacement) {
    PlaceCaretAtStart(s);
    FindOptions options = {};
    options.view = s.view;
    return ReplaceAll(find, replacement, &options);
}

// Takes whatever entry is newest, so nothing else may be recorded between the replace and this
// call.
void Undo(SearchedDocument& s) { PerformUndoEntry(LastUndoEntry(s.document), s.view); }

void BM_ReplaceAll10000(benchmark::State& state) {
    SearchedDocument& s = Searched();
    int replaced = 0;
    for (auto _ : state) {
        replaced = ReplaceEverything(s, "needle", "pin");
        state.PauseTiming();
        // Puts the 10,000 needles back, as the next pass would otherwise find nothing to replace.
        // Undo and layout stay outside the measured time here.
        Undo(s);
        FormatFlowCompletely(s.flow, s.view);
        ClearDocumentUndo(s.document);
        state.ResumeTiming();
    }
    state.counters["replaced"] = replaced;
}
BENCHMARK(BM_ReplaceAll10000)->Unit(benchmark::kMillisecond)->Iterations(5);

int CountNeedles(SearchedDocument& s) {
    int count = 0;
    // The search is bounded by the paragraph's length, so it needs no terminator. Stepping 6
    // bytes, the length of "needle", continues just behind each match.
    for (Paragraph* p = s.flow->firstParagraph; p; p = p->next)
        for (const char* at = p->text;
             (at = static_cast<const char*>(memmem(at, p->text + p->length - at, "needle", 6))); at += 6)
            ++count;
    return count;
}

void BM_UndoReplaceAll10000(benchmark::State& state) {
    SearchedDocument& s = Searched();
    // Compared with the "after undo" counter: equal numbers show that no occurrence was lost over
    // all the passes. Both counts run outside the timing loop.
    state.counters["before"] = CountNeedles(s);
    for (auto _ : state) {
        state.PauseTiming();
        ReplaceEverything(s, "needle", "pin");
        state.ResumeTiming();
        Undo(s);
        // Unlike in the replace benchmark, the layout after the undo is part of the measured time.
        FormatFlowCompletely(s.flow, s.view);
        state.PauseTiming();
        ClearDocumentUndo(s.document);
        state.ResumeTiming();
    }
    state.counters["after undo"] = CountNeedles(s);
}
BENCHMARK(BM_UndoReplaceAll10000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
