// Selected paragraphs made into a table in the text: each paragraph a row
// cut into cells at a separator, or each paragraph one cell.
#pragma once
#include <cstdint>

struct DocumentView;
struct Table;
struct TextFlow;
struct TextPosition;

// The remembered choices of the conversion, for as long as the program runs.
struct TextToTableSettings {
    char separator[11];  // empty: every paragraph is a cell
    int32_t quotes;      // text between double quotes is not cut
};
TextToTableSettings* TheTextToTableSettings();

// The text start..end of the source flow goes into the cell flow's start,
// keeping its formats and codes; with quotes its double quotes are left
// out. 1, or 0 with the cell as it was.
int MoveTextIntoCell(TextFlow* cellFlow, TextFlow* sourceFlow, const TextPosition& start, const TextPosition& end,
                     int quotes);
// The cells of the table filled from the source view's selection, row by
// row: at the separator, or a paragraph a cell for the empty one.
void FillCellsFromText(DocumentView* tableView, Table* table, const DocumentView* sourceView, const char* separator,
                       int quotes, int32_t rows, int32_t columns);
// The selection becomes a table of rows x columns, built aside and put in
// as one undo step. 1, or 0 with the text as it was.
int TextToTable(DocumentView* view, const char* separator, int quotes, int32_t rows, int32_t columns);
// The command: asks for the separator and the size, then converts. 1 when
// the table replaced the selection.
int ConvertTextToTable(DocumentView* view);
