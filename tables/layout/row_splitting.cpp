#include "tables/layout/row_splitting.h"

#include <algorithm>

#include "document/formats/column_layout.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "layout/formatter/formatter_state.h"
#include "layout/formatter/page_breaking.h"
#include "tables/model/cell_selection.h"
#include "tables/model/table.h"

namespace {

constexpr int32_t kMaxCoordinate = 32767;

int16_t Clamp16(int32_t value) {
    return static_cast<int16_t>(std::clamp<int32_t>(value, -kMaxCoordinate, kMaxCoordinate));
}

// The table object of a table standing in the main text or in the text of
// a chain of linked frames, or NULL.
const DocObject* RunningTextObject(const Table* table) {
    if (table->ownerKind != kTableOwnedByObject || !table->owner) return nullptr;
    const auto* object = static_cast<const DocObject*>(table->owner);
    const TextFlow* text = object->anchorFlow;
    if (!(object->flags & kObjectInline) || !text) return nullptr;
    // Only the blocks of these follow one another: the main text's pages and
    // the frames of a chain (an inline frame is no link of a chain).
    if (text == text->document->mainFlow) return object;
    if ((text->flags & kFlowKindMask) != kFlowFrame || !text->owner) return nullptr;
    return (static_cast<const DocObject*>(text->owner)->flags & kObjectInline) ? nullptr : object;
}

// The frames' flow a table stands in, or NULL for the main text or elsewhere.
const TextFlow* FrameChainText(const Table* table) {
    const DocObject* object = RunningTextObject(table);
    return object && object->anchorFlow != object->anchorFlow->document->mainFlow ? object->anchorFlow : nullptr;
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
    const DocObject* object = RunningTextObject(table);
    if (!object) return false;
    const FormatterState& f = formatterState;
    if (const TextFlow* frames = FrameChainText(table)) {
        // A row goes on in the next frame of the chain: not from the last one,
        // nor in a frame set in columns.
        return f.flow == frames && f.columnCount <= 1 && f.pageIndex + 1 < frames->pageCount;
    }
    const ColumnLayout* columns = RowColumns(document, object);
    if (!columns) return true;
    // A row goes on in the next column from the same top down to the same
    // bottom: only columns that fill the page's text area where the row is
    // placed (as the formatter stands on its line) do so, not those of a
    // region that starts or ends within the page or is balanced shorter (nor
    // where the columns are not shown, as in an outline).
    return f.columnCount == columns->columnCount && f.columnTop == f.pageTextTop && f.columnBottom == f.pageTextBottom;
}

// How far right the main text of a page stands of that of another page:
// mirrored margins put the gutter inside, left on odd page numbers.
int32_t GutterShift(const Document* document, int page, int from) {
    if (!document->pages) return 0;
    const int index = document->pages[from].section;
    if (index < 0 || index >= document->sections.count) return 0;
    const Section& section = document->sections.records[index];
    return GutterLeft(section, page) - GutterLeft(section, from);
}

// Where the part stands and the room from its cells' top down to the text
// bottom of its block; `first` is the first block of a cell flow of the row.
int PartRoom(const Table* table, int row, int part, const PageRecord& first, RowPart* room) {
    if (!RowPartPlace(table, row, part, &room->block, &room->shift)) return 0;
    const TextFlow* frames = FrameChainText(table);
    if (!frames) {
        // The pages of the main text are alike: the first block's top and bottom hold.
        room->page = room->block;
        room->top = first.continuedTop;
        room->height = first.rect[3] - first.continuedTop;
        return 1;
    }
    // Each frame of a chain has a size of its own.
    if (room->block >= frames->pageCount) return 0;
    const PageRecord& block = frames->pageRecords[room->block];
    room->page = block.pageIndex;
    room->top = PartTopInBlock(table, row, block);
    room->height = block.rect[3] - block.rect[1] - block.insets[3] - room->top;
    return 1;
}

// The row of the outermost table that holds a cell flow, and whether the
// cell lies in that table itself.
const Table* OutermostRow(const TextFlow* flow, int* row, bool* direct) {
    auto* table = static_cast<Table*>(flow->owner);
    int column = 0;
    if (!table || !FindCellOfContent(table, flow, row, &column)) return nullptr;
    *direct = true;
    for (int depth = 0; table->ownerKind == kTableOwnedByCell; ++depth) {
        auto* parent = static_cast<Table*>(table->owner);
        if (depth > kMaxTableNesting || !parent || !FindCellOfContent(parent, table, row, &column)) return nullptr;
        table = parent;
        *direct = false;
    }
    return table;
}

}  // namespace

bool RowMaySplit(const Document* document, const Table* table, int row, bool atColumnTop) {
    if (!document || !table || row < 0 || row >= table->rowCount) return false;
    const TableRow& record = table->rows[row];
    if (record.flags & kRowExactHeight) return false;
    if ((record.flags & kRowNoBreak) && !atColumnTop) return false;
    // A table in a cell stacks its rows on the row's own page: the row would
    // leave those below the page's foot.
    for (int c = 0; c < record.cellCount; ++c)
        if ((record.firstCell[c].flags & kCellKindMask) == kCellNestedTable) return false;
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

int32_t PartTopInBlock(const Table* table, int row, const PageRecord& block) {
    const int32_t top = block.insets[1], bottom = block.rect[3] - block.rect[1] - block.insets[3];
    return top + ContinuationHeaderSpace(table, row, bottom - top);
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
    // In a chain of frames each part stands in the next frame, as far right in it as the row in its own.
    const DocObject* object = RunningTextObject(table);
    if (!object || FrameChainText(table)) return 1;
    const TextFlow* main = object->anchorFlow;
    const Document* document = main->document;
    if (rowBlock >= main->pageCount) return 1;
    if (const ColumnLayout* columns = RowColumns(document, object)) {
        // The parts fill the columns after the row's own, then those of the next pages.
        const int count = columns->columnCount;
        const int column = std::min<int>(location >> kLineColumnShift, count - 1);
        const PageRecord& page = main->pageRecords[rowBlock];
        int32_t spacing = columns->spacing;
        const int32_t width =
            ColumnWidth(page.rect[2] - page.rect[0] - page.insets[0] - page.insets[2], count, &spacing);
        const int at = column + part;
        *block = rowBlock + at / count;
        *shift = (at % count - column) * (width + spacing);
    }
    *shift += GutterShift(document, *block, rowBlock);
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
        if (!PartRoom(table, row, part, first, area)) return 0;
        if (part == record.continuedParts) area->height = record.continuedHeight;
        return 1;
    }
    return 0;
}

int RowOrPartArea(const Table* table, int row, int part, RowPart* area) {
    if (part > 0) return RowPartArea(table, row, part, area);
    if (!table || row < 0 || row >= table->rowCount) return 0;
    const TableRow& record = table->rows[row];
    *area = {record.pageColumn & kLinePageIndexMask, 0, record.position[0], TableRowHeight(record), 0};
    return 1;
}

int CellPartRoom(const TextFlow* flow, int part, RowPart* room) {
    if (!flow || (flow->flags & kFlowKindMask) != kFlowCell) return 0;
    auto* table = static_cast<Table*>(flow->owner);
    int row = 0, column = 0;
    if (!table || !FindCellOfContent(table, flow, &row, &column)) return 0;
    return PartRoom(table, row, part, flow->pageRecords[0], room);
}

int CellTextBlock(const TextFlow* flow, int part) {
    if (!flow || (flow->flags & kFlowKindMask) != kFlowCell) return -1;
    int row = 0;
    bool direct = false;
    const Table* table = OutermostRow(flow, &row, &direct);
    if (!table) return -1;
    int block = table->rows[row].pageColumn & kLinePageIndexMask;
    int32_t shift = 0;
    // A cell's later blocks stand in the parts of its row that go on.
    if (direct && part > 0 && flow->pageRecords[0].continuedTop > 0) RowPartPlace(table, row, part, &block, &shift);
    return block;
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
