// Interim service: placing the rows and cells of a table on their pages, until the tables are built.
// Every row gets its page, x offset and top, every cell its x, and every
// cell flow the rectangle its text is laid out in; all in the coordinates of
// the block that holds the table's anchors.
#pragma once
#include <cstdint>

struct DocObject;
struct Document;
struct DocumentView;
struct Table;
struct TableCell;
struct TextFlow;

// TableCell::flags handled by the layout.
constexpr uint16_t kCellFitsText = 0x0010;
constexpr uint16_t kCellFromRightEnd = 0x0020;
constexpr uint16_t kCellResized = 0x8000;
// The cell's first baseline lines up with the other such cells of its row.
constexpr uint16_t kCellAlignBaseline = 0x0040;

constexpr int32_t kTableLayoutFailed = static_cast<int32_t>(0x80000000u);

// Lays out count rows from first (cut to those that exist) on the page (of
// the main text) from (x, y) with the width; with keepPositions a row whose
// x offset or page differs from the row before starts a new stack at its own
// top. The laid-out height in the upper 16 bits, the widest row's width in
// the lower 16; kTableLayoutFailed on failure.
int32_t LayoutTableRows(Document* document, Table* table, int first, int count, int page, int32_t x, int32_t y,
                        int32_t width, int keepPositions);
// Writes the cell flow's first block; a changed width lays its text out again. 1.
int SetCellFlowFrame(DocumentView* view, TextFlow* flow, int32_t x, int32_t y, int32_t width, int32_t heightLimit,
                     int32_t textWidth, int page);
// The text width of a cell whose width fits its text: with the row's free width.
int32_t FitCellTextWidth(const Table* table, int row, int cell);
// The table object laid out again after its rows changed: on a page it is
// fitted to its table and drawn again; in the text its paragraph is laid
// out again. 1, 0 when the layout failed.
int RelayoutTableObject(Document* document, DocObject* tableObject);
// At the end of a cell's text: the cell's height follows its text, the row's
// its tallest cell's, and a changed row lays the table's paragraph out again;
// 1, 0 when the flow is no cell of its table.
int FinishCellFlowLayout(TextFlow* flow, DocumentView* view, TableCell* cell);
// Lines up the first baselines of the row's cells that carry
// kCellAlignBaseline and hold laid-out text: each moves down (its top inner
// distance, its height and its lines) so that its first line's ascent below
// its top margin is the greatest such ascent of the row. The shift given to
// the cell of the column (0 when it did not move).
int32_t AlignRowBaselines(Table* table, int row, int column);
