// Interim service: the text flows of table cells (none yet), until the tables are built.
// Table cells as text flows.
#pragma once

struct DocObject;
struct Document;
struct DocumentView;
struct TextFlow;

// The object that holds the outermost table of a cell flow; NULL for other flows.
DocObject* CellFlowTableObject(TextFlow* flow);
// The flow of a table cell, made on first use; NULL when there is none.
TextFlow* GetCellFlow(Document* document, DocumentView* view, DocObject* table, int row, int column, int showName);
