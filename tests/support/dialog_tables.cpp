/*
 * Makes tables by running the real insertion code and answering its dialog from inside the
 * dialog's loop. Each maker first sets up the place, by cursor, drawn frame or cell, then runs the
 * insertion while the typing function fills in the size and confirms. The new table is afterwards
 * looked up in the document or the view.
 */
#include "tests/support/dialog_tables.h"

#include "dialogs/dialog_items.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/frame_insertion.h"
#include "editing/text/flow_cursor.h"
#include "tables/interface/table_cursor.h"
#include "tables/interface/table_insertion.h"
#include "tables/model/table.h"
#include "tests/support/dialog_host.h"
#include "views/cursor/selection.h"
#include "views/input/view_tools.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

constexpr int kRowsField = 10, kColumnsField = 12;

// Both fields are filled by direct sends before Return is injected, so the dialog is confirmed
// with the complete size.
void TypeTableSize(HWND dialog, const char* rows, const char* columns) {
    SendItemMessage(dialog, kRowsField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(rows));
    SendItemMessage(dialog, kColumnsField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(columns));
    QwkTestKey(VK_RETURN, 0);
}

}  // namespace

// Looks at the last list entry only: an empty list, or a newer object of another kind, gives NULL
// even when the document holds older tables.
TableObject* NewestTableObject(Document* document) {
    DocObject* object = document->objectCount ? document->objectList[document->objectCount - 1] : nullptr;
    return object && object->kind == kObjectTable ? static_cast<TableObject*>(object) : nullptr;
}

TableObject* TableInMainText(Document* document) {
    for (const Paragraph* p = document->mainFlow->firstParagraph; p; p = p->next)
        if (p->flags & kParaTable) return static_cast<TableObject*>(ReadObjectAnchor(document, p->text, p->length));
    return nullptr;
}

TableObject* InsertInlineTableByDialog(Document* document, DocumentView* view, const char* rows, const char* columns) {
    // Without a view on the main flow and a cursor at its end, no dialog is opened.
    if (!AttachViewToFlow(document->mainFlow, view) || !PlaceCursorInFlow(document->mainFlow, view, kCursorAtEnd))
        return nullptr;
    WhileDialogRuns([&](HWND dialog) { TypeTableSize(dialog, rows, columns); },
                    [&] { InsertTableAtCursor(view, nullptr); });
    return NewestTableObject(document);
}

TableObject* DrawTableByDialog(Document* document, DocumentView* view, int x, int y, int width, const char* rows,
                               const char* columns) {
    // Stands in for the user's drag: the shared frame holds left, top, right and bottom, and its
    // height is fixed at 1000. With x 500 and width 3000 the right edge is 3500; the sums must fit
    // in 16 bits.
    DraggedFrame* band = TheDraggedFrame();
    band->page = 0;
    band->rect[0] = static_cast<int16_t>(x);
    band->rect[1] = static_cast<int16_t>(y);
    band->rect[2] = static_cast<int16_t>(x + width);
    band->rect[3] = static_cast<int16_t>(y + 1000);
    SetViewTool(view, kToolTable, 0);
    int made = 0;
    WhileDialogRuns([&](HWND dialog) { TypeTableSize(dialog, rows, columns); },
                    [&] { made = InsertTableObjectAtPoint(document, view); });
    // The insertion's own result is checked first, so an older table is not returned as the new
    // one when nothing was made.
    return made ? NewestTableObject(document) : nullptr;
}

Table* NestTableByDialog(DocumentView* view, Table* table, int row, int column, const char* rows, const char* columns) {
    if (!EnterCell(view, table, row, column, kCellRight)) return nullptr;
    WhileDialogRuns([&](HWND dialog) { TypeTableSize(dialog, rows, columns); },
                    [&] { InsertTableAtCursor(view, nullptr); });
    // The nested table is taken from the view's current table; one not owned by a cell, such as a
    // top-level outer table, gives NULL.
    auto* nested = static_cast<Table*>(view->currentTable);
    return nested && nested->ownerKind == kTableOwnedByCell ? nested : nullptr;
}
