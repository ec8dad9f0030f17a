// The table records. A table is an object anchored in a paragraph of its
// flow (one anchor per row); its cells lie row after row in one array, each
// cell with a text flow of its own or a nested table.
#pragma once
#include <cstdint>

#include "document/objects/doc_object.h"

struct TextFlow;
struct Table;

// Deep enough for any table a document can hold; a damaged owner chain stops here.
constexpr int kMaxTableNesting = 64;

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

// The kind part of a table object.
struct TableObject : DocObject {
    Table* table;
    int16_t margins[4];  // inner margins: left, top, right, bottom
};
