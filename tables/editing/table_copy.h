// Copies of tables, within a document or into another one.
#pragma once
#include <cstdint>

struct Document;
struct Table;
struct TableObject;

// A copy of the table in the target: rows, cells, the cells' text flows and
// nested tables, owned as given; in another document the cells' border
// records are interned there. NULL (nothing kept) on failure; running out of
// memory on the way is reported.
Table* CopyTable(Document* source, const Table* table, Document* target, int32_t ownerKind, void* owner, int flags);
// A rectangle of cells: rows and columns, first to last, in order.
struct CellBlock {
    int32_t firstRow, firstColumn;
    int32_t lastRow, lastColumn;
};
// The number of the block's cells in a row of the table (rows may be short).
int32_t CellsOfBlockInRow(const Table* table, const CellBlock& block, int32_t row);
// A table of the block's cells with their contents, each row's cells
// starting at its left edge, owned as given; NULL when the block holds no
// cell or on failure.
Table* CopyCellBlock(Document* source, const Table* table, const CellBlock& block, Document* target, int32_t ownerKind,
                     void* owner);
// The block's rows and cells as a table of their own, the cells naming the
// same contents as the table's (whoever keeps the block takes them over).
// NULL when the block holds no cell or out of memory.
Table* ShallowCellBlock(Document* target, const Table* table, const CellBlock& block, int32_t ownerKind, void* owner);
// An unplaced copy of a table object (page -1, in no chain, no handle).
TableObject* CopyTableObject(Document* target, Document* source, const TableObject* object, int flags);
