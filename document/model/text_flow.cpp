/*
 * Builds text flows, tears them down and puts views on them. InitTextFlow takes page records
 * first, then the two-paragraph chain, then writes the geometry into record 0 and requests layout;
 * a failure gives back what was taken so far. ClearTextFlow withdraws the flow from layout before
 * its paragraphs and page records go, and FreeTextFlow also releases the handle and the flow
 * record. AttachViewToFlow resets a view's cursor to the first paragraph and brings its object
 * selection and current table into line with the flow.
 */
#include "document/model/text_flow.h"

#include <cstring>

#include "base/memory/pool.h"
#include "base/resources/message_reports.h"
#include "document/apply/format_sync.h"
#include "document/formats/column_layout.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_hooks.h"
#include "document/model/document_view.h"
#include "document/model/flow_handles.h"
#include "document/model/flow_layout_hooks.h"
#include "document/model/flow_page_records.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/view_hooks.h"
#include "document/objects/object_list.h"
#include "document/objects/table_cells.h"
#include "document/objects/text_frames.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kExclamationBox = 0x30;
constexpr uint32_t kInvalidateFromStart = 0x4001;
constexpr int16_t kNoRememberedColumn = 0x7FFF;

}  // namespace

// Only the first paragraph receives the format; the closing one keeps what AllocParagraph gave it.
Paragraph* MakeInitialChain(Document* document, int16_t paraFormat) {
    Paragraph* first = AllocParagraph(document, 0, 1);
    if (!first) return nullptr;
    Paragraph* last = AllocParagraph(document, 0, 1);
    if (!last) {
        FreeParagraph(document, first, 0);
        return nullptr;
    }
    first->paraFormat = static_cast<uint16_t>(paraFormat);
    first->next = last;
    last->previous = first;
    // Ordinal 1 sorts the closing paragraph after a first one with ordinal 0.
    last->ordinal = 1;
    return first;
}

TextFlow* CreateTextFlow(Document* document, int32_t page, const int16_t geometry[kFlowGeometryWords],
                         uint16_t kindFlags, void* owner, int16_t paraFormat) {
    auto* flow = static_cast<TextFlow*>(DocumentAllocRecord(document, sizeof(TextFlow)));
    if (!flow) return nullptr;
    // InitTextFlow has already given back its own allocations on failure, so only the record is
    // left to free.
    if (!InitTextFlow(document, flow, page, geometry, kindFlags, owner, paraFormat)) {
        PoolFree(flow);
        return nullptr;
    }
    return flow;
}

// On failure the flow record still belongs to the caller. paraFormat must be a valid index into
// the document's paragraph formats, as it is used unchecked.
int InitTextFlow(Document* document, TextFlow* flow, int32_t page, const int16_t geometry[kFlowGeometryWords],
                 uint16_t kindFlags, void* owner, int16_t paraFormat) {
    flow->document = document;
    flow->flags = kindFlags;
    flow->owner = owner;
    if (!AllocFlowPageRecords(flow)) return 0;
    Paragraph* first = MakeInitialChain(document, paraFormat);
    if (!first) {
        FreeFlowPageRecords(flow);
        return 0;
    }
    flow->firstParagraph = first;
    flow->formatState = kFlowFormatted;

    PageRecord& block = flow->pageRecords[0];
    block.pageIndex = static_cast<int16_t>(page);
    std::memcpy(block.rect, geometry, sizeof(block.rect));
    std::memcpy(block.insets, geometry + 4, sizeof(block.insets));
    // This is the full rectangle width: left 100 and right 500 give 400, with the insets not
    // subtracted.
    block.textWidth = static_cast<int16_t>(geometry[2] - geometry[0]);

    const int width = geometry[2] - geometry[0];
    const ParaFormat& format = document->paraFormats.records[paraFormat];
    // The first line and the later lines must each fit between their indents. With first 100, left
    // 300 and right 200, a width of 400 holds the first line (300) but not the others (500), so
    // the flow is refused; exactly 500 passes. A width below 1 skips the test.
    if (width < 1 ||
        (width >= format.firstIndent + format.rightIndent && width >= format.leftIndent + format.rightIndent)) {
        RequestFlowLayout(flow, nullptr, kInvalidateFromStart);
        return 1;
    }
    ReportMessage(nullptr, kTextFrameNarrowerThanIndents, kTextProgramName, kExclamationBox);
    FreeParagraphChain(document, first);
    // Cleared so that a later ClearTextFlow does not walk the freed chain.
    flow->firstParagraph = nullptr;
    FreeFlowPageRecords(flow);
    return 0;
}

// Empties the flow but keeps its record, whose storage is the caller's concern.
void ClearTextFlow(TextFlow* flow) {
    WithdrawFlowLayout(flow);
    Document* document = flow->document;
    if (Paragraph* first = flow->firstParagraph) {
        // The first paragraph's layout and section count as the flow's even
        // without a break flag; with the flag the paragraph releases them.
        if (first->columnLayout != 0 && !(first->flags & (kParaColumnRegion | kParaSectionStart)))
            ReleaseColumnLayout(document, first->columnLayout);
        if (first->section != 0 && !(first->flags & kParaSectionStart)) ReleaseSection(document, first->section);
        FreeParagraphChain(document, first);
    }
    FreeFlowPageRecords(flow);
    flow->firstParagraph = nullptr;
}

void FreeTextFlow(TextFlow* flow) {
    ReleaseFlowHandle(flow);
    ClearTextFlow(flow);
    PoolFree(flow);
}

// Three or more paragraphs count as text even when all are empty.
bool FlowHoldsText(const TextFlow* flow) {
    const Paragraph* first = flow ? flow->firstParagraph : nullptr;
    return first && (first->length > 0 || (first->next && first->next->next));
}

void FreeFrameText(DocObject* object) {
    auto* frame = static_cast<TextFrameObject*>(object);
    // Frames of a chain share one flow, so only the frame showing block 0 may free it.
    if (frame->blockIndex != 0 || !frame->flow) return;
    FreeTextFlow(frame->flow);
    frame->flow = nullptr;
}

// Turns a position and size into edges: left 100 with width 400 stores right 500. A negative page
// keeps the block's page and null distances keep its insets; coordinates are cut to 16 bits.
void SetPageRecordGeometry(TextFlow* flow, int blockIndex, int32_t page, int32_t left, int32_t top, int32_t width,
                           int32_t height, int32_t textWidth, const int16_t* distances) {
    PageRecord& block = flow->pageRecords[blockIndex];
    if (page >= 0) block.pageIndex = static_cast<int16_t>(page);
    block.rect[0] = static_cast<int16_t>(left);
    block.rect[1] = static_cast<int16_t>(top);
    block.rect[2] = static_cast<int16_t>(left + width);
    block.rect[3] = static_cast<int16_t>(top + height);
    block.textWidth = static_cast<int16_t>(textWidth);
    if (distances) std::memcpy(block.insets, distances, sizeof(block.insets));
}

void SyncPageObjectFlowPage(TextFlow* flow, DocObject* object) {
    flow->flags |= kFlowPageObjectText;
    Document* document = flow->document;
    int32_t page = object->page;
    // If the object's page no longer exists or lies in another section, the object moves to the
    // first page of the flow's section. All blocks of the flow then take that one page.
    if (page < 0 || page >= document->mainFlow->pageCount || document->pages[page].section != flow->section) {
        page = document->sections.records[flow->section].firstPageIndex;
        object->page = page;
    }
    for (int i = 0; i < flow->pageCount; ++i) flow->pageRecords[i].pageIndex = static_cast<int16_t>(page);
}

// For a frame flow, n counts links from the first frame, so n = 2 in a chain of two gives null.
// Cell flows ignore n and main flows have no owner object.
DocObject* GetFlowOwnerObject(TextFlow* flow, int32_t n) {
    switch (flow->flags & kFlowKindMask) {
        case kFlowFrame: {
            auto* frame = static_cast<TextFrameObject*>(flow->owner);
            for (int32_t i = 0; i < n && frame; ++i) {
                frame = frame->nextFrame;
                // A link still pending is treated as the end of the chain.
                if (IsChainLinkPending(frame)) frame = nullptr;
            }
            return frame;
        }
        case kFlowCell:
            return CellFlowTableObject(flow);
        default:
            return nullptr;
    }
}

// The anchor is left as it was, which GetSelectionRange does not read for a caret.
int AttachViewToFlow(TextFlow* flow, DocumentView* view) {
    view->selectionKind = kSelectionCaret;
    view->cursor = CursorState{};
    view->cursor.position.paragraph = flow->firstParagraph;
    view->cursor.spare = kNoRememberedColumn;
    view->currentFlow = flow;
    // Cleared first, because the flag is set again below only if the owner is a page object.
    flow->flags &= ~kFlowPageObjectText;
    void* table = (flow->flags & kFlowKindMask) == kFlowCell ? flow->owner : nullptr;
    DocObject* owner = GetFlowOwnerObject(flow, 0);
    if (owner && (owner->flags & kObjectPageObject)) SyncPageObjectFlowPage(flow, owner);
    SelectObjectInView(view, owner, 0);
    // Written after the object selection, so this value stands whatever that call did; it is null
    // outside table cells.
    view->currentTable = table;
    RequestCharFormatSync(view);
    RequestParaFormatSync(view);
    return 1;
}
