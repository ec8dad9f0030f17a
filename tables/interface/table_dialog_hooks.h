// The dialogs the table commands run belong to the layer above, which
// registers them at start-up. Unregistered, every dialog counts as cancelled
// and its command leaves the document as it was.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct CellBorders;
struct Document;
struct DocumentView;
struct SortKeySettings;
struct Table;
struct TableCell;
struct TableRow;

// Where a pasted block goes: its rows above the cursor's row or after the
// table's last row, or its cells left of the cursor's column or after each
// row's last cell. kPasteNone: cancelled.
constexpr int32_t kPasteNone = 0;
constexpr int32_t kPasteRowsBefore = 1;
constexpr int32_t kPasteRowsAfter = 2;
constexpr int32_t kPasteColumnsBefore = 3;
constexpr int32_t kPasteColumnsAfter = 4;

// Each dialog as its own routine describes it in the layer above.
struct TableDialogHooks {
    int32_t (*pasteCells)(DocumentView* view, int32_t proposed, int columnsFit, int rowsFit);
    int (*cellFormat)(Document* document, DocumentView* view, TableCell* summary, CellBorders* change,
                      int32_t maxWidth);
    int (*rowFormat)(DocumentView* view, TableRow* summary, int32_t maxCells, int inlineTable);
    int (*insertRows)(DocumentView* view, int32_t* count, int32_t maximum, int32_t* append);
    int (*insertColumns)(DocumentView* view, int32_t* count, int32_t maximum, int32_t* append);
    int (*insertTable)(DocumentView* view, int32_t* rows, int32_t* columns, int16_t margins[4], int32_t maxRows);
    int (*sortParagraphs)(DocumentView* view, SortKeySettings* settings, int* header, char* separator);
    int (*sortTable)(DocumentView* view, int32_t columns, SortKeySettings* settings, int* header, const Table* table);
    int (*tableToText)(HWND owner, char* separator);
    int (*textToTable)(DocumentView* view, char* separator, int32_t* quotes, int32_t* rows, int32_t* columns);
};
void SetTableDialogHooks(const TableDialogHooks& hooks);

// The paste mode chosen, kPasteNone when cancelled.
int32_t ChoosePasteMode(DocumentView* view, int32_t proposed, int columnsFit, int rowsFit);
// The rest: 1 when confirmed, 0 when cancelled.
int EditCellFormat(Document* document, DocumentView* view, TableCell* summary, CellBorders* change, int32_t maxWidth);
int EditRowFormat(DocumentView* view, TableRow* summary, int32_t maxCells, int inlineTable);
int AskInsertedRows(DocumentView* view, int32_t* count, int32_t maximum, int32_t* append);
int AskInsertedColumns(DocumentView* view, int32_t* count, int32_t maximum, int32_t* append);
int AskNewTableSize(DocumentView* view, int32_t* rows, int32_t* columns, int16_t margins[4], int32_t maxRows);
int AskParagraphSort(DocumentView* view, SortKeySettings* settings, int* header, char* separator);
int AskTableSort(DocumentView* view, int32_t columns, SortKeySettings* settings, int* header, const Table* table);
int AskTableToText(HWND owner, char* separator);
int AskTextToTable(DocumentView* view, char* separator, int32_t* quotes, int32_t* rows, int32_t* columns);
