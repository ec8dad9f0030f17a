/*
 * Forwards table cursor requests from the editing code to the routines registered by the views.
 */
#include "tables/editing/table_cursor_hooks.h"

namespace {

// Static storage starts zeroed, so each wrapper finds a null pointer and returns 0 until hooks are
// set.
TableCursorHooks tableCursorHooks;

}  // namespace

// Stores a copy, so the caller's structure may be temporary; a second call replaces the whole set.
void SetTableCursorHooks(const TableCursorHooks& hooks) { tableCursorHooks = hooks; }

int EnterTableInView(DocumentView* view, DocObject* tableObject, int row, int direction) {
    return tableCursorHooks.enterTableAtRow ? tableCursorHooks.enterTableAtRow(view, tableObject, row, direction) : 0;
}

int MoveViewTableCursor(Document* document, DocumentView* view, int direction, int skipEmpty, int scroll, int extend) {
    if (!tableCursorHooks.moveTableCursor) return 0;
    return tableCursorHooks.moveTableCursor(document, view, direction, skipEmpty, scroll, extend);
}

int InsertTableInView(DocumentView* view, DocObject* tableObject) {
    return tableCursorHooks.insertTableAtCursor ? tableCursorHooks.insertTableAtCursor(view, tableObject) : 0;
}
