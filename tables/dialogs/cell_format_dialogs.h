// The cell format and row format dialogs: they show a summary of the
// selected cells or rows (mixed fields empty or in the third check state)
// and write back what the user set.
#pragma once
#include <cstdint>

struct CellBorders;
struct Document;
struct DocumentView;
struct TableCell;
struct TableRow;

// Width, distances between text and lines and the options of the summary,
// the width at most maxWidth; the Borders and Shading buttons edit a copy of
// the cells' borders (read once, on the first press), which goes to *change
// when confirmed: still marked in its free word when the user left the
// borders alone. 1 when confirmed.
int RunCellFormatDialog(Document* document, DocumentView* view, TableCell* summary, CellBorders* change,
                        int32_t maxWidth);
// Cell count (1 to maxCells), minimum height and the row options, the
// options only for a table in the text. 1 when confirmed.
int RunRowFormatDialog(DocumentView* view, TableRow* summary, int32_t maxCells, int inlineTable);
