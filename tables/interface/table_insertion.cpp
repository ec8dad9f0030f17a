/*
 * Builds new tables and puts them in the document as a paragraph in the main text, nested in a
 * table cell, or as an object on a page. All of them go through one builder, MakeNewTable, fed by
 * a request that carries position, width and counts in and the resulting height out. A table
 * object is allocated before its table, because the table records its owner, and joins the
 * document's list only once the table exists. PlaceTableParagraph takes over the object it is
 * given, and its callers do no cleanup afterwards.
 */
#include "tables/interface/table_insertion.h"

#include <algorithm>

#include "dialogs/message_boxes.h"
#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/text_position.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/clipboard/fragment_insertion.h"
#include "editing/objects/frame_insertion.h"
#include "editing/text/paragraph_edits.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_objects.h"
#include "editing/undo/undo_records.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/object_layout.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/interface/border_commands.h"
#include "objects/interface/object_redraw.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/object_placement.h"
#include "platform/windows/help.h"
#include "resources/resource_ids.h"
#include "tables/interface/cell_blocks.h"
#include "tables/interface/cell_borders.h"
#include "tables/interface/table_cursor.h"
#include "tables/interface/table_dialog_hooks.h"
#include "tables/layout/cell_flows.h"
#include "tables/layout/cell_hit_testing.h"
#include "tables/layout/table_layout.h"
#include "tables/model/table.h"
#include "tables/model/table_paragraph.h"
#include "views/cursor/selection.h"
#include "views/input/view_tools.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kMaxRowsInText = 1000;
constexpr int32_t kHelpTableInText = 6021, kHelpTableOnPage = 6022;
constexpr int32_t kProposedRows = 3, kProposedColumns = 3;
constexpr int16_t kInnerLineWidth = 8;
// Cell margins of tables made without the dialog.
constexpr int16_t kPlainCellMargin = 50;
constexpr int16_t kSmallestBand = 12;
constexpr int16_t kClickedTableWidth = 1890;
constexpr int16_t kDrawnTableMargin = 120;
// Two rows, since MakeNewTable refuses a nested table of a single cell.
constexpr int32_t kProposedNestedRows = 2, kProposedNestedColumns = 1;
// Undo types: a table paragraph is a text change, a nested table a change of
// the table object the view works in.
constexpr int32_t kUndoTypeTableParagraph = 48, kUndoTypeNestedTable = 76;
// Placement bits of an object's flags, cleared for a table in the text.
constexpr uint32_t kPlacementBits = 0x0003;

// The outer lines of a new table: the default object borders when they hold
// a line; otherwise none, and single lines for a table that is not nested.
bool AnyDefaultObjectLine() {
    const Border* defaults = DefaultObjectBorders();
    return std::any_of(defaults, defaults + 4, [](const Border& b) { return b.kind != kBorderNone; });
}

void NewOuterLines(bool nested, Border* outer) {
    // One side with a line is enough to take over all four: defaults with only a top line give a
    // table without lines on its other outer sides.
    if (!nested && AnyDefaultObjectLine()) {
        std::copy(DefaultObjectBorders(), DefaultObjectBorders() + 4, outer);
        return;
    }
    CellBorders cleared;
    InitCellBorders(&cleared);
    std::copy(cleared.sides, cleared.sides + 4, outer);
    if (!nested)
        for (int i = 0; i < 4; ++i) outer[i].kind = kBorderSingle;
}

// Gives rows and cells their first geometry. It divides by request.columns, which MakeNewTable has
// checked to be at least 1. The division drops the remainder: a width of 1000 over 3 columns gives
// cells of 333 at x, x + 333 and x + 666, and the last unit stays unused. The third row starts 720
// below request.y.
void PlaceRowsAndCells(Table* table, const NewTableRequest& request, const int16_t margins[4], int16_t minRowHeight) {
    const int32_t cellWidth = request.width / request.columns;
    for (int32_t r = 0; r < request.rows; ++r) {
        TableRow& row = table->rows[r];
        row.cellCount = static_cast<int16_t>(request.columns);
        row.position[0] = row.position[1] = static_cast<int16_t>(request.y + kNewTableRowHeight * r);
        row.xOffset = static_cast<int16_t>(request.x);
        row.pageColumn = static_cast<int16_t>(request.page);
        row.height = kNewTableRowHeight;
        row.minHeight = minRowHeight;
        for (int32_t c = 0; c < request.columns; ++c) {
            TableCell* cell = &row.firstCell[c];
            InitTableCell(cell, static_cast<int16_t>(cellWidth), kNewTableRowHeight, margins);
            cell->x = static_cast<int16_t>(request.x + c * cellWidth);
        }
    }
}

// The table object's frame lies the margin outside the table's rectangle.
void SetTableObjectFrame(TableObject* object, const int16_t rectangle[4], int16_t margin) {
    // With left and right at 1000 and 4000 and a margin of 120, x becomes 880 and the width 3000 +
    // 240 = 3240. The height is left to FinishTableObject, since the row count is not settled yet.
    for (int16_t& m : object->margins) m = margin;
    object->x = rectangle[0] - margin;
    object->y = rectangle[1] - margin;
    object->width = rectangle[2] - rectangle[0] + 2 * margin;
}

TableObject* AllocTableObject(Document* document, const int16_t rectangle[4], int32_t page, int16_t margin) {
    auto* object = static_cast<TableObject*>(DocumentAlloc(document, sizeof(TableObject)));
    if (!object) return nullptr;
    InitObjectGeometry(kObjectTable, object, rectangle, page, margin, nullptr);
    SetTableObjectFrame(object, rectangle, margin);
    object->orderNumber = -1;
    return object;
}

// The object joins the document's list once its table is made, else it goes.
DocObject* FinishTableObject(Document* document, TableObject* object, const NewTableRequest& request,
                             int32_t* rowCount) {
    if (!object->table) {
        DestroyObject(document, object);
        return nullptr;
    }
    AddObject(document, object, kAddObjectRenumber);
    // On no page yet; linking to a page or anchoring in the text comes later.
    object->page = -1;
    // Three rows and margins of 120 give 120 + 1080 + 120 = 1320. MakeNewTable sets request.height
    // only on success, so this has to follow the null check.
    object->height = object->margins[1] + request.height + object->margins[3];
    if (rowCount) *rowCount = request.rows;
    return object;
}

// The table of a request: rows and cells placed, lines and shading applied,
// the view's cell cursor at its first cell.
Table* MakeNewTable(Document* document, DocumentView* view, int32_t ownerKind, void* owner, NewTableRequest* request,
                    const int16_t margins[4], const NewTableLines& lines, int16_t minRowHeight) {
    if (request->rows < 1 || request->columns < 1) return nullptr;
    if (ownerKind == kTableOwnedByCell && request->rows == 1 && request->columns == 1) return nullptr;
    // Sizes beyond the limits are refused before they are multiplied into 16 bits.
    if (request->rows > kMaxTableRows || static_cast<int64_t>(request->rows) * request->columns > kMaxTableCells)
        return nullptr;
    Table* table = CreateTable(document, request->rows, request->rows * request->columns);
    if (!table) return nullptr;
    MarkDocumentChanged(document);
    table->ownerKind = ownerKind;
    table->owner = owner;
    table->left = request->x;
    table->width = request->width;
    PlaceRowsAndCells(table, *request, margins, minRowHeight);
    // On failure only the table is freed; an owner object stays with the caller, which sees the
    // NULL.
    if (!ApplyTableBorders(document, table, lines.outer, &lines.inner, DefaultObjectShading())) {
        FreeTable(table);
        return nullptr;
    }
    request->height = request->rows * kNewTableRowHeight;
    if (view) {
        view->currentTable = table;
        view->cellRow = view->cellEndRow = 0;
        view->cellColumn = view->cellEndColumn = 0;
    }
    return table;
}

// Asks the size of a new table in the table dialog: 0 when cancelled.
int AskNewTable(Document* document, DocumentView* view, NewTableRequest* request, int16_t margins[4]) {
    int32_t maxRows = kMaxRowsInText;
    int32_t helpTopic = kHelpTableInText;
    // Outside the main text the rows must fit between the table's top and the bottom of the first
    // page record: a bottom of 15000 and a y of 4200 allow 10800 / 360 = 30. One row is offered
    // even when y lies below the bottom.
    if (!request->inMainText) {
        const int32_t bottom = document->mainFlow->pageRecords[0].rect[3];
        maxRows = std::max<int32_t>((bottom - request->y) / kNewTableRowHeight, 1);
        helpTopic = kHelpTableOnPage;
    }
    const int32_t previousTopic = SetHelpTopic(helpTopic);
    std::fill(margins, margins + 4, kDefaultCellMargin);
    const int confirmed = AskNewTableSize(view, &request->rows, &request->columns, margins, maxRows);
    // Restored before the answer is looked at, so a cancelled dialog does not leave its topic
    // behind.
    SetHelpTopic(previousTopic);
    return confirmed ? 1 : 0;
}

// The table the dialog asked for, with the lines of a new table.
Table* MakeAskedTable(Document* document, DocumentView* view, int32_t ownerKind, void* owner,
                      NewTableRequest* request, const int16_t margins[4]) {
    // Paints what the closed dialog uncovered before the table is built.
    if (view && view->window) UpdateWindow(view->window);
    NewTableLines lines;
    NewOuterLines(ownerKind == kTableOwnedByCell, lines.outer);
    InitBorders(&lines.inner, 1);
    lines.inner.kind = kBorderSingle;
    lines.inner.width = kInnerLineWidth;
    return MakeNewTable(document, view, ownerKind, owner, request, margins, lines, kNewTableRowHeight);
}

// A step saved for a change that did not happen goes again instead of
// standing in the history.
void DropLastUndoStep(Document* document) {
    ReleaseUndoEntry(LastUndoEntry(document));
    CompactUndoHistory();
    RefreshUndoLists(document);
}

// The cell of the cursor's flow becomes a nested table whose first cell
// takes over the cell's text.
int NestTableInCell(Document* document, DocumentView* view, TextFlow* flow) {
    auto* parent = static_cast<Table*>(flow->owner);
    int row = 0, column = 0;
    TableCell* cell = parent ? FindCellOfFlow(parent, flow, &row, &column) : nullptr;
    // The object at the top of the nesting; the parent's direct owner may itself be a table.
    DocObject* outermost = parent ? TableOwnerObject(parent) : nullptr;
    if (!cell || !outermost) return 0;
    int16_t lines[4];
    CellBorderWidths(document, cell, lines);
    RECT box;
    GetCellRect(parent, row, column, &box);
    const int32_t page = parent->rows[row].pageColumn & kLinePageIndexMask;
    // The nested table lies inside the parent cell's lines: a cell 3000 wide with lines of 8 on
    // both sides leaves 2984. The last zero says it is not in the main text, so AskNewTable limits
    // the rows by the page.
    NewTableRequest request = {box.left + lines[0],
                               box.top + lines[1],
                               page,
                               kProposedNestedRows,
                               kProposedNestedColumns,
                               cell->width - lines[0] - lines[2],
                               0,
                               0};
    // Asked first: saving the undo step drops the steps to redo, which a
    // cancelled dialog must keep.
    int16_t margins[4];
    if (!AskNewTable(document, view, &request, margins)) return 0;
    if (!SaveTableObjectUndo(view, parent, kUndoTypeNestedTable)) return 0;
    Table* nested = MakeAskedTable(document, view, kTableOwnedByCell, parent, &request, margins);
    // Reached, for example, when the user chose one row and one column. The parent cell is still
    // unchanged, so only the saved step has to go.
    if (!nested) {
        DropLastUndoStep(document);
        return 0;
    }
    // The flow is moved, not copied: the parent cell lets go of it, and the first nested cell and
    // flow->owner are linked to each other below, so the text never belongs to two cells.
    cell->flow = nullptr;
    cell->nested = nested;
    cell->flags = static_cast<uint16_t>((cell->flags & ~kCellKindMask) | kCellNestedTable);
    cell->height = static_cast<int16_t>(request.height);
    // The cell's margins become its line widths, matching the offsets in the request, so the
    // nested table starts right at the lines.
    std::copy(lines, lines + 4, cell->margins);
    TableCell& first = nested->rows[0].firstCell[0];
    first.flow = flow;
    first.flags = static_cast<uint16_t>((first.flags & ~kCellKindMask) | kCellText);
    flow->owner = nested;
    RECT frame;
    GetCellRect(nested, 0, 0, &frame);
    // The text now has to fit the first nested cell, so its block takes that cell's left, top and
    // right edges, width and page; the bottom is not set here.
    PageRecord& block = flow->pageRecords[0];
    block.rect[0] = static_cast<int16_t>(frame.left);
    block.rect[1] = static_cast<int16_t>(frame.top);
    block.rect[2] = static_cast<int16_t>(frame.right);
    block.textWidth = first.width;
    block.pageIndex = static_cast<int16_t>(page);
    SyncCellFlowMargins(&first);
    // The text width changed, so lines broken for the old cell must not be reused.
    InvalidateFlowLayout(flow, nullptr, kInvalidateNoReuse);
    UpdateRowHeight(document, parent, row);
    MarkDocumentChanged(document);
    // Starts from the outermost table, because a change in this row's height can move rows in the
    // tables around it.
    return RelayoutTableOwner(document, static_cast<TableObject*>(outermost)->table, 0);
}

}  // namespace

// Asks before anything is built. NestTableInCell calls the two steps itself, because its undo step
// has to go between them. After a confirmed dialog the request holds the user's rows and columns
// and, on success, the height.
Table* BuildNewTable(Document* document, DocumentView* view, int32_t ownerKind, void* owner, NewTableRequest* request) {
    int16_t margins[4];
    if (!AskNewTable(document, view, request, margins)) return nullptr;
    return MakeAskedTable(document, view, ownerKind, owner, request, margins);
}

Table* CreateObjectTable(Document* document, DocumentView* view, int32_t ownerKind, void* owner,
                         NewTableRequest* request, int16_t minRowHeight) {
    const int16_t margins[4] = {kPlainCellMargin, kPlainCellMargin, kPlainCellMargin, kPlainCellMargin};
    NewTableLines lines;
    InitBorders(lines.outer, 4);
    for (Border& side : lines.outer) side.width = kInnerLineWidth;
    InitBorders(&lines.inner, 1);
    if (ownerKind == kTableOwnedByCell) {
        // Nested in a cell, the lines follow whether objects get lines at all.
        if (AnyDefaultObjectLine()) {
            // Outer and inner lines come out alike, single and kInnerLineWidth wide: the default
            // borders only decide whether there are lines and do not lend their own style.
            lines.inner.kind = kBorderSingle;
            lines.inner.width = kInnerLineWidth;
            for (Border& side : lines.outer) side = lines.inner;
        }
    }
    return MakeNewTable(document, view, ownerKind, owner, request, margins, lines, minRowHeight);
}

// The object is made before the dialog runs because the table needs it as owner. A cancelled
// dialog leaves object->table null, and FinishTableObject then destroys the object. The request
// gets the rectangle's width without the margin; the rectangle's bottom plays no part in it, as
// the height follows from the rows.
DocObject* NewTableObjectFromDialog(Document* document, DocumentView* view, const int16_t rectangle[4], int32_t page,
                                    int16_t outerMargin, int32_t* rowCount, int inMainText) {
    TableObject* object = AllocTableObject(document, rectangle, page, outerMargin);
    if (!object) return nullptr;
    NewTableRequest request = {
        rectangle[0], rectangle[1], page, kProposedRows, kProposedColumns, rectangle[2] - rectangle[0], 0, inMainText};
    object->table = BuildNewTable(document, view, kTableOwnedByObject, object, &request);
    return FinishTableObject(document, object, request, rowCount);
}

// *rows is read as the count wanted and written back on success. The closing 1 in the request has
// no effect here, as only AskNewTable looks at it.
DocObject* CreateTableObject(Document* document, DocumentView* view, const int16_t rectangle[4], int32_t page,
                             int16_t outerMargin, int32_t* rows, int32_t ownerKind, int32_t columns,
                             int16_t minRowHeight) {
    TableObject* object = AllocTableObject(document, rectangle, page, outerMargin);
    if (!object) return nullptr;
    NewTableRequest request = {rectangle[0], rectangle[1], page, *rows, columns, rectangle[2] - rectangle[0], 0, 1};
    object->table = CreateObjectTable(document, view, ownerKind, object, &request, minRowHeight);
    return FinishTableObject(document, object, request, rows);
}

int InsertTableObjectAtPoint(Document* document, DocumentView* view) {
    const DraggedFrame* band = TheDraggedFrame();
    int16_t rectangle[4] = {band->rect[0], band->rect[1], band->rect[2], band->rect[3]};
    if (rectangle[2] - rectangle[0] < kSmallestBand) {
        // A click: a table of the standard width, cut at the page's right edge.
        const int32_t right = document->mainFlow->pageRecords[0].rect[2];
        // A click at x = 9000 with the right edge at 10000 gives min(10890, 10000) = 10000, so a
        // table 1000 wide.
        rectangle[2] = static_cast<int16_t>(std::min<int32_t>(rectangle[0] + kClickedTableWidth, right));
    }
    DocObject* object = NewTableObjectFromDialog(document, view, rectangle, band->page, kDrawnTableMargin, nullptr, 0);
    if (!object) return 0;
    // The object is already in the document's list, so a failed link has to destroy it explicitly.
    if (!LinkObjectToPage(document, object, nullptr, band->page, 0)) {
        DestroyObject(document, object);
        return 0;
    }
    SetViewTool(view, kToolText, 0);
    RedrawObject(view, object);
    // Selected before the undo step is saved, since that step is taken from the selected objects.
    SelectViewObject(view, object, 0);
    SaveSelectedObjectListUndo(view, kUndoTypeInsertObjects);
    InvalidateObject(document, object);
    EnterTableAtRow(view, object, 0, kCellRight);
    return 1;
}

// The caller gives up tableObject here and must not use it after a 0. The table becomes a
// paragraph between the two ends of an empty chain, the chain goes into the flow as one text
// change, and surplus empty paragraphs are then joined away.
int PlaceTableParagraph(TextFlow* flow, DocumentView* view, DocObject* tableObject) {
    Document* document = view->document;
    if (tableObject) {
        // In the text the table has no outer margin, just as the new one below is made with a
        // margin of 0.
        for (int16_t& margin : static_cast<TableObject*>(tableObject)->margins) margin = 0;
    } else {
        int16_t rectangle[4];
        CursorLineRectangle(document, view, rectangle);
        tableObject = NewTableObjectFromDialog(document, view, rectangle, 0, 0, nullptr, 1);
        if (!tableObject) return 0;
    }
    const Table* table = static_cast<TableObject*>(tableObject)->table;
    // The chain: the text before the cursor, the table, the text after it.
    Paragraph* chain = EmptyParagraphChain(document, 0);
    // One anchor for each table row. The 1 only keeps a missing table from being read; the test
    // below then gives up.
    Paragraph* anchors = chain ? AllocParagraph(document, 0, table ? table->rowCount : 1) : nullptr;
    tableObject->flags = (tableObject->flags & ~kPlacementBits) | kObjectInline;
    tableObject->page = -1;
    tableObject->anchorFlow = flow;
    // The anchors are not linked into the chain yet, so the two are freed separately, and the
    // object, still owned here, is destroyed as well.
    if (!anchors || !table || !FillTableRowAnchors(anchors, tableObject, table->rowCount)) {
        if (anchors) FreeParagraph(document, anchors, 0);
        if (chain) FreeParagraphChain(document, chain);
        DestroyObject(document, tableObject);
        return 0;
    }
    // From here the table paragraph owns the object.
    anchors->flags |= kParaTable;
    tableObject->anchorParagraph = anchors;
    // A, B becomes A, table, B. chain->next must still be B when B's back link is set, so it
    // changes last.
    anchors->next = chain->next;
    anchors->previous = chain;
    chain->next->previous = anchors;
    chain->next = anchors;
    UndoCheckpoint(0);
    if (!BeginTextUndo(flow, view, kUndoTypeTableParagraph)) {
        // The object goes with its table paragraph, so it must not be destroyed a second time
        // here.
        FreeParagraphChain(document, chain);
        return 0;
    }
    if (!InsertTextChain(flow, view, chain, 0)) return 0;
    FormatObject(view, tableObject, true);
    EnterTableAtRow(view, tableObject, 0, kCellRight);
    // An empty paragraph left on either side of the table gives way to it,
    // so that no empty line stands where the table now is; but the last one
    // before the flow's closing paragraph, which takes no caret, stays for
    // the text after the table.
    Paragraph* placed = tableObject->anchorParagraph;
    // Three paragraphs must follow. With table, E, P and the closing one, the third is the closing
    // one and E is joined; with table, E and the closing one there is no third, and E stays.
    if (placed->next && placed->next->next && placed->next->next->next)
        placed = JoinParagraphs(flow, placed, kJoinMergeTables, nullptr);
    // The first join may hand back another paragraph or null, so its result is tested and followed
    // here.
    if (placed && placed->previous) JoinParagraphs(flow, placed->previous, kJoinMergeTables, nullptr);
    InvalidateFlowLayout(flow, nullptr, kInvalidatePosition);
    return 1;
}

int InsertTableAtCursor(DocumentView* view, DocObject* tableObject) {
    Document* document = view->document;
    TextFlow* flow = view->currentFlow;
    if (flow && flow == document->mainFlow) return PlaceTableParagraph(flow, view, tableObject);
    const bool inCell = flow && (flow->flags & kFlowKindMask) == kFlowCell;
    // No message in this case. A handed-in object is destroyed even when the cursor is in a cell,
    // because only the main text takes one.
    if (tableObject || !flow) {
        if (tableObject) DestroyObject(document, tableObject);
        return 0;
    }
    if (!inCell) {
        ShowErrorBox(view->window, kTextTableOnlyInTextOrCell);
        return 0;
    }
    return NestTableInCell(document, view, flow);
}

void CursorLineRectangle(Document* document, DocumentView* view, int16_t rectangle[4]) {
    const TextPosition& at = view->cursor.position;
    const Paragraph* paragraph = at.paragraph;
    // Without a laid-out line at the cursor, the flow's first block less its insets stands in,
    // with zero height at its top.
    if (!paragraph || at.lineIndex >= paragraph->lineCount) {
        const PageRecord& block = view->currentFlow->pageRecords[0];
        rectangle[0] = static_cast<int16_t>(block.rect[0] + block.insets[0]);
        rectangle[1] = static_cast<int16_t>(block.rect[1] + block.insets[1]);
        rectangle[2] = static_cast<int16_t>(block.rect[2] - block.insets[2]);
        rectangle[3] = rectangle[1];
        return;
    }
    const LineRecord& line = paragraph->lines[at.lineIndex];
    int32_t left = line.segmentLeft;
    const int16_t firstIndent = document->paraFormats.records[paragraph->paraFormat].firstIndent;
    // A segment starting at 1360 with an indent of 360 gives 1000; a negative indent moves the
    // left end right instead.
    if (at.lineIndex == 0 && firstIndent != 0) left -= firstIndent;
    rectangle[0] = static_cast<int16_t>(left);
    rectangle[1] = line.textTop;
    rectangle[2] = line.segmentRight;
    rectangle[3] = static_cast<int16_t>(line.textTop + line.textHeight);
}

// rows is a local copy, passed on by address only because CreateTableObject wants a pointer, so
// the caller's count does not change. Both outer margin and page are passed as 0, since the object
// is anchored in the text.
int InsertTableParagraph(TextFlow* flow, DocumentView* view, int32_t rows, int32_t columns, int16_t minRowHeight,
                         const int16_t* rectangle) {
    Document* document = view->document;
    int16_t box[4];
    if (rectangle)
        std::copy(rectangle, rectangle + 4, box);
    else
        CursorLineRectangle(document, view, box);
    DocObject* object = CreateTableObject(document, view, box, 0, 0, &rows, kTableOwnedByObject, columns, minRowHeight);
    if (!object) return 0;
    // PlaceTableParagraph owns the object from here, so a 0 needs no cleanup.
    return PlaceTableParagraph(flow, view, object);
}

int InsertTableInMainText(DocumentView* view, int32_t rows, int32_t columns, int16_t minRowHeight) {
    Document* document = view->document;
    // Tested first, so nothing is built when the cursor is elsewhere. The null rectangle below
    // makes the table as wide as the cursor's line.
    if (view->currentFlow != document->mainFlow) {
        ShowErrorBox(view->window, kTextLabelsNeedMainText);
        return 0;
    }
    return InsertTableParagraph(document->mainFlow, view, rows, columns, minRowHeight, nullptr);
}
