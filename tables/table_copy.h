// Interim service: copying tables with their cells' text, until the tables are built.
// Copies of tables, within a document or into another one.
#pragma once
#include <cstdint>

struct Document;
struct Table;
struct TableObject;

// A copy of the table in the target: rows, cells, the cells' text flows and
// nested tables, owned as given; NULL (nothing kept) on failure.
Table* CopyTable(Document* source, const Table* table, Document* target, int32_t ownerKind, void* owner, int flags);
// An unplaced copy of a table object (page -1, in no chain, no handle).
TableObject* CopyTableObject(Document* target, Document* source, const TableObject* object, int flags);
