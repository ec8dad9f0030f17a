#include "layout/formatter/object_layout.h"

#include "document/formats/column_layout.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "fields/fields.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/formatter_state.h"
#include "objects/model/shape_objects.h"
#include "tables/layout/row_splitting.h"
#include "tables/model/cell_selection.h"
#include "tables/model/table.h"

namespace {

// Objects nest (groups, tables in cells, frames in cells): a damaged chain
// that loops back stops here.
constexpr int kMaxNesting = 64;
constexpr uint32_t kRestartWhole = kInvalidateNoReuse | kInvalidatePosition;

// The running number of objects in layout order. It lives beside the
// formatter's row state: laying out a frame's or a cell's flow reloads that
// state, and the numbering must run on over every flow.
int32_t objectCounter = 0;
// The document being laid out again whole; its numbering setting holds for
// every object of the run, also when no view is at hand.
Document* reformatting = nullptr;

bool Numbering(const DocumentView* view) {
    const Document* d = reformatting ? reformatting : (view ? view->document : nullptr);
    return d && d->objectNumbering;
}

int16_t NextNumber() { return static_cast<int16_t>(++objectCounter); }

int FormatObjectAt(DocumentView* view, DocObject* object, bool invalidate, int depth);
int FormatCells(Table* table, DocumentView* view, bool invalidate, int depth);
int FormatCellTables(TextFlow* flow, DocumentView* view, bool invalidate, int depth);

// A flow's text laid out from its start when asked, and completely when stale.
int FormatCellOrFrameFlow(TextFlow* flow, DocumentView* view, bool invalidate) {
    if (invalidate && !InvalidateFlowLayout(flow, nullptr, kRestartWhole)) return 0;
    if (flow->formatState < kFlowVisibleFormatted) return 1;
    return FormatFlowCompletely(flow, view);
}

int FormatMembers(DocumentView* view, DocObject* group, bool invalidate, int depth) {
    for (DocObject* member = static_cast<GroupObject*>(group)->firstMember; member; member = member->next) {
        if (!FormatObjectAt(view, member, invalidate, depth + 1)) return 0;
    }
    return 1;
}

int FormatCellTables(TextFlow* flow, DocumentView* view, bool invalidate, int depth) {
    for (Paragraph* p = flow->firstParagraph; p; p = p->next) {
        if (!(p->flags & kParaTable)) continue;
        DocObject* table = ReadObjectAnchor(flow->document, p->text, p->length);
        if (table && !FormatObjectAt(view, table, invalidate, depth)) return 0;
    }
    return 1;
}

int FormatCells(Table* table, DocumentView* view, bool invalidate, int depth) {
    if (!table || depth > kMaxNesting) return 0;
    for (int r = 0; r < table->rowCount; ++r) {
        TableRow& row = table->rows[r];
        for (int c = 0; c < row.cellCount; ++c) {
            TableCell& cell = row.firstCell[c];
            switch (cell.flags & kCellKindMask) {
                case kCellText:
                    if (!cell.flow) break;
                    if (Numbering(view)) cell.flow->objectNumber = NextNumber();
                    // Tables standing in the cell's text have their cells laid out first, so that
                    // their rows are as high as those cells when the cell's text places them.
                    if (!FormatCellTables(cell.flow, view, invalidate, depth + 1) ||
                        !FormatCellOrFrameFlow(cell.flow, view, invalidate))
                        return 0;
                    break;
                case kCellNestedTable:
                    if (!FormatCells(cell.nested, view, invalidate, depth + 1)) return 0;
                    break;
                default:
                    break;
            }
        }
    }
    return 1;
}

int FormatObjectAt(DocumentView* view, DocObject* object, bool invalidate, int depth) {
    if (depth > kMaxNesting) return 0;
    if (Numbering(view)) {
        // A frame and its flow share one number: the flow takes it below.
        if (object->kind == kObjectTextFrame)
            object->objectNumber = static_cast<int16_t>(objectCounter + 1);
        else
            object->objectNumber = static_cast<int16_t>(object->page >= 0 ? NextNumber() : objectCounter);
    }
    switch (object->kind) {
        case kObjectTextFrame:
            return FormatFrameText(view, object, invalidate);
        case kObjectTable: {
            FormatterState& f = formatterState;
            // Fields in the cells read which table they stand in.
            f.currentTable = object;
            const int result = FormatCells(static_cast<TableObject*>(object)->table, view, invalidate, depth + 1);
            f.currentTable = nullptr;
            return result;
        }
        case kObjectGroup:
            return FormatMembers(view, object, invalidate, depth);
        default:
            return 1;
    }
}

// The objects of a section's list are laid out on the first page the list
// serves: an object made on a page of the other parity for the other list
// stands where the pages of its list show it.
void PlaceChainOnSection(DocObject* first, const Section& section, int list) {
    const int page = SectionListLayoutPage(section, list);
    for (DocObject* object = first; object; object = object->next) object->page = page;
}

int FormatSectionObjects(Document* d, DocumentView* view) {
    for (int s = 0; s < d->sections.count; ++s) {
        Section& section = d->sections.records[s];
        PageObjectList* lists = SectionPageObjectLists(d, &section);
        if (!lists) continue;
        for (int i = 0; i < section.listCount; ++i) {
            PlaceChainOnSection(lists[i].objects, section, i);
            if (!FormatObjectChain(view, lists[i].objects)) return 0;
        }
        section.layoutPageIndex = -1;
    }
    return 1;
}

int FormatPageObjects(Document* d, DocumentView* view) {
    const TextFlow* main = d->mainFlow;
    if (!d->pages) return 1;
    for (int page = 0; page < main->pageCount; ++page) {
        if (!FormatObjectChain(view, d->pages[page].objects)) return 0;
    }
    return 1;
}

int FormatNotes(Document* d, DocumentView* view) {
    for (int i = 0; i < d->notes.count && d->notes.records[i].frame; ++i) {
        if (!FormatObject(view, d->notes.records[i].frame, true)) return 0;
    }
    return 1;
}

// The object that holds a flow inline, or NULL when the flow is no part of
// another flow's text.
DocObject* InlineHolder(TextFlow* flow) {
    DocObject* holder = nullptr;
    switch (flow->flags & kFlowKindMask) {
        case kFlowCell:
            holder = CellFlowTableObject(flow);
            break;
        case kFlowFrame:
            holder = static_cast<DocObject*>(flow->owner);
            break;
        default:
            return nullptr;
    }
    return holder && (holder->flags & kObjectInline) && holder->anchorFlow ? holder : nullptr;
}

// The block of the holding flow in which the inner flow's block lies: that
// of the anchor's row, or for a cell that of its row or of the row's part
// (a table has one anchor a row, and no anchor line of its own).
int AnchorBlock(const TextFlow* inner, int innerBlock, const TextFlow* outer, const DocObject* holder) {
    if (outer->pageCount < 2 || (outer->flags & kFlowKindMask) == kFlowMain) return 0;
    int block = 0;
    if (holder->kind == kObjectTable) {
        block = CellTextBlock(inner, innerBlock);
    } else {
        const Paragraph* p = holder->anchorParagraph;
        if (!p || holder->anchorLine >= p->lineCount) return 0;
        block = LinePage(p->lines[holder->anchorLine]);
    }
    return block >= 0 && block < outer->pageCount ? block : 0;
}

}  // namespace

int FormatObject(DocumentView* view, DocObject* object, bool invalidate) {
    return FormatObjectAt(view, object, invalidate, 0);
}

int FormatFrameText(DocumentView* view, DocObject* frame, bool invalidate) {
    TextFlow* flow = static_cast<TextFrameObject*>(frame)->flow;
    if (!flow) return 0;
    if (Numbering(view)) flow->objectNumber = NextNumber();
    return FormatCellOrFrameFlow(flow, view, invalidate);
}

int FormatTableObject(DocumentView* view, DocObject* tableObject, bool invalidate) {
    return FormatTableCells(static_cast<TableObject*>(tableObject)->table, view, invalidate);
}

int FormatTableCells(Table* table, DocumentView* view, bool invalidate) {
    return FormatCells(table, view, invalidate, 0);
}

int FormatGroupObjects(DocumentView* view, DocObject* group, bool invalidate) {
    return FormatMembers(view, group, invalidate, 0);
}

int FormatObjectChain(DocumentView* view, DocObject* first) {
    for (DocObject* object = first; object; object = object->next) {
        if (!FormatObject(view, object, true)) return 0;
    }
    return 1;
}

int FormatAnchoredObjects(DocumentView* view, Paragraph* first, Paragraph* last) {
    Document* d = reformatting ? reformatting : (view ? view->document : nullptr);
    if (!d) return 0;
    for (Paragraph* p = first; p; p = p->next) {
        if (p->flags & kParaTable) {
            DocObject* table = ReadObjectAnchor(d, p->text, p->length);
            if (table && !FormatObject(view, table, true)) return 0;
        } else if (p->flags & kParaHasAnchors) {
            for (uint16_t at = 0; at < p->length && p->text[at];) {
                const auto c = static_cast<uint8_t>(p->text[at]);
                if (c == kCodeAnchor) {
                    DocObject* object = ReadObjectAnchor(d, p->text + at, p->length - at);
                    if (object && !FormatObject(view, object, true)) return 0;
                }
                at = NextUnitOffset(p->text, p->length, at);
            }
        }
        if (p == last) break;
    }
    return 1;
}

int UpdateCellMinHeight(Document* document, Table* table, TableCell* cell, int row) {
    const int format = ValidParaFormat(document, cell->paraFormat) ? cell->paraFormat : 0;
    if (!SelectCharFormatFont(document, document->paraFormats.records[format].charFormat, document->fontContext))
        return 0;
    if (cell->flags & kCellFitsText) cell->width = static_cast<int16_t>(cell->margins[0] + cell->margins[2]);
    const int32_t height = measuringFont.ascent + measuringFont.descent + cell->margins[1] + cell->margins[3];
    if (height != cell->height) {
        cell->height = static_cast<int16_t>(height);
        UpdateRowHeight(document, table, row);
    }
    return 1;
}

int ReformatDocument(Document* document, DocumentView* view) {
    const int status = BeginFormattingStatus();
    Document* const outer = reformatting;
    reformatting = document;
    if (document->objectNumbering) objectCounter = 0;
    int result = FormatSectionObjects(document, view) && FormatPageObjects(document, view) &&
                 FormatAnchoredObjects(view, document->mainFlow->firstParagraph, nullptr);
    if (result) {
        if (document->objectNumbering) document->objectNumber = NextNumber();
        result = ReformatFlow(document->mainFlow, view);
        if (!FormatNotes(document, view)) result = 0;
    }
    reformatting = outer;
    EndFormattingStatus(status);
    return result;
}

namespace {

// The table and row that the record's anchor stands for; NULL when it anchors none.
Table* AnchoredTable(Document* document, const Paragraph* paragraph, const LineRecord& record, int* row) {
    if (!(paragraph->flags & kParaTable) || !(record.flags & kLineObject) || record.textOffset >= paragraph->length)
        return nullptr;
    const char* code = paragraph->text + record.textOffset;
    const DocObject* object = ReadObjectAnchor(document, code, paragraph->length - record.textOffset);
    if (!object || object->kind != kObjectTable) return nullptr;
    Table* table = static_cast<const TableObject*>(object)->table;
    *row = AnchorOrdinal(code);
    return table && *row >= 0 && *row < table->rowCount ? table : nullptr;
}

}  // namespace

int32_t RepeatedHeaderSpace(Document* document, const Paragraph* paragraph, const LineRecord& record, bool atColumnTop,
                            int32_t columnHeight) {
    int row = 0;
    const Table* table = atColumnTop ? AnchoredTable(document, paragraph, record, &row) : nullptr;
    if (!table) return 0;
    int32_t height = 0;
    const int headers = HeaderRowCount(table, &height);
    if (headers == 0 || row < headers) return 0;
    // A row that may break over pages need only start below them.
    const int32_t least =
        RowMaySplit(document, table, row, true) ? RowSplitMinimum(table, row) : TableRowHeight(table->rows[row]);
    return height + least <= columnHeight ? height : 0;
}

int TableRowContinuation(Document* document, const Paragraph* paragraph, const LineRecord& record, int32_t columnHeight,
                         int32_t* pages, int32_t* bottom) {
    int row = 0;
    const Table* table = AnchoredTable(document, paragraph, record, &row);
    if (!table || table->rows[row].continuedParts <= 0) return 0;
    *pages = table->rows[row].continuedParts;
    *bottom = ContinuationHeaderSpace(table, row, columnHeight) + table->rows[row].continuedHeight;
    return 1;
}

namespace {

// Adds the parts of the anchored row that stand on the block.
int AddRowParts(Document* document, const Paragraph* p, const LineRecord& record, int blockIndex,
                ContinuedRowPart* parts, int count, int max) {
    int row = 0;
    Table* table = AnchoredTable(document, p, record, &row);
    if (!table) return count;
    DocObject* object = ReadObjectAnchor(document, p->text + record.textOffset, p->length - record.textOffset);
    for (int part = 1; part <= table->rows[row].continuedParts && count < max; ++part) {
        int block = 0;
        int32_t shift = 0;
        if (!RowPartPlace(table, row, part, &block, &shift) || block > blockIndex) break;
        if (block == blockIndex) parts[count++] = ContinuedRowPart{table, row, part, object};
    }
    return count;
}

}  // namespace

int ContinuedRowsOnBlock(Document* document, const TextFlow* text, int blockIndex, ContinuedRowPart* parts, int max) {
    if (blockIndex < 0 || blockIndex >= text->pageCount) return 0;
    const PageRecord& block = text->pageRecords[blockIndex];
    const Paragraph* p = block.firstPosition.paragraph;
    int line = p ? block.firstPosition.lineIndex : 0;
    int count = 0;
    // The row whose line is the last before the block's text may go on onto it.
    const Paragraph* before = p;
    int end = line;
    while (before && end == 0) {
        before = before->previous;
        end = before ? before->lineCount : 0;
    }
    if (blockIndex > 0 && before && (before->flags & kParaTable) && end <= before->lineCount && before->lines) {
        // A row's paragraph mark has a record of its own after the anchor's.
        int start = end - 1;
        while (start > 0 && !(before->lines[start].flags & kLineRowStart)) --start;
        for (int i = start; i < end; ++i)
            count = AddRowParts(document, before, before->lines[i], blockIndex, parts, count, max);
    }
    // In columns, a row placed on the block goes on in its next columns.
    const auto& layouts = document->columnLayouts;
    for (; p && p->next && count < max; p = p->next, line = 0) {
        if (!p->lines || line >= p->lineCount || LinePage(p->lines[line]) > blockIndex) break;
        if (!(p->flags & kParaTable) || p->columnLayout >= layouts.count ||
            layouts.records[p->columnLayout].columnCount <= 1)
            continue;
        for (int i = line; i < p->lineCount && LinePage(p->lines[i]) == blockIndex; ++i)
            count = AddRowParts(document, p, p->lines[i], blockIndex, parts, count, max);
    }
    return count;
}

void MarkRepeatedHeader(Document* document, const Paragraph* paragraph, const LineRecord& record, bool repeats) {
    int row = 0;
    Table* table = AnchoredTable(document, paragraph, record, &row);
    if (!table) return;
    uint16_t& flags = table->rows[row].flags;
    flags = static_cast<uint16_t>(repeats ? flags | kRowRepeatsHeader : flags & ~kRowRepeatsHeader);
}

int32_t TableAnchorExtra(Document* document, const Paragraph* paragraph, const LineRecord& record) {
    int row = 0;
    const Table* table = AnchoredTable(document, paragraph, record, &row);
    if (!table) return 0;
    int32_t extra = 0;
    for (int r = row; r + 1 < table->rowCount && (table->rows[r].flags & kRowKeepWithNext) && extra < kNoBound; ++r)
        extra += table->rows[r + 1].height;
    return extra < kNoBound ? extra : kNoBound;
}

void GetFlowBlockOrigin(TextFlow* flow, int blockIndex, int32_t* x, int32_t* y, int mode) {
    *x = 0;
    *y = 0;
    bool nested = false;
    TextFlow* inner = flow;
    int innerBlock = blockIndex;
    for (int depth = 0; depth < kMaxNesting; ++depth) {
        DocObject* holder = InlineHolder(inner);
        if (!holder) break;
        TextFlow* outer = holder->anchorFlow;
        const int outerBlock = AnchorBlock(inner, innerBlock, outer, holder);
        const PageRecord& block = outer->pageRecords[outerBlock];
        *x += block.rect[0];
        *y += block.rect[1];
        nested = true;
        inner = outer;
        innerBlock = outerBlock;
    }
    if (mode == kOriginWithoutBlock || (mode == kOriginWithBlockWhenNested && !nested)) return;
    const int own = blockIndex >= 0 && blockIndex < flow->pageCount ? blockIndex : 0;
    *x += flow->pageRecords[own].rect[0];
    *y += flow->pageRecords[own].rect[1];
}
