// The table records. A table is an object anchored in a paragraph of its
// flow (one anchor per row); its cells lie row after row in one array, each
// cell with a text flow of its own or a nested table.
#pragma once
#include <cstdint>

#include "document/objects/doc_object.h"

struct Document;
struct Paragraph;
struct TextFlow;
struct Table;

// `TableCell::flags`: the kind in the low four bits.
constexpr uint16_t kCellKindMask = 0x000F;
constexpr uint16_t kCellEmpty = 0;
constexpr uint16_t kCellText = 1;
constexpr uint16_t kCellNestedTable = 2;
constexpr uint16_t kCellRead = 0x8040;  // what a read cell starts with

// `TableCell::flags`: the cell is as wide as its margins and its widest line.
constexpr uint16_t kCellFitsText = 0x0010;
// `TableRow::flags`
constexpr uint16_t kRowKeepWithNext = 0x0001;
constexpr uint16_t kRowNoBreak = 0x0002;
// The row is exactly its minimum height: its cells are cut there.
constexpr uint16_t kRowExactHeight = 0x0004;
// The rows from the first that carry this come again at the top of each page
// or column the table goes on to, drawn only: the cursor never enters them there.
constexpr uint16_t kRowHeader = 0x0008;
// Set by the layout, never kept in a file: this row's line holds room for the
// header rows above it.
constexpr uint16_t kRowRepeatsHeader = 0x0100;

// Owner kinds of a table.
constexpr int32_t kTableOwnedByObject = 1;
constexpr int32_t kTableOwnedByCell = 2;       // nested in a cell of the owner table
constexpr int32_t kTableOwnedByClipboard = 3;  // a block of cells on the program's clipboard

struct TableCell {
    TextFlow* flow;   // kind 1: the cell's text
    Table* nested;    // kind 2: the table inside the cell
    int16_t borders;  // CellBorders index
    int16_t x;        // from the row's left edge, 1/1200 inch
    int16_t width;
    int16_t height;
    int16_t margins[4];  // inner margins left, top, right, bottom
    uint16_t flags;
    int16_t paraFormat;       // the cell's ParaFormat index
    int16_t nestedOffset[2];  // x and y of a nested table
};

struct TableRow {
    int16_t cellCount;
    int16_t minHeight;
    // Set by the layout: a row taller than the room left on its page goes on
    // over this many pages after it; its height is then the height on its own
    // page (down to the page's text bottom) and continuedHeight the height on
    // the last, below the repeated header rows.
    int16_t continuedParts;
    int16_t continuedHeight;
    TableCell* firstCell;
    int16_t position[2];  // top of the row (both words)
    int16_t pageColumn;
    int16_t xOffset;
    int16_t height;  // the tallest cell's
    int16_t partNumber;
    uint16_t flags;  // kRowKeepWithNext, kRowNoBreak, kRowExactHeight, kRowHeader, kRowRepeatsHeader
};

struct Table {
    int32_t rowCount;
    int32_t cellCount;  // all rows' cells together
    int32_t left;       // written by the layout
    int32_t width;      // the width cell widths are scaled against
    TableRow* rows;
    TableCell* cells;  // row 0's cells first, then row 1's, ...
    int32_t ownerKind;
    void* owner;
};

// A table keeps within these; the commands that add rows or cells refuse
// beyond them, and a table read from a file goes on as another table.
constexpr int32_t kMaxTableRows = 1000;
constexpr int32_t kMaxTableCells = 2700;

// The kind part of a table object.
struct TableObject : DocObject {
    Table* table;
    int16_t margins[4];  // inner margins: left, top, right, bottom
};

// A table of rows x cells from the document heap, the rows sharing the cells
// evenly in order; NULL when out of memory or beyond the limits above.
Table* CreateTable(Document* document, int rows, int cells);
// The arrays of a table grow and shrink as one block each, whatever their
// size within the limits; NULL (reported, the array as it was) when out of memory.
TableRow* ResizeTableRows(TableRow* rows, int32_t count);
TableCell* ResizeTableCells(TableCell* cells, int32_t count);
// Cell margins when none are given.
constexpr int16_t kDefaultCellMargin = 60;
// An empty cell (no content, borders record 0, x 0) of the size, with the
// four margins (left, top, right, bottom) or kDefaultCellMargin each.
void InitTableCell(TableCell* cell, int16_t width, int16_t height, const int16_t* margins);
// Frees the table with the contents of its cells (flows and nested tables).
void FreeTable(Table* table);
// Frees what the cell holds (its flow or nested table) and leaves it empty.
void FreeCellContent(TableCell* cell);
// Frees the table of a table object, if it has one.
void FreeObjectTable(TableObject* object);
// The row's height becomes its tallest cell's (at least its minimum); a
// nested table's change goes on into its parent cell and row, up to the
// outermost table. 1, 0 when a parent does not hold its nested table.
int UpdateRowHeight(Document* document, Table* table, int row);
// The object's size follows its table: a table on a page is laid out inside
// the object's margins on the page, and the object takes the table's height
// and widest row; an object in the text takes its rows' heights. 1, 0 when
// the layout failed.
int FitTableObject(Document* document, DocObject* tableObject, int page);
// Recomputes every row's first-cell pointer from the cell counts before it.
void RelinkRowCells(Table* table);
// The cell of this table (not of one nested in it) holding the flow or
// nested table, with its row and column; NULL, row and column unwritten, when none does.
TableCell* FindCellOfContent(Table* table, const void* content, int* row, int* column);
// The object that holds the outermost table; NULL without one.
DocObject* TableOwnerObject(Table* table);
// The outermost table around a nested one, with the row and column of the
// outermost cell that holds it; a table that is not nested is its own answer
// (row and column unwritten). NULL when the chain of parents is broken.
Table* OutermostTable(Table* table, int* row, int* column);
