// Walks over the cells and owners of tables, for the model and those below
// the tables that read every cell's text (the document statistics).
#pragma once
#include <cstdint>

struct DocObject;
struct Table;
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
// Whether a cell's text ends with a table standing in it: its last paragraph
// before the final one is a table paragraph.
bool TextEndsWithTable(const TextFlow* flow);
// The object that holds the outermost table; NULL without one.
DocObject* TableOwnerObject(Table* table);
// The object that holds the outermost table of a cell flow; NULL for other flows.
DocObject* CellFlowTableObject(TextFlow* flow);
