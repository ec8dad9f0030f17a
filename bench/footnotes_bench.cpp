// Footnotes laid out with the text: a long document (about 500 pages) laid
// out completely without notes and with 2,000 numbered notes spread over its
// paragraphs, each placed at the foot of the page of its reference. The ratio
// of the two times is the cost of numbering and placing the notes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench/bench_document.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "fields/footnote_commands.h"
#include "fields/footnotes.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"

namespace {

using bench_document::BuildDocument;
using bench_document::kTextBytes;

constexpr int kNotes = 2000;

void FullLayout(Document* d) {
    InvalidateFlowLayout(d->mainFlow, nullptr, kInvalidateNoReuse);
    FormatFlowCompletely(d->mainFlow, nullptr);
}

// Appends references to new notes to the paragraphs, spread evenly: note i
// goes to paragraph i * paragraphs / kNotes. The number of notes made.
int AddNotes(Document* d) {
    int paragraphs = 0;
    for (Paragraph* p = d->mainFlow->firstParagraph; p->next; p = p->next) ++paragraphs;
    Paragraph* p = d->mainFlow->firstParagraph;
    int index = 0;
    for (int note = 0; note < kNotes; ++note) {
        for (; index < note * paragraphs / kNotes; ++index) p = p->next;
        TextFrameObject* frame = CreateNoteFrame(d, nullptr, "");
        if (!frame) return note;
        Paragraph* text = frame->flow->firstParagraph;
        const char words[] = "A note of a line of text.";
        SetParagraphTextLength(text, static_cast<uint16_t>(text->length + sizeof words - 1));
        std::memcpy(text->text + kFootnoteCodeLength, words, sizeof words - 1);
        const uint16_t at = p->length;
        SetParagraphTextLength(p, static_cast<uint16_t>(at + kFootnoteCodeLength));
        BuildFootnoteCode(d, p->text + at, frame, "", kFootnoteReference);
    }
    return kNotes;
}

void LayOut(benchmark::State& state, bool notes) {
    size_t characters = 0;
    Document* d = BuildDocument(kTextBytes, &characters);
    const int made = notes ? AddNotes(d) : 0;
    if (notes && made != kNotes) state.SkipWithError("the notes were not made");
    for (auto _ : state) FullLayout(d);
    state.counters["pages"] = d->mainFlow->pageCount;
    state.counters["notes"] = d->notes.count;
    FreeScreenFonts(d);
    DestroyDocument(d);
}

void BM_LayOutWithoutNotes(benchmark::State& state) { LayOut(state, false); }
BENCHMARK(BM_LayOutWithoutNotes)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_LayOutWith2000Notes(benchmark::State& state) { LayOut(state, true); }
BENCHMARK(BM_LayOutWith2000Notes)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
