// Table cells as text flows.
#pragma once

// The table object of a cell flow is the model's to find.
#include "document/objects/table_cells.h"

struct DocObject;
struct Document;
struct DocumentView;
struct Table;
struct TableCell;
struct TextFlow;

// The flow of a table cell, made and laid out on first use; NULL for a cell
// holding a nested table or when out of memory. With showName the cell's
// name goes to the status field.
TextFlow* GetCellFlow(Document* document, DocumentView* view, Table* table, int row, int column, int showName);
// Room for a cell's name: column letters and a row number.
constexpr int kCellNameSize = 12;
// The name of a cell: column letters (A to Z, then AA to ZZ, then AAA...) and the row from 1.
void CellName(int row, int column, char* out, int size);
// The letters of a column in cell names (A for column 0); room for kCellNameSize.
void ColumnLetters(int column, char* letters);
// The cell of the table (or of a table nested in it) whose text is the flow,
// with its row and column; NULL when none holds it.
TableCell* FindCellOfFlow(Table* table, TextFlow* flow, int* row, int* column);
