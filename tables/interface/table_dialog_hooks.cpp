/*
 * Forwards the questions the table commands ask to dialog routines registered from above, through
 * one module-wide table of function pointers. SetTableDialogHooks replaces that table as a whole;
 * each of the other functions tests its own pointer and either passes its arguments on unchanged
 * or answers as if the user had cancelled. Results come back through the pointer arguments, which
 * stay untouched when no routine is registered, so callers set their proposals before asking.
 */
#include "tables/interface/table_dialog_hooks.h"

namespace {

// Static storage starts zeroed, so before registration each pointer is null and tests as
// unregistered.
TableDialogHooks tableDialogHooks;

}  // namespace

// Copies the whole struct: the caller's own may go afterwards, and a member left null switches off
// a dialog registered earlier.
void SetTableDialogHooks(const TableDialogHooks& hooks) { tableDialogHooks = hooks; }

int32_t ChoosePasteMode(DocumentView* view, int32_t proposed, int columnsFit, int rowsFit) {
    if (!tableDialogHooks.pasteCells) return kPasteNone;
    return tableDialogHooks.pasteCells(view, proposed, columnsFit, rowsFit);
}

int EditCellFormat(Document* document, DocumentView* view, TableCell* summary, CellBorders* change, int32_t maxWidth) {
    if (!tableDialogHooks.cellFormat) return 0;
    return tableDialogHooks.cellFormat(document, view, summary, change, maxWidth);
}

int EditRowFormat(DocumentView* view, TableRow* summary, int32_t maxCells, int inlineTable) {
    if (!tableDialogHooks.rowFormat) return 0;
    return tableDialogHooks.rowFormat(view, summary, maxCells, inlineTable);
}

int AskInsertedRows(DocumentView* view, int32_t* count, int32_t maximum, int32_t* append) {
    return tableDialogHooks.insertRows ? tableDialogHooks.insertRows(view, count, maximum, append) : 0;
}

int AskInsertedColumns(DocumentView* view, int32_t* count, int32_t maximum, int32_t* append) {
    return tableDialogHooks.insertColumns ? tableDialogHooks.insertColumns(view, count, maximum, append) : 0;
}

int AskNewTableSize(DocumentView* view, int32_t* rows, int32_t* columns, int16_t margins[4], int32_t maxRows) {
    if (!tableDialogHooks.insertTable) return 0;
    return tableDialogHooks.insertTable(view, rows, columns, margins, maxRows);
}

int AskParagraphSort(DocumentView* view, SortKeySettings* settings, int* header, char* separator) {
    if (!tableDialogHooks.sortParagraphs) return 0;
    return tableDialogHooks.sortParagraphs(view, settings, header, separator);
}

int AskTableSort(DocumentView* view, int32_t columns, SortKeySettings* settings, int* header, const Table* table) {
    if (!tableDialogHooks.sortTable) return 0;
    return tableDialogHooks.sortTable(view, columns, settings, header, table);
}

int AskTableToText(HWND owner, char* separator) {
    return tableDialogHooks.tableToText ? tableDialogHooks.tableToText(owner, separator) : 0;
}

int AskTextToTable(DocumentView* view, char* separator, int32_t* quotes, int32_t* rows, int32_t* columns) {
    if (!tableDialogHooks.textToTable) return 0;
    return tableDialogHooks.textToTable(view, separator, quotes, rows, columns);
}
