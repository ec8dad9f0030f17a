// Interim service: table cells as text flows (lookup, layout end), until the tables are built.
// Table cells as text flows.
#pragma once

struct DocObject;
struct Document;
struct DocumentView;
struct Table;
struct TableCell;
struct TextFlow;

// The object that holds the outermost table of a cell flow; NULL for other flows.
DocObject* CellFlowTableObject(TextFlow* flow);
// The flow of a table cell, made on first use; NULL when there is none.
TextFlow* GetCellFlow(Document* document, DocumentView* view, DocObject* table, int row, int column, int showName);
// The cell of the table (or of a table nested in it) whose text is the flow,
// with its row and column; NULL when none holds it.
TableCell* FindCellOfFlow(Table* table, TextFlow* flow, int* row, int* column);
// At the end of a cell's text: the cell's height follows its text, the row's
// its tallest cell's, and a changed row lays the table's paragraph out again;
// 1, 0 when the flow is no cell of its table.
int FinishCellFlowLayout(TextFlow* flow, DocumentView* view, TableCell* cell);
