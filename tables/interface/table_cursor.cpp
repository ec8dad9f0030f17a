// The cell cursor: moving between cells, into and out of nested tables and
// the table, and the block of cells its two corners span.
#include "tables/interface/table_cursor.h"

#include <algorithm>

#include "base/text/format_text.h"
#include "document/apply/format_sync.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "editing/text/flow_cursor.h"
#include "editing/text/text_positions.h"
#include "layout/formatter/object_layout.h"
#include "platform/windows/status_text.h"
#include "tables/interface/cell_block_selection.h"
#include "tables/interface/row_column_insertion.h"
#include "tables/layout/cell_flows.h"
#include "tables/model/table.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "views/cursor/selection_visibility.h"

namespace {

bool CellHasText(const TableCell& cell) {
    if ((cell.flags & kCellKindMask) != kCellText || !cell.flow) return false;
    const Paragraph* first = cell.flow->firstParagraph;
    return first && (first->length > 0 || (first->next && first->next->next));
}

// One step from (row, column) in the direction: up and down to the row's
// cell in the same column or the row's last one; left and right across the
// table's rows, or within the row without wrap. False when the table has no
// cell there.
bool StepCell(const Table* table, int direction, int* row, int* column, bool wrap = true) {
    if (direction == kCellUp || direction == kCellDown) {
        const int next = *row + (direction == kCellDown ? 1 : -1);
        if (next < 0 || next >= table->rowCount) return false;
        *row = next;
        *column = std::min(*column, table->rows[next].cellCount - 1);
        return *column >= 0;
    }
    if (direction == kCellLeft || direction == kCellPrevious) {
        if (--*column >= 0) return true;
        if (*row == 0 || !wrap) return false;
        --*row;
        *column = table->rows[*row].cellCount - 1;
        return *column >= 0;
    }
    if (++*column < table->rows[*row].cellCount) return true;
    if (*row + 1 >= table->rowCount || !wrap) return false;
    ++*row;
    *column = 0;
    return table->rows[*row].cellCount > 0;
}

// The cell of the parent table that holds a nested table.
bool FindNestingCell(const Table* nested, Table** parent, int* row, int* column) {
    if (nested->ownerKind != kTableOwnedByCell || !nested->owner) return false;
    auto* owner = static_cast<Table*>(nested->owner);
    for (int r = 0; r < owner->rowCount; ++r) {
        for (int c = 0; c < owner->rows[r].cellCount; ++c) {
            const TableCell& cell = owner->rows[r].firstCell[c];
            if ((cell.flags & kCellKindMask) != kCellNestedTable || cell.nested != nested) continue;
            *parent = owner;
            *row = r;
            *column = c;
            return true;
        }
    }
    return false;
}

// The x of the cursor's block of its flow on the page.
int32_t FlowLeft(DocumentView* view) {
    int32_t x = 0, y = 0;
    GetFlowBlockOrigin(view->currentFlow, view->cursor.pageRecord, &x, &y, kOriginWithBlock);
    return x;
}

// After a vertical move the caret keeps the page x it had before, as far as the new row allows.
void PlaceAtPageX(DocumentView* view, int32_t pageX) {
    view->cursor.rememberedX = static_cast<int16_t>(pageX - FlowLeft(view));
    MoveToRowX(view->currentFlow, &view->cursor.position, view->cursor.rememberedX);
    ComputeCursorCoordinates(view->currentFlow, view, &view->cursor);
    view->anchor = view->cursor;
    PlaceCaret(view);
}

// Tab past the last cell of a table that is the current object's own gives
// the table a new row, outside form mode; false when it does not.
bool AppendRowForTab(Document* document, DocumentView* view, Table* table, int direction) {
    return direction == kCellNext && !(document->options & kDocFormMode) && view->currentObject &&
           view->currentObject->kind == kObjectTable && TableOwnerObject(table) == view->currentObject &&
           AppendTableRowWithoutDialog(view);
}

// The block end moves one cell; at the table's edge a nested table's block
// goes on in its parent from the cell that holds it. The table and the
// corners as they were, and false, when there is no cell that way.
bool ExtendBlock(DocumentView* view, int direction) {
    auto* const start = static_cast<Table*>(view->currentTable);
    Table* table = start;
    if (!table) return false;
    const int32_t kept[4] = {view->cellRow, view->cellColumn, view->cellEndRow, view->cellEndColumn};
    int row = view->cellEndRow, column = view->cellEndColumn;
    for (int depth = 0; depth < kMaxTableNesting; ++depth) {
        if (row >= 0 && row < table->rowCount && StepCell(table, direction, &row, &column, false)) {
            view->currentTable = table;
            view->cellEndRow = row;
            view->cellEndColumn = column;
            return true;
        }
        if (!FindNestingCell(table, &table, &row, &column)) break;
        view->cellRow = row;
        view->cellColumn = column;
    }
    view->currentTable = start;
    view->cellRow = kept[0];
    view->cellColumn = kept[1];
    view->cellEndRow = kept[2];
    view->cellEndColumn = kept[3];
    return false;
}

// The block-end cell comes into sight: its rectangle on the row's page.
void ScrollToBlockEnd(Document* document, DocumentView* view) {
    auto* table = static_cast<Table*>(view->currentTable);
    DocObject* object = TableOwnerObject(table);
    if (!object || (object->anchorFlow && object->anchorFlow != document->mainFlow)) return;
    const TableRow& row = table->rows[view->cellEndRow];
    if (view->cellEndColumn < 0 || view->cellEndColumn >= row.cellCount) return;
    const TableCell& cell = row.firstCell[view->cellEndColumn];
    ScrollViewTo(document->mainFlow, view, row.pageColumn & kLinePageIndexMask, cell.x, row.position[0], cell.width,
                 row.height, 0, 0, 1);
}

}  // namespace

int EnterCell(DocumentView* view, Table* table, int row, int column, int direction) {
    for (int depth = 0; depth < kMaxTableNesting; ++depth) {
        const TableCell& cell = table->rows[row].firstCell[column];
        if ((cell.flags & kCellKindMask) != kCellNestedTable) break;
        table = cell.nested;
        if (!table || table->rowCount <= 0) return 0;
        const bool fromEnd = direction == kCellUp || direction == kCellLeft || direction == kCellPrevious;
        row = fromEnd ? table->rowCount - 1 : 0;
        const bool lastCell = direction == kCellLeft || direction == kCellPrevious;
        column = lastCell ? table->rows[row].cellCount - 1 : 0;
        if (column < 0) return 0;
    }
    TextFlow* flow = GetCellFlow(view->document, view, table, row, column, 1);
    if (!flow || !PlaceCursorInFlow(flow, view, direction)) return 0;
    view->currentTable = table;
    view->cellRow = view->cellEndRow = row;
    view->cellColumn = view->cellEndColumn = column;
    return 1;
}

int EnterTableAtRow(DocumentView* view, DocObject* tableObject, int row, int direction) {
    if (!tableObject || tableObject->kind != kObjectTable) return 0;
    Table* table = static_cast<TableObject*>(tableObject)->table;
    if (!table || table->rowCount <= 0) return 0;
    row = std::clamp(row, 0, table->rowCount - 1);
    const int cells = table->rows[row].cellCount;
    if (cells <= 0) return 0;
    return EnterCell(view, table, row, direction == kCellLeft ? cells - 1 : 0, direction);
}

int MoveTableCursor(Document* document, DocumentView* view, int direction, int skipEmpty, int scroll, int extend) {
    if (extend) {
        RequestCharFormatSync(view);
        RequestParaFormatSync(view);
        const bool shown = view->selectionKind == kSelectionCells && view->selectionShown;
        const void* table = view->currentTable;
        const int32_t before[4] = {view->cellRow, view->cellColumn, view->cellEndRow, view->cellEndColumn};
        if (!ExtendBlock(view, direction)) return 0;
        // The caret or the text selection gives way to the block.
        if (view->selectionKind != kSelectionCells) SetSelectionVisible(view, 0);
        view->selectionKind = kSelectionCells;
        view->selectionShown = 1;
        // A block shown in the same table with the same fixed corner changes by the cells its end passed.
        const bool sameCorner =
            view->currentTable == table && view->cellRow == before[0] && view->cellColumn == before[1];
        if (!shown || !sameCorner ||
            !UpdateBlockHighlight(view, static_cast<Table*>(view->currentTable), view->cellEndRow, view->cellEndColumn,
                                  view->cellRow, view->cellColumn, before[2], before[3]))
            RedrawCellBlock(view);
        if (scroll) ScrollToBlockEnd(document, view);
        return 1;
    }
    TextFlow* flow = view->currentFlow;
    if (!flow || (flow->flags & kFlowKindMask) != kFlowCell) return 0;
    auto* table = static_cast<Table*>(flow->owner);
    int row = 0, column = 0;
    if (!table || !FindCellOfFlow(table, flow, &row, &column)) return 0;
    RequestCharFormatSync(view);
    RequestParaFormatSync(view);
    const bool vertical = direction == kCellUp || direction == kCellDown;
    const int32_t pageX = vertical ? view->cursor.rememberedX + FlowLeft(view) : 0;
    for (int depth = 0;;) {
        if (!StepCell(table, direction, &row, &column)) {
            if (AppendRowForTab(document, view, table, direction)) {
                row = table->rowCount - 1;
                column = 0;
                break;
            }
            // A nested table without a further cell goes on from its cell in the parent.
            if (++depth >= kMaxTableNesting || !FindNestingCell(table, &table, &row, &column)) return 0;
            continue;
        }
        if (!skipEmpty || CellHasText(table->rows[row].firstCell[column])) break;
    }
    if (!EnterCell(view, table, row, column, direction)) return 0;
    if (vertical) PlaceAtPageX(view, pageX);
    if (scroll) ScrollCursorIntoView(view, 1);
    return 1;
}

int BeginCellBlock(Document*, DocumentView* view) {
    if (!view->currentTable) return 0;
    return SelectCellBlock(view, view->cellRow, view->cellColumn, view->cellRow, view->cellColumn);
}

void ShowCellRange(DocumentView* view) {
    char from[kCellNameSize], to[kCellNameSize], range[2 * kCellNameSize];
    CellName(view->cellRow, view->cellColumn, from, sizeof from);
    CellName(view->cellEndRow, view->cellEndColumn, to, sizeof to);
    FormatText(range, sizeof range, "%s-%s", from, to);
    SetStatusText(kStatusTableField, range, 0);
}

int ExtendCellBlock(Document* document, DocumentView* view, int direction, int shift) {
    auto* table = static_cast<Table*>(view->currentTable);
    if (!table || view->selectionKind != kSelectionCells) return 0;
    if (shift) {
        MoveTableCursor(document, view, direction, 0, 1, 1);
        ShowCellRange(view);
        return 1;
    }
    // Without Shift the block goes and the caret stands at the start of the cursor cell.
    view->selectionKind = kSelectionCaret;
    view->selectionShown = 0;
    RedrawCellBlock(view);
    if (view->cellRow < 0 || view->cellRow >= table->rowCount) return 1;
    EnterCell(view, table, view->cellRow, view->cellColumn, kCellRight);
    return 1;
}

int ExitTableToText(Document* document, DocumentView* view, DocObject* tableObject, int direction) {
    if (!tableObject || !(tableObject->flags & kObjectInline) || !tableObject->anchorParagraph) return 0;
    TextFlow* flow = tableObject->anchorFlow ? tableObject->anchorFlow : document->mainFlow;
    Paragraph* paragraph = tableObject->anchorParagraph;
    if (!flow || !paragraph->lines || paragraph->lineCount <= 0) return 0;
    const int32_t pageX = view->cursor.rememberedX + FlowLeft(view);
    TextPosition position{};
    const bool after = direction == kCellDown || direction == kCellRight;
    if (!PositionAtLineColumn(&position, paragraph, after ? paragraph->lineCount - 1 : 0, 0)) return 0;
    if (after) {
        if (MoveFailed(NextParagraph(flow, &position, 0))) ParagraphEnd(flow, &position);
    } else {
        MoveRowUp(flow, &position, 1, 1);
    }
    // No text before (or after) the table: the caret stays in its cell, as
    // the table paragraph itself takes no typing.
    if (position.paragraph == paragraph) return 0;
    if (!AttachViewToFlow(flow, view)) return 0;
    SetStatusText(kStatusTableField, nullptr, 0);
    if (!SetSelection(flow, view, &position, &position)) return 0;
    if (direction == kCellUp || direction == kCellDown) PlaceAtPageX(view, pageX);
    return 1;
}
