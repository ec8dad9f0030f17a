/*
 * Builds text frames in stages: a pool record with geometry and default look, then text distances,
 * then a flow that takes those distances as its insets, and last layout and entry in the object
 * list. The order matters, because distances are computed from border widths and the flow receives
 * them when it is made. When a stage fails, what the earlier ones allocated is freed and the
 * caller gets NULL. Copying a frame leaves it outside page, chain and object list, for the caller
 * to place. Measuring the text area at the view's cursor is a separate query that changes nothing.
 */
#include "editing/objects/text_frames.h"

#include <algorithm>

#include "base/memory/pool.h"
#include "document/formats/palette.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/text/flow_copies.h"
#include "layout/layout.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/object_placement.h"
#include "tables/model/table.h"

namespace {

constexpr int32_t kInlineBaselineOffset = 48;

// Borders, their flag word and the fill new frames take.
void TakeDefaultLook(TextFrameObject* frame) {
    // Must come before SetTextDistances, which reads the border widths. The values are copied, so
    // a later change of the defaults leaves existing frames alone.
    const DefaultFrameLook* look = TheDefaultFrameLook();
    for (int i = 0; i < 4; ++i) frame->borders[i] = look->borders[i];
    frame->borderFlags = look->borderFlags;
    frame->shading = look->shading;
}

// Text distances: each side's border width plus the space asked for, cut so
// that at least two units of text width and height remain.
void SetTextDistances(TextFrameObject* frame, const int16_t rectangle[4], const int16_t* space) {
    const int16_t none[4] = {0, 0, 0, 0};
    // Without a space array only the border widths count.
    if (!space) space = none;
    // Borders are stored top, bottom, left, right; distances left, top, right, bottom.
    int32_t left = BorderWidth(&frame->borders[2]) + space[0];
    int32_t top = BorderWidth(&frame->borders[0]) + space[1];
    int32_t right = BorderWidth(&frame->borders[3]) + space[2];
    int32_t bottom = BorderWidth(&frame->borders[1]) + space[3];
    const int32_t w = rectangle[2] - rectangle[0], h = rectangle[3] - rectangle[1];
    // The left side is cut first and the right gets what is left: at width 100, a left of 60 and
    // right of 70 become 60 and 39, leaving one unit for text. Top and bottom follow the same
    // rule.
    left = std::min(left, w - 2);
    if (left + right >= w) right = w - left - 1;
    top = std::min(top, h - 2);
    if (top + bottom >= h) bottom = h - top - 1;
    frame->distances[0] = static_cast<int16_t>(left);
    frame->distances[1] = static_cast<int16_t>(top);
    frame->distances[2] = static_cast<int16_t>(right);
    frame->distances[3] = static_cast<int16_t>(bottom);
}

// The frame's flow over the rectangle with the frame's text distances as insets.
TextFlow* MakeFrameFlow(Document* document, TextFrameObject* frame, const int16_t rectangle[4], int32_t page,
                        int16_t paraFormat) {
    // Eight words describe a text area here: the rectangle in 0 to 3, then the insets in 4 to 7,
    // both as left, top, right, bottom.
    int16_t geometry[kFlowGeometryWords];
    for (int i = 0; i < 4; ++i) {
        geometry[i] = rectangle[i];
        geometry[4 + i] = frame->distances[i];
    }
    // A page of -1, used for frames not on a page, becomes 0 for the flow. The frame is stored as
    // the flow's owner, and GetFlowTextRect casts it back.
    return CreateTextFlow(document, std::max(page, 0), geometry, kFlowFrame, frame, paraFormat);
}

// A frame record of the rectangle with the program's look, its text area the
// rectangle's size; NULL when out of memory.
TextFrameObject* NewFrameRecord(Document* document, const int16_t rectangle[4], int32_t page, int16_t innerMargin,
                                uint32_t flags) {
    auto* frame = static_cast<TextFrameObject*>(PoolAlloc(document->textPool, sizeof(TextFrameObject)));
    if (!frame) return nullptr;
    InitObjectGeometry(kObjectTextFrame, frame, rectangle, page, innerMargin, nullptr);
    frame->flags = flags;
    frame->orderNumber = -1;
    TakeDefaultLook(frame);
    frame->textArea[0] = rectangle[2] - rectangle[0];
    frame->textArea[1] = rectangle[3] - rectangle[1];
    return frame;
}

// Sets the frame's text distances and gives it a flow of its own; NULL, the
// frame record freed, when the flow cannot be made.
TextFlow* GiveFrameText(Document* document, TextFrameObject* frame, const int16_t rectangle[4],
                        const int16_t* distances, int32_t page, int16_t paraFormat) {
    SetTextDistances(frame, rectangle, distances);
    TextFlow* flow = MakeFrameFlow(document, frame, rectangle, page, paraFormat);
    if (!flow) {
        // The caller's frame pointer is dead after a NULL return; it must neither use nor free it.
        PoolFree(frame);
        return nullptr;
    }
    frame->flow = flow;
    return flow;
}

void CopyBlockGeometry(const PageRecord& block, int16_t geometry[8]) {
    for (int i = 0; i < 4; ++i) {
        geometry[i] = block.rect[i];
        geometry[4 + i] = block.insets[i];
    }
}

// The page rectangle and margins of the section at the view's cursor.
void CursorSectionGeometry(DocumentView* view, int16_t geometry[8]) {
    // A cursor without a paragraph, or a section index out of range, falls back to section 0, so
    // the document needs at least one section.
    Document* document = view->document;
    const Paragraph* p = view->cursor.position.paragraph;
    int index = p ? p->section : 0;
    if (index < 0 || index >= document->sections.count) index = 0;
    const Section& section = document->sections.records[index];
    for (int i = 0; i < 4; ++i) {
        geometry[i] = section.pageRect[i];
        geometry[4 + i] = section.margins[i];
    }
}

}  // namespace

TextFrameObject* CreateFrameObject(Document* document, DocumentView* view, const int16_t rectangle[4],
                                   const int16_t distances[4], int32_t page, uint32_t flags, bool otherParity,
                                   int16_t paraFormat) {
    TextFrameObject* frame = NewFrameRecord(document, rectangle, page, kFrameInnerMargin, flags);
    if (!frame) return nullptr;
    // The second mode keeps the start for a header frame and the end for a footer frame; header
    // wins if both flags are set. Other frames get no fit mode here.
    if (flags & kObjectHeaderFrame)
        SetFitModes(frame, kFitFixed, kFitKeepStart);
    else if (flags & kObjectFooterFrame)
        SetFitModes(frame, kFitFixed, kFitKeepEnd);
    TextFlow* flow = GiveFrameText(document, frame, rectangle, distances, page, paraFormat);
    if (!flow) return nullptr;
    // Set before the layout below, so that the text is already marked as a page object's when it
    // is formatted.
    if (flags & kObjectPageObject) flow->flags |= kFlowPageObjectText;
    FormatFlowCompletely(flow, view);
    if (page >= 0) {
        // Ordinary objects go to list 0, page objects to 1, or to -1 with otherParity, which has
        // no effect without the page object flag.
        const int list = !(flags & kObjectPageObject) ? 0 : otherParity ? -1 : 1;
        if (!LinkObjectToPage(document, frame, nullptr, page, list)) {
            // The frame is not yet in the object list, so freeing its flow and then its record
            // undoes everything.
            FreeTextFlow(flow);
            PoolFree(frame);
            return nullptr;
        }
    }
    AddObject(document, frame, kAddObjectRenumber);
    MarkDocumentChanged(document);
    return frame;
}

TextFrameObject* CreateInlineFrameObject(Document* document, DocumentView* view, const int16_t rectangle[4],
                                         int32_t page, uint32_t flags, int16_t paraFormat) {
    TextFrameObject* frame = NewFrameRecord(document, rectangle, page, 0, flags);
    if (!frame) return nullptr;
    // The starting width becomes the least the frame may shrink to: 1416 for one made by
    // InsertInlineFrame.
    frame->minimumTextWidth = frame->textArea[0];
    frame->baselineOffset = kInlineBaselineOffset;
    SetFitModes(frame, kFitKeepStart, kFitKeepEnd);
    // No distances are passed, so the text is inset by the border widths alone.
    TextFlow* flow = GiveFrameText(document, frame, rectangle, nullptr, page, paraFormat);
    if (!flow) return nullptr;
    FormatFlowCompletely(flow, view);
    AddObject(document, frame, kAddObjectRenumber);
    MarkDocumentChanged(document);
    return frame;
}

TextFrameObject* CopyFrameObject(Document* target, Document* source, TextFrameObject* frame, bool withText) {
    auto* copy = static_cast<TextFrameObject*>(PoolAlloc(target->textPool, sizeof(TextFrameObject)));
    if (!copy) return nullptr;
    TextFlow* flow = nullptr;
    if (withText && frame->flow) {
        // The flow is made before the fields are copied, so a failure has only the bare record to
        // free. The copy's address already serves as the owner.
        flow =
            DuplicateTextFlow(target, kFlowFrame, copy, source, frame->flow, frame->blockIndex, frame->blockIndex == 0);
        if (!flow) {
            PoolFree(copy);
            return nullptr;
        }
    }
    *copy = *frame;
    copy->page = -1;
    // The structure copy brought the source's flow pointer, which would leave two frames sharing
    // one text. The copy gets its duplicate, or NULL when no text was asked for or the source has
    // none.
    copy->flow = flow;
    copy->nextFrame = nullptr;
    copy->previousFrame = nullptr;
    copy->blockIndex = 0;
    // The copy is a new object: it hangs in no chain or list of the source
    // and gets a handle of its own when first anchored.
    copy->next = nullptr;
    copy->previous = nullptr;
    copy->handle = 0;
    copy->selected = 0;
    copy->anchorFlow = nullptr;
    copy->anchorParagraph = nullptr;
    // Runs after the structure copy, since the colours are rewritten in the copy itself and the
    // source keeps its own.
    MapShadingColors(source, target, &copy->shading);
    MapFourBorderColors(source, target, copy->borders);
    return copy;
}

void GetFlowTextRect(DocumentView* view, int16_t geometry[8], bool useMaximum) {
    TextFlow* flow = view->currentFlow ? view->currentFlow : view->document->mainFlow;
    const uint16_t kind = flow->flags & kFlowKindMask;
    TextFrameObject* frame = kind == kFlowFrame ? static_cast<TextFrameObject*>(flow->owner) : nullptr;
    Table* table = kind == kFlowCell ? static_cast<Table*>(flow->owner) : nullptr;
    // A flow of the frame kind can belong to a table object; it is then measured as a table,
    // through the view's cell.
    if (frame && frame->kind == kObjectTable) {
        table = static_cast<TableObject*>(static_cast<DocObject*>(frame))->table;
        frame = nullptr;
    }
    if (table) {
        // Block 0 of the cell the view is in.
        const TableCell* cell = nullptr;
        if (view->cellRow >= 0 && view->cellRow < table->rowCount) {
            const TableRow& row = table->rows[view->cellRow];
            if (view->cellColumn >= 0 && view->cellColumn < row.cellCount) cell = &row.firstCell[view->cellColumn];
        }
        // A missing cell, or one whose flow has no blocks, falls back to the view's own flow.
        const TextFlow* cellFlow = cell && cell->flow && cell->flow->pageCount ? cell->flow : flow;
        CopyBlockGeometry(cellFlow->pageRecords[0], geometry);
        return;
    }
    if (kind == kFlowFrame && flow->pageCount > 0) {
        int block = 0;
        // A selection across blocks is measured in the earlier one: cursor in block 3 and anchor
        // in block 1 give block 1. Clamping keeps a block number past the flow's end within its
        // records.
        if (flow->pageCount >= 2) block = std::min(view->cursor.pageRecord, view->anchor.pageRecord);
        block = std::clamp(block, 0, flow->pageCount - 1);
        CopyBlockGeometry(flow->pageRecords[block], geometry);
        if (useMaximum && frame) {
            // Zero means no maximum, and the current edge stays. Otherwise the edge is set from
            // the left or top, and the insets are left for the caller to subtract.
            if (frame->maximumTextWidth != 0) geometry[2] = static_cast<int16_t>(geometry[0] + frame->maximumTextWidth);
            if (frame->maximumTextHeight != 0)
                geometry[3] = static_cast<int16_t>(geometry[1] + frame->maximumTextHeight);
        }
        return;
    }
    // Main text, and a frame flow without blocks, use the page of the cursor's section.
    CursorSectionGeometry(view, geometry);
}
