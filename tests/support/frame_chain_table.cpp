/*
 * Builds two linked text frames with a one-row table standing in their shared text. The order of
 * steps matters: the frames are linked first so that one flow runs through both, then paragraphs
 * are added and numbered, the table is anchored to the empty paragraph, and the layout comes last.
 * A failing step returns 0 at once, with nothing taken back here.
 */
#include "tests/support/frame_chain_table.h"

#include <string>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "editing/text/frame_links.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/object_layout.h"
#include "tables/interface/table_insertion.h"
#include "tables/layout/cell_flows.h"
#include "tables/model/table.h"
#include "tables/model/table_paragraph.h"
#include "tests/support/layout_document.h"
#include "tests/support/test_table.h"

namespace {

constexpr uint32_t kInlineTableFlags = 0x4002;

// Newlines stand between lines and not after the last: 3 gives L1, L2 and L3, and 0 gives an empty
// string.
std::string CellLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += (i > 1 ? "\n" : "") + std::string("L") + std::to_string(i);
    return text;
}

}  // namespace

int MakeFrameChainTable(Document* document, DocumentView* view, int linesBefore, int cellLines, FrameChainTable* out) {
    const int16_t rectangles[2][4] = {{1200, 1200, 6000, 4200}, {1200, 5000, 6000, 9800}};
    for (int i = 0; i < 2; ++i) {
        out->frames[i] = CreateFrameObject(document, view, rectangles[i], nullptr, 0, 0, false, 0);
        if (!out->frames[i]) return 0;
    }
    out->frames[0]->nextFrame = out->frames[1];
    out->frames[1]->previousFrame = out->frames[0];
    if (!RelinkFrameChain(view, out->frames[0], nullptr, 0)) return 0;
    // Read only after the relink, since this flow is the one the text goes into.
    TextFlow* text = out->text = out->frames[0]->flow;
    for (int i = 0; i < linesBefore; ++i)
        if (!AddFlowParagraph(document, text, "before " + std::to_string(i + 1), i == 0)) return 0;
    // Just one call fills the flow's own first paragraph: the first line before the table or, when
    // linesBefore is 0, this one.
    Paragraph* rows = AddFlowParagraph(document, text, "", linesBefore == 0);
    out->after = AddFlowParagraph(document, text, "after", false);
    if (!rows || !out->after) return 0;
    // AddFlowParagraph sets no ordinals, so the whole list is numbered from 0 here, the final
    // paragraph included.
    uint16_t ordinal = 0;
    for (Paragraph* p = text->firstParagraph; p; p = p->next) p->ordinal = ordinal++;

    Table* table = out->table = MakeTextTable(document, 1, 2, "B");
    TableCell& tall = table->rows[0].firstCell[0];
    // The cell's own flow is freed before the pointer is overwritten, or it would be lost.
    FreeTextFlow(tall.flow);
    tall.flow = MakeCellFlow(document, table, CellLines(cellLines));
    TableObject* object = out->object = AnchorTable(document, table, rows);
    object->flags = kInlineTableFlags;
    object->orderNumber = -1;
    object->anchorFlow = text;
    object->anchorParagraph = rows;
    if (!AddObject(document, object, kAddObjectRenumber)) return 0;
    // As the idle turns do: the cells laid out where their row landed, and the text again after them.
    return ReformatDocument(document, view) && FormatQueuedFlows(document, view);
}
