// Sorting the rows of a table by the texts of their cells.
#pragma once

struct DocObject;
struct DocumentView;
struct SortKeySettings;
struct Table;

// The largest cell count of the table's rows.
int MaxRowCells(const Table* table);
// The rows of the object's table reordered by the keys (cells by column,
// rows with fewer cells keeping their own); with header the first row keeps
// its place. The lines stay where they were and the cells' margins follow
// them. One undo step; 1, or 0 with the table as it was.
int SortTableRowsByKeys(DocumentView* view, DocObject* tableObject, const SortKeySettings& settings, int header);
// The command: the keys asked for, then sorted.
int SortTableRows(DocumentView* view, DocObject* tableObject);
