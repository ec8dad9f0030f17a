#include "tables/layout/table_layout.h"

#include <algorithm>

#include "base/numbers/muldiv.h"
#include "document/apply/format_sync.h"
#include "document/model/document.h"
#include "document/model/document_hooks.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/formatter_state.h"
#include "tables/layout/cell_flows.h"
#include "tables/layout/row_splitting.h"
#include "tables/model/cell_selection.h"
#include "tables/model/table.h"

namespace {

constexpr int32_t kMaxCoordinate = 32767;

int16_t Clamp16(int32_t value) {
    return static_cast<int16_t>(std::clamp<int32_t>(value, -kMaxCoordinate, kMaxCoordinate));
}

// The bottom of the main text's block on the page, or as far as a block reaches.
int32_t PageBottom(const Document* document, int page) {
    const TextFlow* main = document->mainFlow;
    if (!main || page < 0 || page >= main->pageCount) return kMaxCoordinate;
    return main->pageRecords[page].rect[3];
}

// Where the cells of a row that may break over pages or linked frames end
// in its block, and where they go on in the blocks after it.
struct RowBreak {
    bool splits = false;
    int32_t bottom = 0;   // the block's text bottom
    int32_t nextTop = 0;  // the text top of the blocks after, below the header rows
};

RowBreak RowBreakAt(Document* document, Table* table, int row) {
    RowBreak at;
    const TableRow& record = table->rows[row];
    const auto* object = table->ownerKind == kTableOwnedByObject ? static_cast<DocObject*>(table->owner) : nullptr;
    // The row's block of the text it stands in: a page of the main text or a frame of a chain.
    const TextFlow* text = object && object->anchorFlow ? object->anchorFlow : document->mainFlow;
    const int index = record.pageColumn & kLinePageIndexMask;
    if (!text || index >= text->pageCount) return at;
    const PageRecord& block = text->pageRecords[index];
    const int32_t top = block.insets[1];
    at.bottom = block.rect[3] - block.rect[1] - block.insets[3];
    const bool atColumnTop = record.position[0] <= top || (record.flags & kRowRepeatsHeader);
    at.splits = at.bottom > record.position[0] && RowMaySplit(document, table, row, atColumnTop);
    // The pages of the main text are alike; each frame of a chain has its own size.
    const bool frames = text != document->mainFlow && index + 1 < text->pageCount;
    at.nextTop = PartTopInBlock(table, row, frames ? text->pageRecords[index + 1] : block);
    return at;
}

int32_t ScaledWidth(int32_t width, int32_t oldWidth, int32_t newWidth) {
    if (oldWidth == 0) return newWidth;
    return static_cast<int32_t>(MulDivRoundUnsigned(static_cast<uint32_t>(std::max(newWidth, 0)),
                                                    static_cast<uint32_t>(std::max(width, 0)),
                                                    static_cast<uint32_t>(oldWidth)));
}

// Cells scaled one after another by their edges: each width rounded on its own, they would fill the new
// width a unit or more short or over.
struct EdgeScale {
    int32_t oldWidth, newWidth;
    int32_t oldEdge = 0, newEdge = 0;
    int16_t Next(int32_t width) {
        oldEdge += width;
        // A cell of negative width ends where the one before it does: no edge goes back.
        const int32_t edge = std::max(ScaledWidth(oldEdge, oldWidth, newWidth), newEdge);
        const int16_t scaled = Clamp16(edge - newEdge);
        newEdge = edge;
        return scaled;
    }
};

int32_t LayoutRows(Document* document, Table* table, int first, int count, int page, int32_t x, int32_t y,
                   int32_t width, int keepPositions, int depth);

int32_t LayoutCells(Document* document, DocumentView* view, Table* table, int row, int page, int32_t heightLimit,
                    int32_t oldWidth, int32_t newWidth, int depth, const RowBreak& rowBreak) {
    TableRow& record = table->rows[row];
    const bool scale = oldWidth != newWidth;
    int32_t x = record.xOffset;
    int fromRight = record.cellCount;
    EdgeScale fromLeft{oldWidth, newWidth};
    for (int c = 0; c < record.cellCount; ++c) {
        TableCell& cell = record.firstCell[c];
        if (cell.flags & kCellFromRightEnd) {
            fromRight = c;
            break;
        }
        if (scale && !(cell.flags & kCellFitsText)) cell.width = fromLeft.Next(cell.width);
        cell.x = Clamp16(x);
        x += cell.width;
    }
    int32_t used = x - record.xOffset;
    if (fromRight < record.cellCount) {
        // These cells end at the row's right end, each where the next begins.
        int32_t end = record.xOffset + table->width;
        EdgeScale fromEnd{oldWidth, newWidth};
        for (int c = record.cellCount - 1; c >= fromRight; --c) {
            TableCell& cell = record.firstCell[c];
            if (scale && !(cell.flags & kCellFitsText)) cell.width = fromEnd.Next(cell.width);
            cell.x = Clamp16(end - cell.width);
            end = cell.x;
        }
        used = table->width;
    }
    const int32_t top = record.position[0];
    for (int c = 0; c < record.cellCount; ++c) {
        TableCell& cell = record.firstCell[c];
        switch (cell.flags & kCellKindMask) {
            case kCellEmpty:
                cell.flags &= static_cast<uint16_t>(~kCellResized);
                break;
            case kCellText: {
                if (!cell.flow) break;
                const PageRecord& block = cell.flow->pageRecords[0];
                const int32_t oldHeight = block.rect[3] - block.rect[1];
                const int32_t limit = rowBreak.splits ? rowBreak.bottom - top : heightLimit;
                SetCellFlowFrame(view, cell.flow, cell.x, top, cell.width, limit,
                                 (cell.flags & kCellFitsText) ? FitCellTextWidth(table, row, c) : cell.width, page);
                const int moved = SetContinuationTop(cell.flow, rowBreak.splits, rowBreak.nextTop);
                // A cell whose text goes on, or would now, breaks its lines again
                // where the room on its page or the pages after changed.
                const int32_t height = block.rect[3] - block.rect[1];
                if ((height != oldHeight || moved) && (CellContinuedParts(cell) > 0 || cell.height > height))
                    InvalidateFlowLayout(cell.flow, nullptr, kInvalidateNoReuse);
                break;
            }
            case kCellNestedTable: {
                if (!cell.nested) break;
                const int32_t packed =
                    LayoutRows(document, cell.nested, 0, cell.nested->rowCount, page, cell.x + cell.margins[0],
                               top + cell.margins[1], cell.width - cell.margins[0] - cell.margins[2], 0, depth + 1);
                if (packed == kTableLayoutFailed) return -1;
                cell.height = Clamp16(((packed >> 16) & 0xFFFF) + cell.margins[1] + cell.margins[3]);
                break;
            }
            default:
                break;
        }
    }
    return used;
}

int32_t LayoutRows(Document* document, Table* table, int first, int count, int page, int32_t x, int32_t y,
                   int32_t width, int keepPositions, int depth) {
    if (!table || depth > kMaxTableNesting || first < 0) return kTableLayoutFailed;
    count = std::min(count, table->rowCount - first);
    DocumentView* view = document->firstView;
    const int32_t oldWidth = table->width;
    const int32_t bottom = PageBottom(document, page);
    table->left = x;
    int32_t top = y, widest = 0;
    int32_t carriedX = x;
    for (int r = first; r < first + count; ++r) {
        TableRow& row = table->rows[r];
        if (keepPositions &&
            (row.xOffset != carriedX || (r > first && row.pageColumn != table->rows[r - 1].pageColumn))) {
            // Another page or column: a new stack from the row's own top.
            top = row.position[0];
            carriedX = row.xOffset;
        } else {
            row.xOffset = Clamp16(carriedX);
            if (!keepPositions) row.pageColumn = static_cast<int16_t>(page);
        }
        row.position[0] = row.position[1] = Clamp16(top);
        // An exact row's cells end where the row does: their text is cut there.
        const int32_t limit = (row.flags & kRowExactHeight) ? row.minHeight : keepPositions ? bottom : bottom - top;
        const RowBreak rowBreak = keepPositions ? RowBreakAt(document, table, r) : RowBreak{};
        const int32_t used = LayoutCells(document, view, table, r, page, limit, oldWidth, width, depth, rowBreak);
        if (used < 0) return kTableLayoutFailed;
        const int32_t height = TableRowHeight(row);
        row.height = Clamp16(height);
        widest = std::max(widest, used);
        top += height;
    }
    if (first == 0 && count == table->rowCount) table->width = widest;
    return static_cast<int32_t>((static_cast<uint32_t>(top - y) << 16) | (static_cast<uint32_t>(widest) & 0xFFFF));
}

}  // namespace

int32_t LayoutTableRows(Document* document, Table* table, int first, int count, int page, int32_t x, int32_t y,
                        int32_t width, int keepPositions) {
    return LayoutRows(document, table, first, count, page, x, y, width, keepPositions, 0);
}

int32_t LayoutRowCells(Document* document, DocumentView* view, Table* table, int row, int page, int32_t heightLimit,
                       int32_t oldWidth, int32_t newWidth) {
    if (!table || row < 0 || row >= table->rowCount) return -1;
    return LayoutCells(document, view, table, row, page, heightLimit, oldWidth, newWidth, 0, RowBreak{});
}

int SetCellFlowFrame(DocumentView* view, TextFlow* flow, int32_t x, int32_t y, int32_t width, int32_t heightLimit,
                     int32_t textWidth, int page) {
    PageRecord& block = flow->pageRecords[0];
    const int32_t previousWidth = block.rect[2] - block.rect[0];
    const bool moved = block.rect[0] != Clamp16(x) || width != previousWidth;
    block.rect[0] = Clamp16(x);
    block.rect[1] = Clamp16(y);
    block.rect[2] = Clamp16(x + width);
    block.rect[3] = Clamp16(std::min<int32_t>(y + heightLimit, kMaxCoordinate));
    block.textWidth = Clamp16(textWidth);
    block.pageIndex = static_cast<int16_t>(page);
    if (width != previousWidth)
        InvalidateFlowLayout(flow, nullptr, kInvalidateNoReuse);
    else if (view && view->currentFlow == flow)
        PlaceViewCaret(view);
    // The ruler over the cell shows its text column: it reads the new one.
    if (moved) {
        for (DocumentView* shown = flow->document->firstView; shown; shown = shown->nextOfDocument)
            if (shown->currentFlow == flow) RequestParaFormatSync(shown);
    }
    return 1;
}

int32_t FitCellTextWidth(const Table* table, int row, int cell) {
    const TableRow& record = table->rows[row];
    int32_t sum = 0;
    for (int c = 0; c < record.cellCount; ++c) sum += record.firstCell[c].width;
    const int32_t free = table->width - sum;
    const int32_t width = record.firstCell[cell].width;
    return free >= 0 ? width + free : width;
}

int FitTableObject(Document* document, DocObject* tableObject, int page) {
    auto* object = static_cast<TableObject*>(tableObject);
    Table* table = object->table;
    if (!table) return 1;
    const int16_t* m = object->margins;
    if (object->flags & kObjectInline) {
        // The rows of a table in the text stand where their lines put them.
        int32_t height = 0;
        for (int r = 0; r < table->rowCount; ++r) height += TableRowHeight(table->rows[r]);
        object->width = std::max(object->width, table->width);
        object->height = height;
        return 1;
    }
    const int32_t packed = LayoutTableRows(document, table, 0, table->rowCount, page, object->x + m[0],
                                           object->y + m[1], object->width - m[0] - m[2], 0);
    if (packed == kTableLayoutFailed) return 0;
    object->height = ((static_cast<uint32_t>(packed) >> 16) & 0xFFFF) + m[1] + m[3];
    object->width = (packed & 0xFFFF) + m[0] + m[2];
    return 1;
}

int RelayoutTableOwner(Document* document, Table* table, int row) {
    int column = 0;
    // A nested table's owner is the cell of its parent that holds it.
    for (int depth = 0; table && table->ownerKind == kTableOwnedByCell; ++depth) {
        auto* parent = static_cast<Table*>(table->owner);
        if (depth > kMaxTableNesting || !FindCellOfContent(parent, table, &row, &column)) return 0;
        table = parent;
    }
    if (!table || table->ownerKind != kTableOwnedByObject || !table->owner) return 0;
    auto* object = static_cast<DocObject*>(table->owner);
    if (object->anchorFlow) {
        if (!object->anchorParagraph) return 1;
        TextPosition at{};
        at.paragraph = object->anchorParagraph;
        at.ordinal = at.paragraph->ordinal;
        InvalidateFlowLayout(object->anchorFlow, &at, 0);
        return 1;
    }
    InvalidateDocumentObject(document, object);
    const int fitted = FitTableObject(document, object, object->page);
    InvalidateDocumentObject(document, object);
    return fitted;
}

int TableRowLineSize(const DocObject* tableObject, int row, int32_t* width, int32_t* height) {
    const Table* table = static_cast<const TableObject*>(tableObject)->table;
    if (!table || row < 0 || row >= table->rowCount) return 0;
    *width = std::max(tableObject->width, table->width);
    // Measured where the formatter stands: a row that breaks over pages fills the room left.
    const FormatterState& f = formatterState;
    const Document* document = tableObject->anchorFlow ? tableObject->anchorFlow->document : nullptr;
    *height = RowLineHeight(document, table, row, FormatterY(), f.columnTop, f.columnBottom);
    return 1;
}

namespace {

// The first line of a cell's text that takes part in lining up baselines.
LineRecord* BaselineLine(const TableCell& cell) {
    if (!(cell.flags & kCellAlignBaseline) || (cell.flags & kCellKindMask) != kCellText || !cell.flow) return nullptr;
    Paragraph* first = cell.flow->firstParagraph;
    return first && first->lines && first->lineCount > 0 ? &first->lines[0] : nullptr;
}

}  // namespace

int32_t AlignRowBaselines(Table* table, int row, int column) {
    TableRow& record = table->rows[row];
    int32_t greatest = -1;
    for (int c = 0; c < record.cellCount; ++c)
        if (const LineRecord* line = BaselineLine(record.firstCell[c]))
            greatest = std::max<int32_t>(greatest, line->ascent & kAscentMask);
    if (greatest < 0) return 0;
    int32_t moved = 0;
    for (int c = 0; c < record.cellCount; ++c) {
        TableCell& cell = record.firstCell[c];
        const LineRecord* line = BaselineLine(cell);
        if (!line) continue;
        const int32_t shift = cell.margins[1] + greatest - (line->ascent & kAscentMask) - line->textTop;
        if (shift == 0) continue;
        PageRecord& block = cell.flow->pageRecords[0];
        block.insets[1] = Clamp16(block.insets[1] + shift);
        cell.height = Clamp16(cell.height + shift);
        for (Paragraph* p = cell.flow->firstParagraph; p; p = p->next) {
            for (int i = 0; i < p->lineCount; ++i) {
                p->lines[i].textTop = Clamp16(p->lines[i].textTop + shift);
                p->lines[i].rowTop = Clamp16(p->lines[i].rowTop + shift);
            }
        }
        if (c == column) moved = shift;
    }
    return moved;
}

int FitCellWidthToText(TextFlow* flow, Table* table, TableCell* cell, int row) {
    const PageRecord& block = flow->pageRecords[0];
    const int32_t available = block.textWidth - block.insets[0] - block.insets[2];
    int32_t widest = 0;
    for (Paragraph* p = flow->firstParagraph; p && p->next; p = p->next)
        for (int i = 0; i < p->lineCount; ++i) widest = std::max<int32_t>(widest, p->lines[i].width);
    const int16_t width =
        Clamp16(cell->margins[0] + std::min(widest, std::max(available, int32_t{0})) + cell->margins[2]);
    if (width == cell->width) return 1;
    cell->width = width;
    return RelayoutTableOwner(flow->document, table, row);
}

int CellFlowFormatted(TextFlow* flow, DocumentView* view, Table* table) {
    if (!flow || !table || (flow->flags & kFlowKindMask) != kFlowCell) return 0;
    int row = 0, column = 0;
    TableCell* cell = FindCellOfContent(table, flow, &row, &column);
    if (!cell) return 0;
    // The text may have ended in a block on a page after the row's own.
    const bool continues = flow->pageRecords[0].continuedTop > 0;
    const int parts = continues ? std::clamp<int>(formatterState.pageIndex, 0, flow->pageCount - 1) : 0;
    const PageRecord& block = flow->pageRecords[parts];
    const int16_t rowHeight = table->rows[row].height;
    if (cell->flags & kCellAlignBaseline) {
        const int32_t shift = AlignRowBaselines(table, row, column);
        if (shift != 0) {
            SetFormatterY(FormatterY() + shift);
            if (view && view->currentFlow == flow) {
                LocateViewCursor(flow, view, &view->cursor);
                PlaceViewCaret(view);
            }
        }
    }
    // Text that ran past the cell's only block is as tall as all its blocks:
    // counted from the last alone, the row took too little room and the text
    // after the table was drawn over the cell.
    int32_t above = 0;
    for (int b = parts; b < formatterState.pageIndex && b + 1 < flow->pageCount; ++b)
        above += flow->pageRecords[b].rect[3] - flow->pageRecords[b].rect[1] - flow->pageRecords[b].insets[3];
    cell->height = static_cast<int16_t>(std::min<int32_t>(above + FormatterY() + block.insets[3], kNoBound));
    // Only a cell that goes on, or one of a row that does, can change how the row breaks.
    const int splitChanged = parts > 0 || table->rows[row].continuedParts > 0 ? SettleRowSplit(table, row) : 0;
    UpdateRowHeight(flow->document, table, row);
    // A table on a page moves the rows below and grows with the row; a
    // table in the text has its paragraph laid out again.
    if (table->rows[row].height != rowHeight || splitChanged) RelayoutTableOwner(flow->document, table, row);
    if (cell->flags & kCellFitsText) return FitCellWidthToText(flow, table, cell, row);
    return 1;
}
