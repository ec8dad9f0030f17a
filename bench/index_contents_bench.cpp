// The index and the table of contents of a long document (about 500 pages):
// an index of 1,000 marked entries spread over the text, and contents of a
// heading every twentieth paragraph, each built in place of the last one
// (its complete layout and the page numbers written after it included).
#include <benchmark/benchmark.h>

#include <string>

#include "base/memory/allocator.h"
#include "bench/bench_document.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/undo/undo_commands.h"
#include "fields/contents_builder.h"
#include "fields/generated_paragraphs.h"
#include "fields/index_builder.h"
#include "fields/index_entries.h"
#include "fields/index_fields.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "platform/drawing/screen_metrics.h"
#include "views/window/view_context.h"

namespace {

constexpr int kEntries = 1000;

// Appends the code of a new entry's place to paragraphs spread evenly over the text.
void MarkEntries(Document* d) {
    int paragraphs = 0;
    // Stops at the last paragraph without counting it, so the walk below can't run off the end of
    // the list.
    for (Paragraph* p = d->mainFlow->firstParagraph; p->next; p = p->next) ++paragraphs;
    Paragraph* p = d->mainFlow->firstParagraph;
    int index = 0;
    for (int i = 0; i < kEntries; ++i) {
        // Entry i goes to paragraph i * paragraphs / 1000: with 2,500 counted, entry 3 lands in
        // paragraph 7. The targets never go down, so one walk through the list serves all entries.
        for (; index < i * paragraphs / kEntries; ++index) p = p->next;
        // 7919 shares no factor with 1,000, so each number from 0 to 999 comes up once, but out of
        // order: 0, 919, 838 and so on.
        const std::string text = "entry " + std::to_string((i * 7919) % kEntries);
        int subEntry = 0;
        const int entry = AddIndexReference(d, 0, 0, text.c_str(), &subEntry);
        // The old length is where the code starts. The paragraph has to grow before the code is
        // written there, and the new length must still fit 16 bits.
        const uint16_t at = p->length;
        SetParagraphTextLength(p, static_cast<uint16_t>(at + kIndexCodeLength));
        BuildIndexFieldCode(p->text + at, entry, subEntry, text.c_str());
    }
}

// Changes a copy of format record 0, so that record stays as it is and the headings differ from it
// in outline level alone. Levels go round from 1 to 3: paragraphs 0, 20 and 40 get 1, 2 and 3, and
// paragraph 60 gets 1 again.
void MakeHeadings(Document* d) {
    ParaFormat format = d->paraFormats.records[0];
    int index = 0;
    for (Paragraph* p = d->mainFlow->firstParagraph; p->next; p = p->next, ++index) {
        if (index % 20 != 0) continue;
        format.outlineLevel = static_cast<uint8_t>(1 + index / 20 % 3);
        p->paraFormat = static_cast<uint16_t>(InternParagraphFormat(d, &format, 0));
    }
}

void Build(benchmark::State& state, bool index) {
    // Undo steps take copies only with the memory reserve armed, as at start-up.
    ReserveEmergencyMemory(0);
    // Made only if there is none yet, as Build can run several times in one process.
    if (!ReferenceContext()) CreateReferenceDC(LayoutDevice(), 640, kReferenceContextHeight);
    size_t characters = 0;
    Document* d = bench_document::BuildDocument(bench_document::kTextBytes, &characters);
    if (index)
        MarkEntries(d);
    else
        MakeHeadings(d);
    // Laid out before the timing, so the first build does not pay for the document's initial
    // layout.
    InvalidateFlowLayout(d->mainFlow, nullptr, kInvalidateNoReuse);
    FormatFlowCompletely(d->mainFlow, nullptr);
    DocumentView* view = CreateView(nullptr, d);
    view->noWindow = 1;
    view->tool = 1;
    view->currentFlow = d->mainFlow;
    view->cursor.position.paragraph = d->mainFlow->firstParagraph;
    // With the anchor equal to the cursor nothing is selected, and the place for the result is the
    // start of the text.
    view->anchor = view->cursor;
    int built = 1;
    // Stays 1 only while each build returns a value with its lowest bit set; one failure clears it
    // for good.
    for (auto _ : state) built &= index ? BuildIndexAt(view, 0) : BuildContentsAt(view, 0);
    if (!built) state.SkipWithError("a build failed");
    int generated = 0;
    const uint16_t flag = index ? kParaIndexResult : kParaContentsResult;
    // Counts what the last build left in the text. Unlike the walks above, this one includes the
    // last paragraph.
    for (Paragraph* p = d->mainFlow->firstParagraph; p; p = p->next) generated += (p->flags & flag) != 0;
    state.counters["pages"] = d->mainFlow->pageCount;
    state.counters["paragraphs"] = generated;
    // The undo steps and the view go while the document they belong to still exists.
    ClearDocumentUndo(d);
    UnlinkView(view);
    FreeScreenFonts(d);
    DestroyDocument(d);
}

void BM_IndexOf1000EntriesBuilt(benchmark::State& state) { Build(state, true); }
BENCHMARK(BM_IndexOf1000EntriesBuilt)->Unit(benchmark::kMillisecond);

void BM_TableOfContentsBuilt(benchmark::State& state) { Build(state, false); }
BENCHMARK(BM_TableOfContentsBuilt)->Unit(benchmark::kMillisecond);

// Times one complete layout of a document from the same call, without entry codes or headings, to
// set against the two builds.
void BM_LayoutAloneForComparison(benchmark::State& state) {
    size_t characters = 0;
    Document* d = bench_document::BuildDocument(bench_document::kTextBytes, &characters);
    for (auto _ : state) {
        InvalidateFlowLayout(d->mainFlow, nullptr, kInvalidateNoReuse);
        FormatFlowCompletely(d->mainFlow, nullptr);
    }
    state.counters["pages"] = d->mainFlow->pageCount;
    FreeScreenFonts(d);
    DestroyDocument(d);
}
BENCHMARK(BM_LayoutAloneForComparison)->Unit(benchmark::kMillisecond);

}  // namespace
