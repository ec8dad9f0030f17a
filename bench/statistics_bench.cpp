// Document statistics of a laid-out document of about 500 pages: every
// character, word, sentence, line and page of the main text counted.
#include <benchmark/benchmark.h>

#include "base/memory/allocator.h"
#include "bench/bench_document.h"
#include "document/model/document_view.h"
#include "document/model/view_list.h"
#include "formatdialogs/document_statistics.h"

namespace {

// Counts the characters, words, sentences, lines and pages of one long document again and again.
// TheView() builds the document on first use and lays it out to the end before the view is made,
// since line and page counts depend on finished layout.
constexpr size_t kTextBytes = 1130000;  // about 500 pages

DocumentView* TheView() {
    static DocumentView* view = [] {
        ReserveEmergencyMemory(0);
        size_t characters = 0;
        Document* document = bench_document::BuildDocument(kTextBytes, &characters);
        InvalidateFlowLayout(document->mainFlow, nullptr, kInvalidateNoReuse);
        FormatFlowCompletely(document->mainFlow, nullptr);
        DocumentView* made = CreateView(nullptr, document);
        made->tool = 1;
        return made;
    }();
    return view;
}

void BM_StatisticsOfWholeDocument(benchmark::State& state) {
    DocumentView* view = TheView();
    CharacterClasses classes;
    // The three sets are punctuation that separates words, marks that end a sentence, and blanks;
    // 0xA0 is the no-break space.
    MakeCharacterClasses(&classes, ",;:\"()[]{}<>/\\*+=&%#@|~^", ".!?", " \t\n\xa0");
    // Declared outside the loop so that the last pass's results can be reported as counters.
    StatisticsCounts counts = {};
    StatisticsScope scope;
    for (auto _ : state) {
        if (!CountViewStatistics(&classes, view, &counts, &scope)) state.SkipWithError("counting failed");
        benchmark::DoNotOptimize(counts);
    }
    state.counters["pages"] = counts.pages;
    state.counters["words"] = counts.words;
}
BENCHMARK(BM_StatisticsOfWholeDocument)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
