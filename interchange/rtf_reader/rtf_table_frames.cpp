// Tables placed by frame words: a frame kept in the text read as a table of
// one cell, a table that moves from the text to its place on the page, and
// the row that leaves a table in a frame or on the page for the text.
#include <algorithm>
#include <cstdint>

#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "interchange/rtf_reader/rtf_reader_state.h"
#include "interchange/rtf_reader/rtf_table_build.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/model/object_placement.h"
#include "tables/model/table.h"
#include "tables/model/table_paragraph.h"

namespace {

// The width of a table's place on the page: layout measures it in sixteen bits, where a wider one would wrap.
int32_t PlaceWidth(const RtfFrameProperties& f) { return std::min(f.width, int32_t{INT16_MAX}); }
int32_t PlaceHeight(const RtfFrameProperties& f) { return std::max(f.height, int32_t{kMinimumRowHeight}); }

}  // namespace

int RtfLeaveFramedTable(RtfReaderState* state) {
    const RtfTableState& open = state->open;
    const TextFlow* host = open.tableObject ? open.tableObject->anchorFlow : nullptr;
    const bool framed = open.onPage || (host && (host->flags & kFlowKindMask) == kFlowFrame);
    // A section begins at its words, tables too: the rows after them are not those of the table before.
    const bool newSection = host == state->document->mainFlow && (state->sectionFlags & kRtfSectionBreakPending);
    if ((!framed && !newSection) || state->outerTableCount > 0 || open.rowState != 2 || open.cellIndex != 1 ||
        state->frame.defined)
        return 0;
    const RtfTableState definition = open;
    if (!RtfCloseTable(state)) return -1;
    // Its anchor stands as that of a table begun in the text does; the paragraph's own
    // alignment goes to its first cell's text.
    RtfGroupState* group = state->group;
    const ParaFormat saved = group->paraFormat;
    const int32_t savedAlignment = state->pendingAlignment;
    group->paraFormat.firstIndent = 0;
    group->paraFormat.leftIndent = RtfTableLeftEdge(state);
    group->paraFormat.flags &= static_cast<uint16_t>(~kParaAlignMask);
    const char empty = 0;
    Paragraph* anchor = RtfInsertBodyParagraph(state, &empty, 0);
    group->paraFormat = saved;
    state->pendingAlignment = savedAlignment;
    if (!anchor || RtfStartTable(state, state->document->mainFlow, anchor)) return -1;
    RtfTakeRowDefinition(&state->open, definition);
    return 1;
}

int RtfCloseTableOfChangedFrame(RtfReaderState* state, RtfTableState* definition) {
    const RtfTableState& open = state->open;
    const TextFlow* host = open.tableObject ? open.tableObject->anchorFlow : nullptr;
    if (!open.tableObject || state->outerTableCount > 0 || open.rowState != 2 || open.cellIndex != 1 ||
        !state->frame.defined || state->textLength > state->group->textStart)
        return 0;
    const RtfFrameProperties& f = state->frame;
    const bool otherFrame = host && host == state->lastFrame.flow && (host->flags & kFlowKindMask) == kFlowFrame &&
                            !RtfFramesEqual(&f, &state->lastFrame);
    // A frame's table is written right after a table in the text or on the page: its rows leave that table for
    // the frame. A table on the page holds the rows placed where it stands, from the page's corner, as wide and
    // as high.
    const bool fromText = host && host == state->document->mainFlow && !open.onPage && !RtfFrameInText(&f);
    const bool fromPage =
        open.onPage && (f.horizontalReference != 2 || f.verticalReference != 2 || f.horizontalKind != 0 ||
                        f.verticalKind != 0 || f.x != open.pageRect[0] || f.y != open.pageRect[1] ||
                        PlaceWidth(f) != open.pageRect[2] || PlaceHeight(f) != open.pageRect[3]);
    if (!otherFrame && !fromText && !fromPage) return 0;
    *definition = open;
    if (!RtfCloseTable(state)) return -1;
    RtfEndLastFrame(state);
    return 1;
}

namespace {

// A frame made for nothing but the anchor of a table that then went on the page, or that never had a row,
// holds nothing: it goes, also where the frame words changed or stopped before the table ended, and the
// frame's next paragraph makes a frame of its own.
void DropFrameOfAnchor(RtfReaderState* state, TextFlow* flow) {
    if ((flow->flags & kFlowKindMask) != kFlowFrame || !flow->owner || !flow->firstParagraph ||
        flow->firstParagraph->next)
        return;
    if (flow == state->lastFrame.flow) state->lastFrame = RtfFrameProperties{};
    RtfForgetFrameAroundHeaders(state, flow);
    DestroyObject(state->document, static_cast<DocObject*>(flow->owner));
}

}  // namespace

// The empty paragraph made for the open table goes, from the main text or the frame it went to; the
// breaks it took go on to the next body paragraph.
void RtfDropTableAnchor(RtfReaderState* state) {
    Paragraph* anchor = state->open.anchorParagraph;
    TextFlow* main = state->document->mainFlow;
    const DocObject* object = state->open.tableObject;
    TextFlow* flow = object && object->anchorFlow ? object->anchorFlow : main;
    if (flow == main) {
        // Where it was the first of its section, the section holds no text again: a break keeps it one.
        if (!anchor->previous || anchor->previous->section != anchor->section) state->sectionHasText = 0;
        state->carriedParaFlags |= anchor->flags & (kParaPageBreakBefore | kParaColumnRegion | kParaSectionStart);
        // The section and column records it began go on to that paragraph: freed with it they would be taken again.
        anchor->flags &= static_cast<uint16_t>(~(kParaColumnRegion | kParaSectionStart));
    }
    if (anchor->previous)
        anchor->previous->next = anchor->next;
    else
        flow->firstParagraph = anchor->next;
    if (anchor->next) anchor->next->previous = anchor->previous;
    // Lines laid out for it are gone with it: the main text is laid out again from its start.
    if (state->laidOut == anchor) state->laidOut = nullptr;
    if (state->mainFinal == anchor) state->mainFinal = nullptr;
    if (state->regionStart == anchor) state->regionStart = nullptr;
    anchor->next = anchor->previous = nullptr;
    FreeParagraph(state->document, anchor, 0);
    state->open.anchorParagraph = nullptr;
    if (flow != main) DropFrameOfAnchor(state, flow);
    // In the cell of a frame kept in the text that has ended, what is left ends as the cell's text does: it
    // ended around the anchor, which hid a table before it.
    if ((flow->flags & kFlowKindMask) == kFlowCell && flow != state->lastFrame.flow)
        RtfEndCellAtItsTable(state->document, flow);
}

int RtfMoveTableToPage(RtfReaderState* state) {
    const RtfFrameProperties& f = state->frame;
    RtfTableState& open = state->open;
    Paragraph* anchor = open.anchorParagraph;
    Document* d = state->document;
    TextFlow* flow = d->mainFlow;
    // Only a table placed from the page's corner moves, and only before its first cell is placed.
    if (!anchor || state->outerTableCount > 0 || !open.tableObject || open.rowState != 1 || open.table->rowCount != 1 ||
        f.horizontalReference != 2 || f.verticalReference != 2 || f.horizontalKind != 0 || f.verticalKind != 0 ||
        f.width <= 0 || !d->pages)
        return 0;
    RtfDropTableAnchor(state);
    open.onPage = 1;
    open.pageRect[0] = f.x;
    open.pageRect[1] = f.y;
    open.pageRect[2] = PlaceWidth(f);
    open.pageRect[3] = PlaceHeight(f);
    DocObject* object = open.tableObject;
    object->flags &= ~kObjectInline;
    object->anchorFlow = nullptr;
    object->anchorParagraph = nullptr;
    // Until its last row it is as wide as its rows: a wider one would stretch the cells read so far.
    object->x = open.pageRect[0];
    object->y = open.pageRect[1];
    object->width = open.table->width;
    // It goes on the page the text has reached, in front of what was read before it.
    RtfFormatMainFlow(state);
    int32_t page = RtfLastPageIndex(state);
    if (page >= flow->pageCount) page = 0;
    object->page = page;
    if (!LinkObjectToPage(d, object, nullptr, page, 0)) {
        RtfOutOfMemory();
        return -1;
    }
    RtfObjectPlaced(state, object);
    return 1;
}

TextFlow* RtfCreateFrameTable(RtfReaderState* state) {
    const RtfFrameProperties& f = state->frame;
    const int16_t* page = state->documentPage;
    ParaFormat& format = state->group->paraFormat;
    // Across the text column, from the left margin.
    const int32_t textWidth = page[kPageWordWidth] - page[kPageWordMarginLeft] - page[kPageWordMarginRight];
    int32_t left = format.leftIndent;
    int32_t right = textWidth - format.rightIndent;
    if (f.horizontalReference == 1) {
        left = 0;
        right = textWidth;
    } else if (f.horizontalReference == 2) {
        left = -page[kPageWordMarginLeft];
        right = page[kPageWordWidth] - page[kPageWordMarginLeft];
    }
    const int32_t width = f.width > 0 ? PlaceWidth(f) : kDefaultCellWidth;
    if (f.horizontalKind == 0) {
        left += f.x - kFrameCellMargin;
    } else if (f.horizontalKind == 1) {
        right -= 2 * kFrameCellMargin;
        left += (right - left - width) / 2;
    } else if (f.horizontalKind == 3 || f.horizontalKind == 4) {
        left = right - width - kFrameCellMargin;
    }
    const int32_t height = f.height;
    // The anchor: an empty paragraph at the table's left, without borders or numbering.
    const ParaFormat saved = format;
    const int32_t savedAlignment = state->pendingAlignment;  // the frame's own paragraph takes it
    const RtfNumbering savedNumbering = state->group->numbering;
    const BorderSet savedBorders = state->group->borders;
    format.leftIndent = static_cast<int16_t>(left);
    format.firstIndent = 0;
    state->group->numbering = RtfNumbering{};
    state->group->borders = BorderSet{};
    const char empty = 0;
    Paragraph* anchor = RtfInsertBodyParagraph(state, &empty, 0);
    format = saved;
    state->pendingAlignment = savedAlignment;
    state->group->numbering = savedNumbering;
    state->group->borders = savedBorders;
    if (!anchor) return nullptr;
    RtfStandWithTableBefore(anchor);
    Document* d = state->document;
    auto* object = static_cast<TableObject*>(DocumentAlloc(d, sizeof(TableObject)));
    Table* table = object ? CreateTable(d, 1, 1) : nullptr;
    if (!table) {
        RtfOutOfMemory();
        return nullptr;
    }
    table->ownerKind = kTableOwnedByObject;
    table->owner = object;
    table->width = state->open.rowX > 0 ? state->open.rowX : width;
    TableRow& row = table->rows[0];
    row.position[0] = row.position[1] = kMinimumRowHeight;
    row.xOffset = 0;
    row.height = static_cast<int16_t>(height);
    // The frame's height is the least its row may take, else the row shrinks to its text when laid out.
    row.minHeight = height > 0 ? static_cast<int16_t>(height) : kMinimumRowHeight;
    TableCell& cell = table->cells[0];
    cell.width = static_cast<int16_t>(width);
    cell.height = static_cast<int16_t>(height);
    cell.flags = kCellRead;
    for (int16_t& margin : cell.margins) margin = kFrameCellMargin;
    object->kind = kObjectTable;
    object->orderNumber = -1;
    object->flags = kTableObjectFlags;
    object->width = width + 2 * kFrameCellMargin;
    object->height = height + 2 * kFrameCellMargin;
    object->anchorFlow = d->mainFlow;
    object->anchorParagraph = anchor;
    object->table = table;
    if (!AddObject(d, object, kAddObjectBulk) || !FillTableRowAnchors(anchor, object, 1)) {
        RtfOutOfMemory();
        return nullptr;
    }
    anchor->flags |= kParaTable;
    const int16_t geometry[8] = {
        0, 0, cell.width, cell.height, kFrameCellMargin, kFrameCellMargin, kFrameCellMargin, kFrameCellMargin};
    cell.flow = CreateTextFlow(d, 0, geometry, kFlowCell, table, 0);
    if (!cell.flow) return nullptr;
    cell.flags |= kCellText;
    RtfObjectPlaced(state, object);
    return cell.flow;
}
