/*
 * Decides whether a table row too tall for the room left in its column may go on to the next page,
 * and how much of it has to stay behind. RowLineHeight puts the question to RowMaySplit and
 * RowSplitMinimum before it gives out a height cut to the room. The outcome of laying out the
 * cells is read from each flow's first page record and the pages of its lines; SettleRowSplit
 * condenses it into the row's part count and heights, which RowPartArea then reads.
 */
#include "tables/row_splitting.h"

#include <algorithm>

#include "document/formats/column_layout.h"
#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "tables/cell_selection.h"
#include "tables/table.h"

namespace {

constexpr int32_t kMaxCoordinate = 32767;

// The range is symmetric, so -32768 does not come out: 40000 gives 32767 and -40000 gives -32767.
int16_t Clamp16(int32_t value) {
    return static_cast<int16_t>(std::clamp<int32_t>(value, -kMaxCoordinate, kMaxCoordinate));
}

// Nested and clipboard tables fail the owner test. An object without an anchor paragraph passes,
// and a layout index beyond the document's records counts as a single column.
bool InTextColumn(const Document* document, const Table* table) {
    if (table->ownerKind != kTableOwnedByObject || !table->owner) return false;
    const auto* object = static_cast<const DocObject*>(table->owner);
    // Only the main text's pages are known to come one after another.
    if (!(object->flags & kObjectInline) || object->anchorFlow != document->mainFlow) return false;
    if (!object->anchorParagraph) return true;
    const int layout = object->anchorParagraph->columnLayout;
    return layout >= document->columnLayouts.count || document->columnLayouts.records[layout].columnCount <= 1;
}

}  // namespace

bool RowMaySplit(const Document* document, const Table* table, int row, bool atColumnTop) {
    if (!document || !table || row < 0 || row >= table->rowCount) return false;
    const uint16_t flags = table->rows[row].flags;
    if (flags & kRowExactHeight) return false;
    // At the top of a column a no-break row may split after all: moving it on would gain no room.
    if ((flags & kRowNoBreak) && !atColumnTop) return false;
    return InTextColumn(document, table);
}

// The least is the deepest need among the text cells: down to the end of the second text row, plus
// the bottom margin. With textTop 60, rowAdvance 240, a second row whose text starts 20 below its
// top and is 200 high, and margin 60, it is 60 + 460 + 60 = 580.
int32_t RowSplitMinimum(const Table* table, int row) {
    const TableRow& record = table->rows[row];
    int32_t least = 0;
    for (int c = 0; c < record.cellCount; ++c) {
        const TableCell& cell = record.firstCell[c];
        if ((cell.flags & kCellKindMask) != kCellText || !cell.flow) continue;
        // The first two rows of the cell's text (one when it has no more).
        const LineRecord* rows[2] = {};
        int found = 0;
        // The walk stops before the last paragraph of the chain, so a flow with only one paragraph
        // yields no rows.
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
    // With y 900, bottom 1100 and a row of 400 the room is 200: a minimum of 150 gives 200, a
    // minimum of 250 gives the whole 400, which does not fit here.
    return room >= RowSplitMinimum(table, row) ? room : whole;
}

int32_t ContinuationHeaderSpace(const Table* table, int row, int32_t columnHeight) {
    int32_t height = 0;
    const int headers = HeaderRowCount(table, &height);
    if (headers == 0 || row < headers) return 0;
    // The headers are left out when they and the row's minimum do not fit one column together.
    return height + RowSplitMinimum(table, row) <= columnHeight ? height : 0;
}

int CellContinuedParts(const TableCell& cell) {
    if ((cell.flags & kCellKindMask) != kCellText || !cell.flow || cell.flow->pageRecords[0].continuedTop <= 0)
        return 0;
    const Paragraph* last = nullptr;
    // Paragraphs without lines are skipped; the page of the last line found is the number of
    // continued parts.
    for (const Paragraph* p = cell.flow->firstParagraph; p; p = p->next)
        if (p->lineCount > 0 && p->lines) last = p;
    return last ? LinePage(last->lines[last->lineCount - 1]) : 0;
}

int RowPartArea(const Table* table, int row, int part, int32_t* top, int32_t* height) {
    if (!table || row < 0 || row >= table->rowCount) return 0;
    const TableRow& record = table->rows[row];
    if (part < 1 || part > record.continuedParts) return 0;
    for (int c = 0; c < record.cellCount; ++c) {
        const TableCell& cell = record.firstCell[c];
        if ((cell.flags & kCellKindMask) != kCellText || !cell.flow) continue;
        const PageRecord& first = cell.flow->pageRecords[0];
        if (first.continuedTop <= 0) continue;
        *top = first.continuedTop;
        *height = part == record.continuedParts ? record.continuedHeight : first.rect[3] - first.continuedTop;
        return 1;
    }
    return 0;
}

int SetContinuationTop(TextFlow* flow, bool splits, int32_t top) {
    // Never 0 where it splits: 0 marks a block whose text does not go on.
    const int16_t value = splits ? std::max<int16_t>(Clamp16(top), 1) : 0;
    PageRecord& first = flow->pageRecords[0];
    if (first.continuedTop == value) return 0;
    first.continuedTop = value;
    return 1;
}

// Returns 1 only when the row's record changed.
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
        // Only cells that reach the last part count for its height. With parts 2, 1, 2 and cell
        // heights 300, 900, 450 the last height is 450.
        if (CellContinuedParts(cell) == parts) last = std::max<int32_t>(last, cell.height);
    }
    // A row that did not split before and does not now is unchanged, whatever its heights.
    if (parts == record.continuedParts && (parts == 0 || (last == record.continuedHeight && first == record.height)))
        return 0;
    record.continuedParts = static_cast<int16_t>(parts);
    record.continuedHeight = Clamp16(last);
    if (parts > 0) record.height = Clamp16(first);
    return 1;
}
