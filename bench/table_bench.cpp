// Tables: a table of 1000 rows of five cells, a paragraph in every cell, read
// from RTF and laid out whole; an edit in one of its cells laid out again by
// the idle steps, which break only that cell's text again; and in a view
// window on the headless device, the cell cursor moved and a block of cells
// extended by key, each drawn again, and a column border dragged over all
// the rows, its feedback line moved.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "bench/bench_document.h"
#include "bench/bench_window.h"
#include "commandbars/keys/key_table.h"
#include "document/formats/borders.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/text_position.h"
#include "editing/undo/undo_commands.h"
#include "interchange/rtf_reader/rtf_reader.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/window_utils.h"
#include "shell/app_record.h"
#include "tables/interface/cell_block_selection.h"
#include "tables/interface/cell_blocks.h"
#include "tables/interface/cell_formats.h"
#include "tables/interface/column_drag.h"
#include "tables/interface/row_column_insertion.h"
#include "tables/interface/table_cursor.h"
#include "tables/model/table.h"
#include "views/window/document_frame.h"
#include "views/window/view_context.h"
#include "wince/windows.h"

namespace {

constexpr int kRows = 1000, kColumns = 5;

std::string BuildTable() {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\paperw12240\\paperh15840\n";
    rtf += "\\pard Before the table\\par\n";
    for (int row = 0; row < kRows; ++row) {
        rtf += "\\trowd\\trgaph108\\cellx1800\\cellx3600\\cellx5400\\cellx7200\\cellx9000\n";
        for (int cell = 0; cell < kColumns; ++cell)
            rtf += "\\pard\\intbl Row " + std::to_string(row + 1) + " cell " + std::to_string(cell + 1) + "\\cell\n";
        rtf += "\\row\n";
    }
    return rtf + "\\pard After the table\\par}";
}

struct Setup {
    Setup() {
        bench_document::OpenProgramResources();
        LoadBuiltinPalette();
        ReserveEmergencyMemory(0);
        if (!LayoutDevice()) SetCurrentPrinter(nullptr);
        const std::string rtf = BuildTable();
        path = "/tmp/qwk-table-bench-" + std::to_string(getpid()) + ".rtf";
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(rtf.data(), 1, rtf.size(), f);
            std::fclose(f);
        }
        for (char c : path) device += c == '/' ? '\\' : c;
    }
    ~Setup() { std::remove(path.c_str()); }
    std::string path, device;
};

Setup& TheSetup() {
    static Setup setup;
    return setup;
}

// The document read as the program opens it: measured while read, then laid out whole.
Document* ReadTable() {
    Document* document = CreateDocument(nullptr, 0);
    document->fontContext = LayoutDevice();
    FileStream* stream = OpenStream(TheSetup().device.c_str(), "rb");
    const int read = ReadRtfDocument(document, stream, 0);
    FileClose(stream);
    if (read != 1 || !FormatFlowCompletely(document->mainFlow, nullptr)) {
        DestroyDocument(document);
        return nullptr;
    }
    return document;
}

void BM_ReadTableAndLayOut(benchmark::State& state) {
    TheSetup();
    for (auto _ : state) {
        Document* document = ReadTable();
        if (!document) {
            state.SkipWithError("the table was not read");
            break;
        }
        state.PauseTiming();
        DestroyDocument(document);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadTableAndLayOut)->Unit(benchmark::kMillisecond);

// The first table paragraph's table.
Table* FirstTable(Document* document) {
    for (Paragraph* p = document->mainFlow->firstParagraph; p; p = p->next) {
        if (!(p->flags & kParaTable)) continue;
        DocObject* object = ReadObjectAnchor(document, p->text, p->length);
        if (object && object->kind == kObjectTable) return static_cast<TableObject*>(object)->table;
    }
    return nullptr;
}

// A letter typed at the end of a cell's text in the middle of the table,
// then the idle steps until nothing is queued; the letter is taken out
// again outside the measurement.
void BM_EditOneCellIdleRelayout(benchmark::State& state) {
    TheSetup();
    Document* document = ReadTable();
    Table* table = document ? FirstTable(document) : nullptr;
    if (!table) {
        state.SkipWithError("the table was not read");
        if (document) DestroyDocument(document);
        return;
    }
    TextFlow* flow = table->rows[table->rowCount / 2].firstCell[2].flow;
    Paragraph* paragraph = flow ? flow->firstParagraph : nullptr;
    if (!paragraph) {
        state.SkipWithError("the cell has no text");
        DestroyDocument(document);
        return;
    }
    const uint16_t length = paragraph->length;
    for (auto _ : state) {
        state.PauseTiming();
        SetParagraphTextLength(paragraph, static_cast<uint16_t>(length + 1));
        paragraph->text[length] = 'x';
        paragraph->text[length + 1] = 0;
        TextPosition at{};
        at.paragraph = paragraph;
        at.ordinal = paragraph->ordinal;
        at.offset = length;
        state.ResumeTiming();
        InvalidateFlowLayout(flow, &at, 0);
        const bool stale = flow->formatState > kFlowLaidOutState;
        if (!FormatQueuedFlows(document, nullptr)) state.SkipWithError("not laid out");
        state.PauseTiming();
        if (!stale || flow->formatState > kFlowLaidOutState) state.SkipWithError("the cell was not laid out again");
        SetParagraphTextLength(paragraph, length);
        paragraph->text[length] = 0;
        InvalidateFlowLayout(flow, &at, 0);
        FormatQueuedFlows(document, nullptr);
        state.ResumeTiming();
    }
    DestroyDocument(document);
}
BENCHMARK(BM_EditOneCellIdleRelayout)->Unit(benchmark::kMicrosecond);

// The table document in a document frame filling the screen, the cursor in
// the first cell of the table's tenth row.
struct TableView {
    Document* document = nullptr;
    DocumentView* view = nullptr;
    HWND viewWindow = nullptr;
};

TableView* OpenTableView() {
    static TableView shown = [] {
        TableView t;
        HWND main = bench_window::OpenMainWindow();
        const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
        t.document = ReadTable();
        if (!t.document) return t;
        HWND frame =
            CreateAppWindow(kDocumentFrameClass, "Document Frame", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0,
                            0, width, height, main, nullptr, nullptr, t.document);
        t.viewWindow = reinterpret_cast<HWND>(GetWindowLongPtrW(frame, kFrameViewWindow));
        t.view = ViewOfWindow(t.viewWindow);
        SendMessageW(t.viewWindow, WM_SIZE, 0, 0);
        SetFocus(t.viewWindow);
        Table* table = FirstTable(t.document);
        DocObject* object = table ? TableOwnerObject(table) : nullptr;
        if (!object || !EnterTableAtRow(t.view, object, 10, kCellRight)) {
            t.view = nullptr;
            return t;
        }
        t.view->currentObject = object;
        UpdateWindow(t.viewWindow);
        return t;
    }();
    return shown.view ? &shown : nullptr;
}

void Key(const TableView& t, ModifiedKey key) {
    SendMessageW(t.viewWindow, kSecondKeyMessage, 0, static_cast<LPARAM>(static_cast<uint32_t>(key) << 16));
}

// Tab and Shift+Tab in turn: the cursor goes to the next cell and back, each
// time drawn again.
void BM_CellCursorMoveByKey(benchmark::State& state) {
    TheSetup();
    TableView* t = OpenTableView();
    if (!t) {
        state.SkipWithError("no view in the table");
        return;
    }
    bool forward = true;
    for (auto _ : state) {
        const int32_t column = t->view->cellColumn;
        Key(*t, forward ? VK_TAB : (VK_TAB | kKeyShift));
        UpdateWindow(t->viewWindow);
        if (t->view->cellColumn == column) state.SkipWithError("the cursor did not move");
        forward = !forward;
    }
}
BENCHMARK(BM_CellCursorMoveByKey)->Unit(benchmark::kMicrosecond);

// Shift+Right and Shift+Left in turn on a block of cells: its end moves
// there and back, the block drawn again each time.
void BM_CellBlockExtensionByKey(benchmark::State& state) {
    TheSetup();
    TableView* t = OpenTableView();
    if (!t) {
        state.SkipWithError("no view in the table");
        return;
    }
    // The cell cursor benchmark leaves the cursor wherever its last key took it.
    EnterTableAtRow(t->view, t->view->currentObject, 10, kCellRight);
    Key(*t, VK_HOME);
    Key(*t, VK_LEFT | kKeyShift);  // a block of the cursor cell
    UpdateWindow(t->viewWindow);
    bool right = true;
    for (auto _ : state) {
        const int32_t end = t->view->cellEndColumn;
        Key(*t, (right ? VK_RIGHT : VK_LEFT) | kKeyShift);
        UpdateWindow(t->viewWindow);
        if (t->view->cellEndColumn == end) state.SkipWithError("the block did not grow or shrink");
        right = !right;
    }
    Key(*t, VK_UP);
}
BENCHMARK(BM_CellBlockExtensionByKey)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A column selected (the cursor's, all 1000 rows) and a cell format applied
// to it, as the cell format command does once confirmed: the summary, one
// undo step, the cells' margins, the table laid out again. The left
// distance goes between two values.
void BM_SelectColumnAndApplyCellFormat(benchmark::State& state) {
    TheSetup();
    TableView* t = OpenTableView();
    if (!t) {
        state.SkipWithError("no view in the table");
        return;
    }
    auto* table = static_cast<Table*>(t->view->currentTable);
    int16_t distance = 100;
    for (auto _ : state) {
        if (!SelectColumns(t->view)) {
            state.SkipWithError("no column selected");
            break;
        }
        TableCell summary{};
        int first = 1;
        int32_t maxWidth = 32767;
        BuildCellFormatSummary(t->document, table, &summary, 0, t->view->cellColumn, table->rowCount - 1,
                               t->view->cellColumn, &maxWidth, &first);
        summary.margins[0] = distance;
        CellBorders untouched{};
        untouched.free = 1;
        if (!ApplySelectedCellFormat(t->view, &summary, &untouched)) {
            state.SkipWithError("not applied");
            break;
        }
        UpdateWindow(t->viewWindow);
        distance = distance == 100 ? 120 : 100;
        state.PauseTiming();
        ClearDocumentUndo(t->document);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectColumnAndApplyCellFormat)->Unit(benchmark::kMillisecond);

// A row inserted above row 500 by the table command with that row selected
// (no dialog), which takes the table to 1000 rows, laid out again and
// drawn; the row is deleted again untimed.
void BM_InsertRowInTheMiddle(benchmark::State& state) {
    TheSetup();
    TableView* t = OpenTableView();
    if (!t) {
        state.SkipWithError("no view in the table");
        return;
    }
    auto* table = static_cast<Table*>(t->view->currentTable);
    // The table holds as many rows as a table may: one goes first, so that
    // each insertion takes it back to 1000.
    SelectRows(t->view, table->rowCount - 1, table->rowCount - 1);
    CopyOrCutCellBlock(t->document, t->view, 2);
    ClearDocumentUndo(t->document);
    const int32_t rows = table->rowCount;
    for (auto _ : state) {
        SelectRows(t->view, 500, 500);
        if (!InsertRowsCommand(t->view, 0)) {
            state.SkipWithError("no row inserted");
            break;
        }
        UpdateWindow(t->viewWindow);
        state.PauseTiming();
        SelectRows(t->view, 500, 500);
        CopyOrCutCellBlock(t->document, t->view, 2);
        ClearDocumentUndo(t->document);
        state.ResumeTiming();
        if (table->rowCount != rows) {
            state.SkipWithError("the table did not come back to its rows");
            break;
        }
    }
}
BENCHMARK(BM_InsertRowInTheMiddle)->Unit(benchmark::kMillisecond);

// One feedback step of a column-border drag: the line over the run of all
// 1000 rows erased and drawn again 10 pixels away.
void BM_ColumnDragFeedbackStep(benchmark::State& state) {
    TheSetup();
    TableView* t = OpenTableView();
    if (!t) {
        state.SkipWithError("no view in the table");
        return;
    }
    auto* table = static_cast<Table*>(t->view->currentTable);
    const TableRow& row = table->rows[t->view->cellRow];
    const TableCell& cell = row.firstCell[0];
    DrawingContext* context = AcquireViewDC(t->view);
    SetFrameTransform(t->document->mainFlow, t->view, row.pageColumn & kLinePageIndexMask, context);
    const int32_t x = LogicalToDeviceX(context, cell.x + cell.width - 20);
    const int32_t y = LogicalToDeviceY(context, row.position[0] + 50);
    ReleaseViewDC(t->view);
    if (!StartColumnDrag(t->document, t->view, t->view->currentObject, x, y) ||
        TheColumnDrag().lastRow - TheColumnDrag().firstRow + 1 != table->rowCount) {
        state.SkipWithError("the border was not grabbed over every row");
        return;
    }
    int step = 0;
    for (auto _ : state) TrackColumnDrag(t->document, t->view, t->view->currentObject, x - 10 * (++step & 1), y, 0);
    TrackColumnDrag(t->document, t->view, t->view->currentObject, x, y, 1);
    TheColumnDrag().active = 0;
}
BENCHMARK(BM_ColumnDragFeedbackStep)->Unit(benchmark::kMillisecond);

}  // namespace
