// Placing the rows and cells of a table: every row gets its page, x offset
// and top, every cell its x, and every cell flow the rectangle its text is
// laid out in, all in the coordinates of the block that holds the table's
// anchors; the cells' laid-out text feeds back into their rows' heights.
#pragma once
#include <cstdint>

struct DocObject;
struct Document;
struct DocumentView;
struct Table;
struct TableCell;
struct TextFlow;

// TableCell::flags handled by the layout (kCellFitsText: table.h).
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
// Places the cells of the row from its x offset, their widths scaled from
// oldWidth to newWidth (cells that fit their text keep theirs; from a cell
// with kCellFromRightEnd on they end at the row's right end), and lays out
// their flows (heightLimit below the row's top) and nested tables. The width
// the row uses, -1 when a nested table failed.
int32_t LayoutRowCells(Document* document, DocumentView* view, Table* table, int row, int page, int32_t heightLimit,
                       int32_t oldWidth, int32_t newWidth);
// Writes the cell flow's first block; a changed width lays its text out again. 1.
int SetCellFlowFrame(DocumentView* view, TextFlow* flow, int32_t x, int32_t y, int32_t width, int32_t heightLimit,
                     int32_t textWidth, int page);
// The text width of a cell whose width fits its text: with the row's free width.
int32_t FitCellTextWidth(const Table* table, int row, int cell);
// Lays out what holds the table again, from the outermost table's object:
// on a page it is fitted to its table and drawn again; in the text its
// paragraph is laid out again. 1, 0 when a parent does not hold its nested
// table or the layout failed.
int RelayoutTableOwner(Document* document, Table* table, int row);
// At the end of a cell's text: its first baseline lines up with its row's,
// its height follows its text, its row's its tallest cell's, a cell that
// fits its text takes the width of its widest line, and a changed row lays
// out what holds the table again; 1, 0 when the flow is no cell of the table.
int CellFlowFormatted(TextFlow* flow, DocumentView* view, Table* table);
// Lines up the first baselines of the row's cells that carry
// kCellAlignBaseline and hold laid-out text: each moves down (its top inner
// distance, its height and its lines) so that its first line's ascent below
// its top margin is the greatest such ascent of the row. The shift given to
// the cell of the column (0 when it did not move).
int32_t AlignRowBaselines(Table* table, int row, int column);
// A cell that fits its text becomes as wide as its margins and its widest
// line; a change lays out what holds the table again. 1, 0 when that failed.
int FitCellWidthToText(TextFlow* flow, Table* table, TableCell* cell, int row);
// The size of a row anchor's line: the table object's width (at least the
// table's) and the row's height. 0 without the row, else 1.
int TableRowLineSize(const DocObject* tableObject, int row, int32_t* width, int32_t* height);
