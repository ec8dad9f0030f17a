// Proofing: checking a correct word and the suggestions for a misspelt one
// with the English dictionary of the build, background spelling of a long
// document in idle steps, and a long document laid out with and without
// hyphenation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "base/system/program_folders.h"
#include "bench/bench_document.h"
#include "document/formats/para_formats.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "language/background_spelling.h"
#include "language/hyphenation.h"
#include "language/language_table.h"
#include "language/spell_checker.h"
#include "language/spelling_requests.h"
#include "layout/formatter/font_cache.h"
#include "layout/painter/display_options.h"

namespace {

// Four benchmarks call the spelling and hyphenation code directly, two on short fixed word lists
// and two on a long generated document. Each begins with UseProgramFolder, so the folder, the
// language table and the default language are set before a checker or a layout is asked for. The
// document benchmarks build their text before the timed loop, and afterwards free the screen fonts
// while the document they are freed for still exists.
constexpr int kEnglishUs = 8;

// Can be called by every benchmark: the language table is loaded only while it is empty, and the
// other settings are simply written again. The folder gets backslashes and a closing one.
void UseProgramFolder() {
    std::string folder = QWK_PROGRAM_DIR;
    for (char& c : folder)
        if (c == '/') c = '\\';
    std::strcpy(TheProgramFolders()->programFolder, (folder + "\\").c_str());
    if (!LanguageCount()) LoadLanguageTable();
    // The default language is set with 7 where GetSpellChecker takes 8 for the same language, so
    // the two calls must keep this difference of one.
    SetDefaultLanguage(kEnglishUs - 1);
}

void BM_CheckACorrectWord(benchmark::State& state) {
    UseProgramFolder();
    SpellChecker* checker = GetSpellChecker(kEnglishUs);
    static const char* const kWords[] = {"document", "Formatter", "quickly", "the",   "paragraphs",
                                         "Columns",  "edited",    "while",   "PAGES", "rows"};
    size_t i = 0;
    int rejected = 0;
    // CheckWord returns 0 for a word it accepts, so the sum stays 0 unless a word is rejected. The
    // index wraps, and the list mixes small letters, leading capitals and all capitals.
    for (auto _ : state) rejected += CheckWord(checker, kWords[i++ % std::size(kWords)]);
    if (rejected) state.SkipWithError("a correct word was rejected");
}
BENCHMARK(BM_CheckACorrectWord);

void BM_AllSuggestionsForAMisspeltWord(benchmark::State& state) {
    UseProgramFolder();
    SpellChecker* checker = GetSpellChecker(kEnglishUs);
    static const char* const kWords[] = {"documnet", "Formater", "quikcly", "paragrahps"};
    size_t i = 0;
    char out[kMaxWordLength + 1];
    int found = 0;
    for (auto _ : state) {
        // The checker keeps the word between calls: NextSuggestion receives only the checker and a
        // buffer, so CheckWord has to come first. The loop then runs until NextSuggestion returns
        // 0, and only non-empty results are counted.
        CheckWord(checker, kWords[i++ % std::size(kWords)]);
        while (NextSuggestion(checker, out)) found += out[0] != 0;
    }
    // The library divides the total by the iterations: 16 suggestions found in 4 iterations are
    // shown as 4.
    state.counters["suggestions"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AllSuggestionsForAMisspeltWord)->Unit(benchmark::kMillisecond);

// Every paragraph of a long document checked, as the idle steps do it
// one after the other; the longest step is reported.
void BM_BackgroundSpellingOfALongDocument(benchmark::State& state) {
    UseProgramFolder();
    size_t characters = 0;
    Document* d = bench_document::BuildDocument(bench_document::kTextBytes, &characters);
    FormatFlowCompletely(d->mainFlow, nullptr);
    TheDisplayOptions()->editOptions |= kEditBackgroundSpelling;
    DocumentView view = {};
    view.window = reinterpret_cast<HWND>(1);  // a view with a window of its own
    double longest = 0;
    int steps = 0;
    for (auto _ : state) {
        // Marks the document again for each iteration; otherwise the second would find the words
        // already checked.
        MarkDocumentForSpelling(d);
        steps = 0;
        for (;;) {
            const auto start = std::chrono::steady_clock::now();
            const int more = BackgroundSpellStep(d, &view);
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // The final call, which returns 0, is counted too, so results of 1, 1, 0 make three
            // steps. The count restarts with each iteration, while the longest step is kept over
            // all of them.
            ++steps;
            if (!more) break;
        }
    }
    state.counters["pages"] = d->mainFlow->pageCount;
    state.counters["idle_steps"] = steps;
    state.counters["longest_step_ms"] = longest;
    FreeScreenFonts(d);
    DestroyDocument(d);
}
BENCHMARK(BM_BackgroundSpellingOfALongDocument)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same long document laid out without and with hyphenation (English).
void BM_LayOutALongDocument(benchmark::State& state) {
    UseProgramFolder();
    size_t characters = 0;
    Document* d = bench_document::BuildDocument(bench_document::kTextBytes, &characters);
    for (int i = 0; i < d->paraFormats.count; ++i) {
        ParaFormat& f = d->paraFormats.records[i];
        // Clears the hyphenation bits in every paragraph format, then sets the value 4 when the
        // benchmark's argument is 1. The arithmetic is done in int, hence the cast back to 16
        // bits. This comes before the first layout, so all timed passes use the same setting.
        f.flags = static_cast<uint16_t>((f.flags & ~kParaHyphenMask) | (state.range(0) ? 1 << 2 : 0));
    }
    for (auto _ : state) {
        // Discards the previous layout, so that each pass formats the whole flow again.
        InvalidateFlowLayout(d->mainFlow, nullptr, kInvalidateNoReuse);
        FormatFlowCompletely(d->mainFlow, nullptr);
    }
    state.counters["pages"] = d->mainFlow->pageCount;
    int hyphenated = 0;
    // Counts the lines flagged with a hyphen in the layout left by the last pass, outside the
    // timing.
    for (Paragraph* p = d->mainFlow->firstParagraph; p; p = p->next)
        for (int i = 0; i < p->lineCount; ++i) hyphenated += (p->lines[i].flags & kLineHyphen) != 0;
    state.counters["hyphenated_rows"] = hyphenated;
    FreeScreenFonts(d);
    DestroyDocument(d);
    // Clears the hyphenation state, so that the run with the other argument does not start with
    // what this one left.
    ResetHyphenation();
}
BENCHMARK(BM_LayOutALongDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
