// Making, freeing and searching tables. The records, and the walks over
// them that the model needs, belong to the model.
#pragma once
#include <cstdint>

#include "document/objects/table_cells.h"
#include "document/objects/table_records.h"

struct Document;
struct Paragraph;
struct TextFlow;

// A table keeps within these; the commands that add rows or cells refuse
// beyond them, and a table read from a file goes on as another table.
constexpr int32_t kMaxTableRows = 1000;
constexpr int32_t kMaxTableCells = 2700;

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
// The outermost table around a nested one, with the row and column of the
// outermost cell that holds it; a table that is not nested is its own answer
// (row and column unwritten). NULL when the chain of parents is broken.
Table* OutermostTable(Table* table, int* row, int* column);
