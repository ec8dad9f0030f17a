// Interim service: the table records that RTF reads into and writes from, until tables are built.
// A table is an object anchored in a paragraph of its flow (one anchor per
// row); its cells are laid out in rows, each cell with a text flow of its own
// or a nested table.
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

// `TableCell::flags`: the cell's width is its margins alone.
constexpr uint16_t kCellMarginsOnly = 0x0010;
// `TableRow::flags`
constexpr uint16_t kRowKeepWithNext = 0x0001;
constexpr uint16_t kRowNoBreak = 0x0002;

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
    TableCell* firstCell;
    int16_t position[2];  // top of the row (both words)
    int16_t pageColumn;
    int16_t xOffset;
    int16_t height;  // the tallest cell's
    int16_t partNumber;
    uint16_t flags;  // kRowKeepWithNext, kRowNoBreak
};

struct Table {
    int32_t rowCount;
    TableRow* rows;
    int32_t cellCount;
    TableCell* cells;
    int32_t left;
    int32_t width;
    int32_t ownerKind;
    void* owner;
};

// The kind part of a table object.
struct TableObject : DocObject {
    Table* table;
    int16_t margins[4];  // inner margins: left, top, right, bottom
};

// A table of rows x cells from the document heap, the rows sharing the cells
// evenly in order; NULL when out of memory.
Table* CreateTable(Document* document, int rows, int cells);
// Cell margins when none are given.
constexpr int16_t kDefaultCellMargin = 60;
// An empty cell (no content, borders record 0, x 0) of the size, with the
// four margins (left, top, right, bottom) or kDefaultCellMargin each.
void InitTableCell(TableCell* cell, int16_t width, int16_t height, const int16_t* margins);
// Frees the table with the contents of its cells (flows and nested tables).
void FreeTable(Table* table);
// Rewrites the paragraph's text as one anchor of the object per row; 0 on failure.
int FillTableRowAnchors(Paragraph* paragraph, DocObject* tableObject, int rowCount);
// The row's height becomes its tallest cell's.
void UpdateRowHeight(Document* document, Table* table, int row);
// The object's size follows its table: a table on a page is laid out inside
// the object's margins on the page, and the object takes the table's height
// and widest row; an object in the text takes its rows' heights. 1, 0 when
// the layout failed.
int FitTableObject(Document* document, DocObject* tableObject, int page);
// Recomputes every row's first-cell pointer from the cell counts before it.
void LinkTableRows(Table* table);
