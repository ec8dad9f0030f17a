// The formatter on whole documents against the layout device: a long
// document of plain paragraphs in three fonts with bold and italic runs laid
// out completely, one idle step after an edit near the start of a laid-out
// document, and the bytes of layout records per character of text.
#include <benchmark/benchmark.h>

#include <cstring>

#include "base/memory/pool.h"
#include "bench/bench_document.h"
#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"

namespace {

using bench_document::BuildDocument;
using bench_document::kTextBytes;

void FullLayout(Document* d) {
    InvalidateFlowLayout(d->mainFlow, nullptr, kInvalidateNoReuse);
    FormatFlowCompletely(d->mainFlow, nullptr);
}

void Destroy(Document* d) {
    FreeScreenFonts(d);
    DestroyDocument(d);
}

void BM_LayOutALongDocumentCompletely(benchmark::State& state) {
    size_t characters = 0;
    Document* d = BuildDocument(kTextBytes, &characters);
    for (auto _ : state) FullLayout(d);
    const int pages = d->mainFlow->pageCount;
    state.counters["pages"] = pages;
    state.counters["pages_per_second"] =
        benchmark::Counter(static_cast<double>(pages) * state.iterations(), benchmark::Counter::kIsRate);
    // Layout records on top of the document: the LineRecords of every
    // paragraph (their pool blocks) and the page records.
    size_t bytes = sizeof(PageRecord) * d->mainFlow->pageCount;
    for (Paragraph* p = d->mainFlow->firstParagraph; p; p = p->next) bytes += PoolBlockSize(p->lines) + 4;
    state.counters["layout_bytes_per_char"] = static_cast<double>(bytes) / static_cast<double>(characters);
    Destroy(d);
}
BENCHMARK(BM_LayOutALongDocumentCompletely)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// One idle step (one row) after an edit in a paragraph near the start of a
// laid-out document of about 200 pages.
void BM_IdleStepAfterAnEditNearTheStart(benchmark::State& state) {
    size_t characters = 0;
    Document* d = BuildDocument(kTextBytes * 2 / 5, &characters);
    FullLayout(d);
    Paragraph* edited = d->mainFlow->firstParagraph->next->next;
    int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        edited->text[0] = edited->text[0] == 'a' ? 'b' : 'a';
        edited->flags |= kChangeMarksText;
        TextPosition from{};
        from.paragraph = edited;
        from.ordinal = edited->ordinal;
        InvalidateFlowLayout(d->mainFlow, &from, 0);
        state.ResumeTiming();
        FormatStep(d->mainFlow, nullptr);
        ++steps;
        state.PauseTiming();
        FormatFlowCompletely(d->mainFlow, nullptr);
        state.ResumeTiming();
    }
    state.counters["pages"] = d->mainFlow->pageCount;
    Destroy(d);
}
BENCHMARK(BM_IdleStepAfterAnEditNearTheStart)->Unit(benchmark::kMicrosecond);

// The whole relayout after that edit: rows that do not move are reused.
void BM_RelayoutAfterAnEditNearTheStart(benchmark::State& state) {
    size_t characters = 0;
    Document* d = BuildDocument(kTextBytes * 2 / 5, &characters);
    FullLayout(d);
    Paragraph* edited = d->mainFlow->firstParagraph->next->next;
    for (auto _ : state) {
        edited->text[0] = edited->text[0] == 'a' ? 'b' : 'a';
        edited->flags |= kChangeMarksText;
        TextPosition from{};
        from.paragraph = edited;
        from.ordinal = edited->ordinal;
        InvalidateFlowLayout(d->mainFlow, &from, 0);
        FormatFlowCompletely(d->mainFlow, nullptr);
    }
    state.counters["pages"] = d->mainFlow->pageCount;
    Destroy(d);
}
BENCHMARK(BM_RelayoutAfterAnEditNearTheStart)->Unit(benchmark::kMillisecond);

// One character typed at the start of a paragraph near the start of the
// laid-out 500-page document, laid out again the way the idle steps do it:
// from the row before the edit until the layout stands. Every other
// iteration takes the character out again.
void BM_TypedCharacterInALongDocument(benchmark::State& state) {
    size_t characters = 0;
    Document* d = BuildDocument(kTextBytes, &characters);
    FullLayout(d);
    Paragraph* edited = d->mainFlow->firstParagraph->next->next;
    int64_t steps = 0, keys = 0;
    for (auto _ : state) {
        const bool insert = keys % 2 == 0;
        const auto length = static_cast<uint16_t>(edited->length + (insert ? 1 : -1));
        if (insert) {
            SetParagraphTextLength(edited, length);
            std::memmove(edited->text + 1, edited->text, length);
            edited->text[0] = 'x';
        } else {
            std::memmove(edited->text, edited->text + 1, length + 1u);
            SetParagraphTextLength(edited, length);
        }
        const Paragraph* before = edited->previous;
        TextPosition from{};
        from.paragraph = edited->previous;
        from.ordinal = before->ordinal;
        from.lineIndex = static_cast<uint16_t>(before->lineCount - 1);
        from.offset = before->lines[from.lineIndex].textOffset;
        InvalidateFlowLayout(d->mainFlow, &from, kInvalidatePosition);
        while (d->mainFlow->formatState > 2) {
            FormatStep(d->mainFlow, nullptr);
            ++steps;
        }
        ++keys;
    }
    state.counters["idle_steps_per_key"] = static_cast<double>(steps) / static_cast<double>(keys);
    state.counters["pages"] = d->mainFlow->pageCount;
    Destroy(d);
}
BENCHMARK(BM_TypedCharacterInALongDocument)->Unit(benchmark::kMicrosecond);

}  // namespace
