/*
 * Makes new tables from the insert dialog and, for one drawn or clicked on a page, puts it there
 * as an object. InsertTableObjectAtPoint takes the rectangle from the dragged frame,
 * NewTableObjectFromDialog makes the object around it, and BuildNewTable runs the dialog and fills
 * the table's records. They share a NewTableRequest: it goes in with proposed rows and columns,
 * the dialog replaces these, and the finished height comes back in it. The object is linked to its
 * page before it is drawn, selected, saved for undo and entered by the cursor.
 */
#include "tables/table_insertion.h"

#include <algorithm>

#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/undo_objects.h"
#include "layout/formatter/layout_records.h"
#include "layout/painter/object_drawing.h"
#include "layout/painter/paint_flags.h"
#include "layout/painter/view_painter.h"
#include "objects/objects.h"
#include "shell/help.h"
#include "tables/cell_borders.h"
#include "tables/insert_table_dialog.h"
#include "tables/table.h"
#include "tables/table_cursor.h"
#include "views/document_view.h"
#include "views/view_context.h"
#include "views/view_tools.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kMaxRowsInText = 1000;
constexpr int32_t kHelpTableInText = 6021, kHelpTableOnPage = 6022;
constexpr int32_t kProposedRows = 3, kProposedColumns = 3;
constexpr int16_t kInnerLineWidth = 8;
constexpr int16_t kSmallestBand = 12;
constexpr int16_t kClickedTableWidth = 1890;
constexpr int16_t kDrawnTableMargin = 120;
constexpr int kPlainTool = 1;
enum Side { kTop, kBottom, kLeft, kRight };

// The outer lines of a new table: the default object borders when they hold
// a line; otherwise none, and single lines for a table that is not nested.
void NewOuterLines(bool nested, Border* outer) {
    const Border* defaults = DefaultObjectBorders();
    // One default side with a line is enough for all four to be taken, sides without a line
    // included.
    const bool anyDefault = std::any_of(defaults, defaults + 4, [](const Border& b) { return b.kind != kBorderNone; });
    if (!nested && anyDefault) {
        std::copy(defaults, defaults + 4, outer);
        return;
    }
    // This record only serves to get four initialized sides; it is not stored with the document.
    CellBorders cleared;
    InitCellBorders(&cleared);
    std::copy(cleared.sides, cleared.sides + 4, outer);
    if (!nested)
        for (int i = 0; i < 4; ++i) outer[i].kind = kBorderSingle;
}

void PlaceRowsAndCells(Table* table, const NewTableRequest& request, const int16_t margins[4]) {
    // The division drops the remainder: a width of 1000 in 3 columns gives cells of 333, and 1
    // unit at the right stays unused.
    const int32_t cellWidth = request.width / request.columns;
    for (int32_t r = 0; r < request.rows; ++r) {
        TableRow& row = table->rows[r];
        // CreateTable shared rows times columns evenly, so this is the count the row already has
        // and its firstCell stays valid without relinking.
        row.cellCount = static_cast<int16_t>(request.columns);
        row.position[0] = row.position[1] = static_cast<int16_t>(request.y + kNewTableRowHeight * r);
        row.xOffset = static_cast<int16_t>(request.x);
        row.pageColumn = static_cast<int16_t>(request.page);
        row.height = row.minHeight = kNewTableRowHeight;
        for (int32_t c = 0; c < request.columns; ++c) {
            TableCell* cell = &row.firstCell[c];
            InitTableCell(cell, static_cast<int16_t>(cellWidth), kNewTableRowHeight, margins);
            // InitTableCell resets the whole record, x included, so x is set after it.
            cell->x = static_cast<int16_t>(request.x + c * cellWidth);
        }
    }
}

// The table object's frame lies the margin outside the table's rectangle.
void SetTableObjectFrame(TableObject* object, const int16_t rectangle[4], int16_t margin) {
    for (int16_t& m : object->margins) m = margin;
    // With a rectangle from 500 to 2390 and a margin of 120, x is 380 and the width 1890 + 240 =
    // 2130. The height is not set here, as it depends on the rows chosen in the dialog.
    object->x = rectangle[0] - margin;
    object->y = rectangle[1] - margin;
    object->width = rectangle[2] - rectangle[0] + 2 * margin;
}

void DrawNewObject(Document* document, DocumentView* view, DocObject* object) {
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return;
    // When the transform cannot be set nothing is drawn, but the context is still released below.
    if (SetFrameTransform(document->mainFlow, view, object->page, context))
        DrawObject(document, view, object, object->page, context, kDrawSelections | kDrawEraseFirst, -1, nullptr);
    ReleaseViewDC(view);
}

}  // namespace

Table* BuildNewTable(Document* document, DocumentView* view, int32_t ownerKind, void* owner, NewTableRequest* request) {
    int32_t maxRows = kMaxRowsInText;
    int32_t helpTopic = kHelpTableInText;
    if (!request->inMainText) {
        const int32_t bottom = document->mainFlow->pageRecords[0].rect[3];
        // On a page only the rows that fit between y and the page's text bottom are offered, and
        // at least one even when less than a row's height is left.
        maxRows = std::max<int32_t>((bottom - request->y) / kNewTableRowHeight, 1);
        helpTopic = kHelpTableOnPage;
    }
    const int32_t previousTopic = SetHelpTopic(helpTopic);
    int16_t margins[4] = {kDefaultCellMargin, kDefaultCellMargin, kDefaultCellMargin, kDefaultCellMargin};
    const int confirmed = RunInsertTableDialog(view, &request->rows, &request->columns, margins, maxRows);
    // The topic is put back before the answer is looked at, so a cancelled dialog restores it too.
    SetHelpTopic(previousTopic);
    if (!confirmed) return nullptr;
    // Repaints at once what the dialog covered, rather than when the next paint message comes
    // round.
    if (view && view->window) UpdateWindow(view->window);
    const bool nested = ownerKind == kTableOwnedByCell;
    // A single cell nested in a cell is not built; the caller gets NULL just as for a cancelled
    // dialog.
    if (nested && request->rows == 1 && request->columns == 1) return nullptr;
    Table* table = CreateTable(document, request->rows, request->rows * request->columns);
    if (!table) return nullptr;
    // Marked only once the table exists, so cancelling leaves the document's state alone.
    MarkDocumentChanged(document);
    table->ownerKind = ownerKind;
    table->owner = owner;
    table->left = request->x;
    table->width = request->width;
    Border outer[4], inner;
    NewOuterLines(nested, outer);
    InitBorders(&inner, 1);
    inner.kind = kBorderSingle;
    inner.width = kInnerLineWidth;
    // This has to come before the borders are applied, because InitTableCell sets each cell's
    // borders index back to 0.
    PlaceRowsAndCells(table, *request, margins);
    if (!ApplyTableBorders(document, table, outer, &inner, TheDefaultObjectShading())) {
        FreeTable(table);
        return nullptr;
    }
    // Every new row has the same fixed height, so the table's height follows without a layout.
    request->height = request->rows * kNewTableRowHeight;
    if (view) {
        view->currentTable = table;
        view->cellRow = view->cellEndRow = 0;
        view->cellColumn = view->cellEndColumn = 0;
    }
    return table;
}

DocObject* NewTableObjectFromDialog(Document* document, DocumentView* view, const int16_t rectangle[4], int32_t page,
                                    int16_t outerMargin, int32_t* rowCount, int inMainText) {
    auto* object = static_cast<TableObject*>(DocumentAlloc(document, sizeof(TableObject)));
    if (!object) return nullptr;
    InitObjectGeometry(kObjectTable, object, rectangle, page, outerMargin, nullptr);
    SetTableObjectFrame(object, rectangle, outerMargin);
    object->orderNumber = -1;
    // The height starts at 0 and is filled in by BuildNewTable; the width is that of the rectangle
    // without the outer margin.
    NewTableRequest request = {
        rectangle[0], rectangle[1], page, kProposedRows, kProposedColumns, rectangle[2] - rectangle[0], 0, inMainText};
    object->table = BuildNewTable(document, view, kTableOwnedByObject, object, &request);
    // A cancelled dialog and a failed build look the same here; either way the object made for the
    // table is destroyed.
    if (!object->table) {
        DestroyObject(document, object);
        return nullptr;
    }
    AddObject(document, object, kAddObjectRenumber);
    // Page -1 marks the object as not yet placed; the caller gives it its place.
    object->page = -1;
    // The rows' height is known only now, after the dialog, and the top and bottom margins are
    // added to it.
    object->height = object->margins[1] + request.height + object->margins[3];
    if (rowCount) *rowCount = request.rows;
    return object;
}

int InsertTableObjectAtPoint(Document* document, DocumentView* view) {
    const DraggedFrame* band = TheDraggedFrame();
    // A copy, so widening it for a click leaves the dragged frame as it was.
    int16_t rectangle[4] = {band->rect[0], band->rect[1], band->rect[2], band->rect[3]};
    if (rectangle[2] - rectangle[0] < kSmallestBand) {
        // A click: a table of the standard width, cut at the page's right edge.
        const int32_t right = document->mainFlow->pageRecords[0].rect[2];
        // From a left edge of 500 the table would reach 2390; with the page's right edge at 2000
        // it ends there.
        rectangle[2] = static_cast<int16_t>(std::min<int32_t>(rectangle[0] + kClickedTableWidth, right));
    }
    DocObject* object = NewTableObjectFromDialog(document, view, rectangle, band->page, kDrawnTableMargin, nullptr, 0);
    if (!object) return 0;
    // The object is already in the document's list, so a failed link has to destroy it again.
    if (!LinkObjectToPage(document, object, nullptr, band->page, 0)) {
        DestroyObject(document, object);
        return 0;
    }
    SetViewTool(view, kPlainTool, 0);
    DrawNewObject(document, view, object);
    // The undo record below is saved from the view's selected objects, so the new object has to be
    // selected first.
    SelectViewObject(view, object, 0);
    SaveSelectedObjectListUndo(view, kUndoTypeInsertObjects);
    InvalidateObject(document, object);
    // The result is not checked: the table stays inserted even if the cursor cannot enter it.
    EnterTableAtRow(view, object, 0, kCellRight);
    return 1;
}
