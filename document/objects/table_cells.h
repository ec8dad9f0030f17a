// A walk over the cells of a table, for those below the tables that read
// every cell's text (the document statistics).
#pragma once
#include <cstdint>

struct DocObject;
struct TextFlow;

// The table of a table object (a Table), NULL for other objects.
void* TableOfObject(DocObject* object);
int32_t TableRowCount(const void* table);
// Visits the cells of rows first..last, columns first..last (clamped to each
// row): a text cell with its flow (NULL while it has none), a nested table
// with that table. Stops with 0 when a visit answers 0.
typedef int (*TableCellVisit)(TextFlow* flow, void* nested, void* user);
int ForEachTableCell(void* table, int32_t firstRow, int32_t lastRow, int32_t firstColumn, int32_t lastColumn,
                     TableCellVisit visit, void* user);
