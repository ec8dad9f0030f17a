// Rows taller than the room left in their column: they break between the
// lines of their cells and go on at the top of the following columns and
// pages, or frames of a chain, below the table's repeated header rows. Each cell flow then has a
// block a part: the first in the row's own column down to the page's text
// bottom, and one for every column after it, from the top its first block
// records.
#pragma once
#include <cstdint>

struct Document;
struct PageRecord;
struct Table;
struct TableCell;
struct TextFlow;

// Whether the row may break over columns and pages where it stands: a row
// of a table in the main text, in one column or in columns that fill the
// page's text area, or in a frame of a chain with a frame after it, not of
// exact height and holding no table in a cell; a row that is kept
// together only when it starts its page (taller than a page, it would lose text).
bool RowMaySplit(const Document* document, const Table* table, int row, bool atColumnTop);
// The least room worth starting the row in: the deepest first two lines of
// its cells with their margins, so that no cell leaves a single line behind
// (its minimum height before its cells are laid out).
int32_t RowSplitMinimum(const Table* table, int row);
// The height of the row's line where it stands, y in a column ending at
// columnBottom: a row that may split and does not fit takes the room left
// when that holds its least part; otherwise its whole height.
int32_t RowLineHeight(const Document* document, const Table* table, int row, int32_t y, int32_t columnTop,
                      int32_t columnBottom);
// The room for the header rows above the part of the row on a page it goes
// on to (0 without header rows, for a header row itself, or when they and
// the row's least part do not fit the column height).
int32_t ContinuationHeaderSpace(const Table* table, int row, int32_t columnHeight);
// The top of the part of a row that goes on in a block of the text: the
// block's text top, below the header rows when they come again.
int32_t PartTopInBlock(const Table* table, int row, const PageRecord& block);
// The pages after its row's own that a cell's text goes on over (0 for a
// cell that does not break or has no text).
int CellContinuedParts(const TableCell& cell);
// Where the part of a row that goes on stands (1 the first after the row's
// own): the block of the text that holds it, and how far right of the row it
// stands. In columns the parts fill the columns after the row's, then those
// of the pages after; in one column each stands a page further (the gutter of
// mirrored margins moving it), in linked frames a frame further.
int RowPartPlace(const Table* table, int row, int part, int* block, int32_t* shift);
// Where the part of a row that goes on stands (its block of the text that
// holds the table, the page of that block, and how far right of the row it
// stands) and the top of its cells' blocks there and its height.
struct RowPart {
    int block;
    int32_t shift;
    int32_t top;
    int32_t height;
    int page;
};
// The part as drawn: the last part as high as the row's rest. 0 when the row
// has no such part.
int RowPartArea(const Table* table, int row, int part, RowPart* area);
// The same, and for part 0 the row itself where its line put it.
int RowOrPartArea(const Table* table, int row, int part, RowPart* area);
// The room of a part for the blocks of a cell flow of the row: from the top
// of the part's cells down to the text bottom of its block. 0 for a flow of
// no cell.
int CellPartRoom(const TextFlow* flow, int part, RowPart* room);
// The block of the text holding the table (main text or frames) in which a
// block of a cell flow stands: that of the cell's row, of the outermost row
// for a nested table's cell, or of the row's part that goes on. -1 for a flow
// of no cell.
int CellTextBlock(const TextFlow* flow, int part);
// Where a cell flow's text goes on on the pages after its row's own: its
// later blocks stand from the top down to its first block's bottom; a row
// that does not split clears it. 1 when that changed.
int SetContinuationTop(TextFlow* flow, bool splits, int32_t top);
// The row's split follows its cells: the pages its longest cell goes on to,
// the height on the last of them, and the height on its own page. 1 when
// anything of it changed.
int SettleRowSplit(Table* table, int row);
