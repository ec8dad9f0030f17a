/*
 * Measures the block of cells held by the clipboard and pastes it as a new table object. The block
 * itself is only read, so it can be pasted again.
 */
#include "editing/clipboard/clipboard_cells.h"

#include <algorithm>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "editing/clipboard/clipboard.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/layout/object_kinds.h"
#include "tables/editing/table_copy.h"
#include "tables/editing/table_cursor_hooks.h"
#include "tables/model/table.h"

// The table must have at least one row. The right edge is the furthest end of a row's last cell:
// rows ending at 900 + 200 and 800 + 250 give 1100. Top and bottom come from the first and last
// rows, which relies on rows being stored from top to bottom.
void CellBlockRect(const Table* table, int32_t rect[4]) {
    const TableRow& first = table->rows[0];
    const TableRow& last = table->rows[table->rowCount - 1];
    rect[0] = first.cellCount > 0 ? first.firstCell[0].x : 0;
    rect[1] = first.position[0];
    rect[2] = rect[0];
    for (int32_t r = 0; r < table->rowCount; ++r) {
        const TableRow& row = table->rows[r];
        if (row.cellCount > 0) {
            const TableCell& end = row.firstCell[row.cellCount - 1];
            rect[2] = std::max<int32_t>(rect[2], end.x + end.width);
        }
    }
    rect[3] = last.position[0] + last.height;
}

int PasteCellBlockAsTable(DocumentView* view) {
    const InternalClipboard* held = TheInternalClipboard();
    if (held->kind != kClipboardCells || !held->data) return 0;
    const auto* block = static_cast<const Table*>(held->data);
    Document* document = view->document;
    int32_t rect[4];
    CellBlockRect(block, rect);
    auto* object = static_cast<TableObject*>(DocumentAlloc(document, sizeof(TableObject)));
    if (!object) return 0;
    const int16_t corners[4] = {static_cast<int16_t>(rect[0]), static_cast<int16_t>(rect[1]),
                                static_cast<int16_t>(rect[2]), static_cast<int16_t>(rect[3])};
    InitObjectGeometry(kObjectTable, object, corners, -1, 0, nullptr);
    object->orderNumber = -1;
    // The copy is made for the new object, in the view's document, while formats are read from the
    // clipboard's source document.
    object->table = CopyTable(held->source, block, document, kTableOwnedByObject, object, 1);
    if (!object->table) {
        DestroyObject(document, object);
        return 0;
    }
    if (!InsertTableInView(view, object)) return 0;
    // The object joins the document's list only once it stands in the view's text.
    AddObject(document, object, kAddObjectRenumber);
    return 1;
}
