// Sorting: 10,000 paragraphs of three semicolon-separated fields by their
// second field, rewritten in a window-less view as one undo step; and a
// table of 1,000 rows of two cells sorted by its second column and its
// paragraph laid out again, each round in the other direction. The
// paragraphs are brought back by undo while the clock is stopped.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "bench/bench_document.h"
#include "bench/bench_window.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/text_position.h"
#include "editing/text/hidden_document.h"
#include "editing/text/text_positions.h"
#include "editing/undo/undo_commands.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "layout/formatter/page_breaking.h"
#include "tables/interface/paragraph_sort.h"
#include "tables/interface/sort_keys.h"
#include "tables/interface/table_row_sort.h"
#include "tables/interface/text_to_table.h"
#include "tables/model/table.h"
#include "views/cursor/selection.h"

namespace {

constexpr int kParagraphs = 10000, kTableRows = 1000;

// A window-less document whose main text holds `count` paragraphs
// "name;number;word" in random order, laid out and all selected.
DocumentView* OpenRandomParagraphs(int count) {
    bench_document::OpenProgramResources();
    ReserveEmergencyMemory(0);
    if (!LayoutDevice()) SetCurrentPrinter(nullptr);
    static const HWND main = bench_window::OpenMainWindow();
    if (!main) return nullptr;
    DocumentView* view = OpenDocumentHidden(nullptr, 0);
    if (!view) return nullptr;
    Document* document = view->document;
    TextFlow* flow = document->mainFlow;
    std::mt19937 random(7);
    Paragraph* last = flow->firstParagraph->next;
    for (int i = 0; i < count; ++i) {
        Paragraph* p = i == 0 ? flow->firstParagraph : AllocParagraph(document, 0, 1);
        if (!p) return nullptr;
        if (i != 0) {
            p->previous = last->previous;
            p->next = last;
            last->previous->next = p;
            last->previous = p;
        }
        const std::string text = "name" + std::to_string(random() % 100000) + ";" + std::to_string(random() % 1000) +
                                 ";word" + std::to_string(i);
        SetParagraphTextLength(p, static_cast<uint16_t>(text.size()));
        text.copy(p->text, text.size());
    }
    InvalidateFlowLayout(flow, nullptr, kInvalidateNoReuse);
    FormatFlowCompletely(flow, nullptr);
    TextPosition anchor{}, cursor{};
    anchor.paragraph = flow->firstParagraph;
    cursor.paragraph = last->previous;
    cursor.ordinal = cursor.paragraph->ordinal;
    cursor.offset = cursor.paragraph->length;
    ResolvePositionLine(&anchor);
    ResolvePositionLine(&cursor);
    SetSelection(flow, view, &cursor, &anchor);
    return view;
}

// The object of the first table paragraph of the main text.
DocObject* TableObjectOf(Document* document) {
    for (Paragraph* p = document->mainFlow->firstParagraph; p; p = p->next)
        if (p->flags & kParaTable) return ReadObjectAnchor(document, p->text, p->length);
    return nullptr;
}

// Whether the second cells of the table's rows follow each other in the direction.
bool InKeyOrder(DocObject* object, int32_t direction) {
    const Table* table = object ? static_cast<TableObject*>(object)->table : nullptr;
    if (!table) return false;
    std::string before;
    for (int32_t r = 0; r < table->rowCount; ++r) {
        const TableCell& cell = table->rows[r].firstCell[1];
        const Paragraph* p = cell.flow ? cell.flow->firstParagraph : nullptr;
        const std::string text = p ? std::string(p->text, p->length) : std::string();
        if (r > 0 && StrCmpNoCase(before.c_str(), text.c_str()) * direction > 0) return false;
        before = text;
    }
    return true;
}

SortKeySettings ByColumn(int32_t column) {
    SortKeySettings settings;
    ResetSortKeys(&settings);
    settings.keys[0].column = column;
    return settings;
}

void BM_SortTenThousandParagraphs(benchmark::State& state) {
    DocumentView* view = OpenRandomParagraphs(kParagraphs);
    if (!view) {
        state.SkipWithError("no document");
        return;
    }
    const SortKeySettings settings = ByColumn(1);
    for (auto _ : state) {
        if (!SortParagraphsByKeys(view, ";", settings, 0)) {
            state.SkipWithError("not sorted");
            break;
        }
        state.PauseTiming();
        UndoRedoCommand(view, 1);
        SelectWholeParagraphs(view);
        state.ResumeTiming();
    }
    CloseDocumentHidden(view);
}
BENCHMARK(BM_SortTenThousandParagraphs)->Unit(benchmark::kMillisecond);

void BM_SortThousandTableRows(benchmark::State& state) {
    DocumentView* view = OpenRandomParagraphs(kTableRows);
    if (!view || !TextToTable(view, ";", 0, kTableRows, 2)) {
        state.SkipWithError("no table");
        return;
    }
    FormatFlowCompletely(view->document->mainFlow, nullptr);
    SortKeySettings settings = ByColumn(1);
    for (auto _ : state) {
        state.PauseTiming();
        // Each round turns the order round, so that every sort moves the rows.
        settings.keys[0].direction = -settings.keys[0].direction;
        DocObject* object = TableObjectOf(view->document);
        state.ResumeTiming();
        if (!object || !SortTableRowsByKeys(view, object, settings, 0)) {
            state.SkipWithError(object ? "not sorted" : "no table object");
            break;
        }
        FormatFlowCompletely(view->document->mainFlow, nullptr);
    }
    if (!InKeyOrder(TableObjectOf(view->document), settings.keys[0].direction))
        state.SkipWithError("the rows are not in order");
    CloseDocumentHidden(view);
}
BENCHMARK(BM_SortThousandTableRows)->Unit(benchmark::kMillisecond);

}  // namespace
