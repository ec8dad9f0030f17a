// The page size of a long document of 20 sections changed for all of them
// and the document laid out again, as the page setup command does it.
#include <benchmark/benchmark.h>

#include "bench/bench_document.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "formatdialogs/section_changes.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "views/window/view_context.h"

namespace {

// Times setting a new page width for all sections of a document and laying it out again. The
// benchmark builds its own document, splits it into sections, lays it out once and attaches a view
// without a window. That view's selection, stretched from the first page to the last, tells the
// change which sections to cover.
constexpr int kSections = 20;

// A change that sets only the page width.
Section WidthChange(int16_t width) {
    Section change = {};
    // Zero would be a real value, so each field to be left alone needs its unset mark; only
    // pageRect[2] then receives a number.
    for (int16_t& v : change.pageRect) v = kSectionValueUnset;
    for (int16_t& v : change.margins) v = kSectionValueUnset;
    change.pageRect[2] = width;
    change.gutter = change.headerlessPages = change.firstPageNumber = change.sectionNumber = kSectionValueUnset;
    change.orientation = kSectionOrientationUnset;
    change.flags =
        kSectionStartUnset | kSectionOwnNumberUnset | kSectionOwnFirstPageNumberUnset | kSectionOddEvenListsUnset;
    return change;
}

// Every paragraph count/kSections starts a section of its own.
void SplitIntoSections(Document* d) {
    int count = 0;
    for (Paragraph* p = d->mainFlow->firstParagraph; p; p = p->next) ++count;
    int index = 0;
    for (Paragraph* p = d->mainFlow->firstParagraph; p; p = p->next, ++index) {
        // With 1,000 paragraphs the step is 50: indexes 50 to 950 start 19 new sections, and the
        // first keeps section 0. With 1,010 the step is still 50 and index 1000 adds one more. The
        // document must have at least kSections paragraphs, or the step would be zero.
        if (index == 0 || index % (count / kSections) != 0) continue;
        const int section = CopySectionBetweenDocuments(d, d, 0);
        if (section < 0) break;
        p->section = static_cast<uint16_t>(section);
        p->flags |= kParaSectionStart;
    }
}

void BM_PageSizeOfAllSectionsChangedAndLaidOut(benchmark::State& state) {
    size_t characters = 0;
    Document* d = bench_document::BuildDocument(bench_document::kTextBytes * 5 / 4, &characters);
    SplitIntoSections(d);
    InvalidateFlowLayout(d->mainFlow, nullptr, kInvalidateNoReuse);
    FormatFlowCompletely(d->mainFlow, nullptr);
    DocumentView* view = CreateView(nullptr, d);
    AcquireViewDC(view);
    view->noWindow = 1;
    view->currentFlow = d->mainFlow;
    view->selectionKind = kSelectionText;
    int16_t width = 10200;
    for (auto _ : state) {
        // Set anew for each pass, because a different width can change the number of pages. Page
        // records count from 0, so the last is pageCount - 1.
        view->cursor.pageRecord = 0;
        view->anchor.pageRecord = d->mainFlow->pageCount - 1;
        // The first pass sets 9921, the next 10200, so each differs from the width before it.
        width = width == 10200 ? 9921 : 10200;
        const Section change = WidthChange(width);
        ApplySectionChange(view, &change, kUndoTypePageSetup);
        FormatFlowCompletely(d->mainFlow, nullptr);
    }
    state.counters["pages"] = d->mainFlow->pageCount;
    state.counters["sections"] = d->sections.count;
    // The view is released and unlinked while its document still exists.
    ReleaseViewDC(view);
    UnlinkView(view);
    FreeScreenFonts(d);
    DestroyDocument(d);
}
BENCHMARK(BM_PageSizeOfAllSectionsChangedAndLaidOut)->Unit(benchmark::kMillisecond);

}  // namespace
