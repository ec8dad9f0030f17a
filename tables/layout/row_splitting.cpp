#include "tables/layout/row_splitting.h"

#include <algorithm>

#include "document/formats/column_layout.h"
#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "layout/formatter/formatter_state.h"
#include "layout/formatter/page_breaking.h"
#include "tables/model/cell_selection.h"
#include "tables/model/table.h"

namespace {

constexpr int32_t kMaxCoordinate = 32767;

int16_t Clamp16(int32_t value) {
    return static_cast<int16_t>(std::clamp<int32_t>(value, -kMaxCoordinate, kMaxCoordinate));
}

// The table object of a table standing in the main text, or NULL.
const DocObject* MainTextObject(const Document* document, const Table* table) {
    if (table->ownerKind != kTableOwnedByObject || !table->owner) return nullptr;
    const auto* object = static_cast<const DocObject*>(table->owner);
    // Only the main text's pages are known to come one after another.
    if (!(object->flags & kObjectInline) || object->anchorFlow != document->mainFlow) return nullptr;
    return object;
}

// The columns the table's rows stand in; NULL for one column.
const ColumnLayout* RowColumns(const Document* document, const DocObject* object) {
    if (!object->anchorParagraph) return nullptr;
    const int layout = object->anchorParagraph->columnLayout;
    if (layout >= document->columnLayouts.count) return nullptr;
    const ColumnLayout& columns = document->columnLayouts.records[layout];
    return columns.columnCount > 1 ? &columns : nullptr;
}

bool InTextColumn(const Document* document, const Table* table) {
    const DocObject* object = MainTextObject(document, table);
    if (!object) return false;
    const ColumnLayout* columns = RowColumns(document, object);
    if (!columns) return true;
    // A row goes on in the next column from the same top down to the same
    // bottom: only columns that fill the page's text area where the row is
    // placed (as the formatter stands on its line) do so, not those of a
    // region that starts or ends within the page or is balanced shorter (nor
    // where the columns are not shown, as in an outline).
    const FormatterState& f = formatterState;
    return f.columnCount == columns->columnCount && f.columnTop == f.pageTextTop && f.columnBottom == f.pageTextBottom;
}

}  // namespace

bool RowMaySplit(const Document* document, const Table* table, int row, bool atColumnTop) {
    if (!document || !table || row < 0 || row >= table->rowCount) return false;
    const uint16_t flags = table->rows[row].flags;
    if (flags & kRowExactHeight) return false;
    if ((flags & kRowNoBreak) && !atColumnTop) return false;
    return InTextColumn(document, table);
}

int32_t RowSplitMinimum(const Table* table, int row) {
    const TableRow& record = table->rows[row];
    int32_t least = 0;
    for (int c = 0; c < record.cellCount; ++c) {
        const TableCell& cell = record.firstCell[c];
        if ((cell.flags & kCellKindMask) != kCellText || !cell.flow) continue;
        // The first two rows of the cell's text (one when it has no more).
        const LineRecord* rows[2] = {};
        int found = 0;
        for (const Paragraph* p = cell.flow->firstParagraph; p && p->next && found < 2; p = p->next)
            for (int i = 0; i < p->lineCount && found < 2; ++i)
                if (p->lines[i].flags & kLineRowStart) rows[found++] = &p->lines[i];
        if (found == 0) continue;
        const int32_t depth = found == 2
                                  ? rows[0]->rowAdvance + rows[1]->textTop - rows[1]->rowTop + rows[1]->textHeight
                                  : rows[0]->textHeight;
        least = std::max<int32_t>(least, rows[0]->textTop + depth + cell.margins[3]);
    }
    return least > 0 ? least : record.minHeight;
}

int32_t RowLineHeight(const Document* document, const Table* table, int row, int32_t y, int32_t columnTop,
                      int32_t columnBottom) {
    const int32_t whole = TableRowHeight(table->rows[row]);
    const int32_t room = columnBottom - y;
    if (y + whole <= columnBottom || !RowMaySplit(document, table, row, y == columnTop)) return whole;
    return room >= RowSplitMinimum(table, row) ? room : whole;
}

int32_t ContinuationHeaderSpace(const Table* table, int row, int32_t columnHeight) {
    int32_t height = 0;
    const int headers = HeaderRowCount(table, &height);
    if (headers == 0 || row < headers) return 0;
    return height + RowSplitMinimum(table, row) <= columnHeight ? height : 0;
}

int CellContinuedParts(const TableCell& cell) {
    if ((cell.flags & kCellKindMask) != kCellText || !cell.flow || cell.flow->pageRecords[0].continuedTop <= 0)
        return 0;
    const Paragraph* last = nullptr;
    for (const Paragraph* p = cell.flow->firstParagraph; p; p = p->next)
        if (p->lineCount > 0 && p->lines) last = p;
    return last ? LinePage(last->lines[last->lineCount - 1]) : 0;
}

int RowPartPlace(const Table* table, int row, int part, int* block, int32_t* shift) {
    if (!table || row < 0 || row >= table->rowCount || part < 1) return 0;
    const TableRow& record = table->rows[row];
    const auto location = static_cast<uint16_t>(record.pageColumn);
    const int rowBlock = location & kLinePageIndexMask;
    *block = rowBlock + part;
    *shift = 0;
    if (table->ownerKind != kTableOwnedByObject || !table->owner) return 1;
    const auto* object = static_cast<const DocObject*>(table->owner);
    const TextFlow* main = object->anchorFlow;
    const ColumnLayout* columns = main ? RowColumns(main->document, object) : nullptr;
    if (!columns || rowBlock >= main->pageCount) return 1;
    // The parts fill the columns after the row's own, then those of the next pages.
    const int count = columns->columnCount;
    const int column = std::min<int>(location >> kLineColumnShift, count - 1);
    const PageRecord& page = main->pageRecords[rowBlock];
    int32_t spacing = columns->spacing;
    const int32_t width = ColumnWidth(page.rect[2] - page.rect[0] - page.insets[0] - page.insets[2], count, &spacing);
    const int at = column + part;
    *block = rowBlock + at / count;
    *shift = (at % count - column) * (width + spacing);
    return 1;
}

int RowPartArea(const Table* table, int row, int part, RowPart* area) {
    if (!table || row < 0 || row >= table->rowCount) return 0;
    const TableRow& record = table->rows[row];
    if (part < 1 || part > record.continuedParts) return 0;
    for (int c = 0; c < record.cellCount; ++c) {
        const TableCell& cell = record.firstCell[c];
        if ((cell.flags & kCellKindMask) != kCellText || !cell.flow) continue;
        const PageRecord& first = cell.flow->pageRecords[0];
        if (first.continuedTop <= 0) continue;
        area->top = first.continuedTop;
        area->height = part == record.continuedParts ? record.continuedHeight : first.rect[3] - first.continuedTop;
        return RowPartPlace(table, row, part, &area->block, &area->shift);
    }
    return 0;
}

int CellPartPlace(const TextFlow* flow, int part, int* block, int32_t* shift) {
    if (!flow || (flow->flags & kFlowKindMask) != kFlowCell) return 0;
    auto* table = static_cast<Table*>(flow->owner);
    int row = 0, column = 0;
    if (!table || !FindCellOfContent(table, flow, &row, &column)) return 0;
    return RowPartPlace(table, row, part, block, shift);
}

int SetContinuationTop(TextFlow* flow, bool splits, int32_t top) {
    // Never 0 where it splits: 0 marks a block whose text does not go on.
    const int16_t value = splits ? std::max<int16_t>(Clamp16(top), 1) : 0;
    PageRecord& first = flow->pageRecords[0];
    if (first.continuedTop == value) return 0;
    first.continuedTop = value;
    return 1;
}

int SettleRowSplit(Table* table, int row) {
    TableRow& record = table->rows[row];
    int parts = 0;
    int32_t last = 0, first = record.height;
    for (int c = 0; c < record.cellCount; ++c) {
        const TableCell& cell = record.firstCell[c];
        const int cellParts = CellContinuedParts(cell);
        if (cellParts <= parts) continue;
        parts = cellParts;
        first = cell.flow->pageRecords[0].rect[3] - cell.flow->pageRecords[0].rect[1];
    }
    for (int c = 0; c < record.cellCount && parts > 0; ++c) {
        const TableCell& cell = record.firstCell[c];
        if (CellContinuedParts(cell) == parts) last = std::max<int32_t>(last, cell.height);
    }
    if (parts == record.continuedParts && (parts == 0 || (last == record.continuedHeight && first == record.height)))
        return 0;
    record.continuedParts = static_cast<int16_t>(parts);
    record.continuedHeight = Clamp16(last);
    if (parts > 0) record.height = Clamp16(first);
    return 1;
}
