/*
 * Splices runs of paragraphs into and out of a flow's doubly linked list and keeps the document's
 * object list in step with them. An insertion splits the paragraph at the position, links the
 * chain between the halves and joins both seams. Cutting and linking change only list pointers;
 * registering objects is a separate walk over the chain's text, which descends into text frames,
 * table cells and nested tables.
 */
#include "editing/text/paragraph_chains.h"

#include <cstring>

#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/text/paragraph_copy.h"
#include "editing/text/paragraph_edits.h"
#include "fields/fields.h"
#include "tables/model/table.h"

// Only the list around the run is closed: with A, B, C, D and a cut from B up to D, A and D become
// neighbours and C ends the run, but B's previous still names A.
int UnlinkParagraphs(TextFlow* flow, Paragraph* first, Paragraph* stop) {
    Paragraph* before = first->previous;
    if (stop) {
        if (stop->previous) stop->previous->next = nullptr;
        stop->previous = before;
    } else {
        GetLastParagraph(first)->next = nullptr;
    }
    if (before)
        before->next = stop;
    else
        flow->firstParagraph = stop;
    return 1;
}

Paragraph* LinkParagraphsAfter(TextFlow* flow, Paragraph* after, Paragraph* chain) {
    Paragraph* last = GetLastParagraph(chain);
    // Read before the links change, since after->next is overwritten below.
    Paragraph* rest = after ? after->next : flow->firstParagraph;
    last->next = rest;
    if (rest) rest->previous = last;
    if (after)
        after->next = chain;
    else
        flow->firstParagraph = chain;
    chain->previous = after;
    return last;
}

// With "abcd" cut at 2, a one-paragraph chain "X" and a further paragraph following, the joins
// give "abX" and then "abXcd"; start ends at offset 2 and end at 3 when no format codes are
// needed.
int InsertParagraphChainAt(TextFlow* flow, TextPosition* start, TextPosition* end, Paragraph* chain) {
    TextPosition split = *start;
    Paragraph* head = start->paragraph;
    if (!SplitParagraph(flow, &split, 2)) {
        FreeParagraphChain(flow->document, chain);
        return 0;
    }
    const bool single = chain->next == nullptr;
    // The copies keep their source's ordinals until the formatter numbers
    // the flow again; until then they order with the paragraph they join.
    for (Paragraph* p = chain; p; p = p->next) p->ordinal = head->ordinal;
    end->paragraph = LinkParagraphsAfter(flow, head, chain);
    uint16_t joinedAt = 0;
    Paragraph* joined = JoinParagraphs(flow, head, 0, &joinedAt);
    if (!joined) return 0;
    start->paragraph = joined;
    start->ordinal = joined->ordinal;
    start->offset = joinedAt;
    // A chain of one paragraph is freed by the join that merges it, so end must name the joined
    // paragraph, not the linked one.
    if (single) end->paragraph = joined;
    // Adopting lets the merged paragraph take the format of the old text that follows the
    // insertion.
    joined = JoinParagraphs(flow, end->paragraph, kJoinAdopt | kJoinMergeTables, &joinedAt);
    if (!joined) return 0;
    end->paragraph = joined;
    end->ordinal = joined->ordinal;
    end->offset = joinedAt;
    return 1;
}

namespace {

void RegisterTableObjects(Document* document, const Table* table, int add) {
    if (!table) return;
    for (int32_t i = 0; i < table->cellCount; ++i) {
        const TableCell& cell = table->cells[i];
        const uint16_t kind = cell.flags & kCellKindMask;
        if (kind == kCellText && cell.flow)
            RegisterChainObjects(document, cell.flow->firstParagraph, add);
        else if (kind == kCellNestedTable)
            RegisterTableObjects(document, cell.nested, add);
    }
}

}  // namespace

int RegisterChainObjects(Document* document, Paragraph* chain, int add) {
    const bool leaveOutEmbedded = TheParagraphCopyState()->skippedEmbedded != 0;
    for (Paragraph* p = chain; p; p = p->next) {
        if (!add) KeepParagraphBookmarks(document, p);
        DocObject* previous = nullptr;
        for (uint16_t at = 0; at < p->length;) {
            if (static_cast<uint8_t>(p->text[at]) != kCodeAnchor) {
                at = NextUnitOffset(p->text, p->length, at);
                continue;
            }
            DocObject* object = ReadObjectAnchor(document, p->text + at, p->length - at);
            if (object && object != previous) {
                // A table paragraph anchors its table once per row.
                if (add)
                    AddObject(document, object, kAddObjectNormal);
                else
                    RemoveObject(document, object);
                if (object->kind == kObjectTextFrame && static_cast<TextFrameObject*>(object)->flow)
                    RegisterChainObjects(document, static_cast<TextFrameObject*>(object)->flow->firstParagraph, add);
                else if (object->kind == kObjectTable)
                    RegisterTableObjects(document, static_cast<TableObject*>(object)->table, add);
            }
            previous = object;
            if (object && object->kind == kObjectOle && leaveOutEmbedded) {
                // Stripping comes after the object was handled, as that needs its anchor; the
                // offset stays, because the next unit has moved down to it.
                RemoveAnchorCode(p->text + at, p);
                continue;
            }
            at = NextUnitOffset(p->text, p->length, at);
        }
    }
    return 1;
}

void RemoveAnchorCode(char* anchor, Paragraph* paragraph) {
    // The end lies one past the closing zero byte, so that the zero moves along with the text.
    char* end = paragraph->text + paragraph->length + 1;
    std::memmove(anchor, anchor + kAnchorCodeLength, static_cast<size_t>(end - (anchor + kAnchorCodeLength)));
    paragraph->length = static_cast<uint16_t>(paragraph->length - kAnchorCodeLength);
}
