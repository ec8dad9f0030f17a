/*
 * Takes runs of paragraphs out of a flow's doubly linked list, puts them in, and keeps anchored
 * objects in step with them. A flow is reached through firstParagraph, so each change at the front
 * must update that pointer as well as the neighbours' links. Linking and unlinking free nothing
 * and do not register objects; a caller that moves a chain between flow and storage does that with
 * a separate call.
 */
#include "editing/paragraph_chains.h"

#include <cstring>

#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "editing/paragraph_edits.h"
#include "objects/objects.h"

// Takes out first up to but not including stop; a null stop takes everything to the end. The head
// keeps its old previous pointer until LinkParagraphsAfter sets it.
int UnlinkParagraphs(TextFlow* flow, Paragraph* first, Paragraph* stop) {
    Paragraph* before = first->previous;
    if (stop) {
        // The chain's tail is reached through stop->previous, so it must be cut before that
        // pointer is overwritten.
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
    // Found before linking; afterwards the walk would run on to the end of the flow.
    Paragraph* last = GetLastParagraph(chain);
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

// Splits at start, links the chain between the halves and joins both seams. Example: X put into
// abcd at offset 2 gives ab, X, cd, then abX, then abXcd, with start at 2 and end at 3. The chain
// belongs to this function from the call on: a failed split frees it.
int InsertParagraphChainAt(TextFlow* flow, TextPosition* start, TextPosition* end, Paragraph* chain) {
    TextPosition split = *start;
    Paragraph* head = start->paragraph;
    if (!SplitParagraph(flow, &split, 2)) {
        FreeParagraphChain(flow->document, chain);
        return 0;
    }
    const bool single = chain->next == nullptr;
    end->paragraph = LinkParagraphsAfter(flow, head, chain);
    uint16_t joinedAt = 0;
    Paragraph* joined = JoinParagraphs(flow, head, 0, &joinedAt);
    if (!joined) return 0;
    start->paragraph = joined;
    start->offset = joinedAt;
    // A chain of one paragraph was merged into the head by the first join, so the end must follow
    // it there before the second join.
    if (single) end->paragraph = joined;
    joined = JoinParagraphs(flow, end->paragraph, kJoinAdopt | kJoinMergeTables, &joinedAt);
    if (!joined) return 0;
    end->paragraph = joined;
    end->offset = joinedAt;
    return 1;
}

int RegisterChainObjects(Document* document, Paragraph* chain, int add) {
    for (Paragraph* p = chain; p; p = p->next) {
        // Stepping by whole units keeps a byte inside another code from being taken for an anchor.
        for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at)) {
            if (static_cast<uint8_t>(p->text[at]) != kCodeAnchor) continue;
            DocObject* object = ReadObjectAnchor(document, p->text + at, p->length - at);
            if (!object) continue;
            if (add)
                AddObject(document, object, kAddObjectNormal);
            else
                RemoveObject(document, object);
            auto* frame = static_cast<TextFrameObject*>(object);
            // A text frame has paragraphs of its own, whose anchors are handled by the recursive
            // call.
            if (object->kind == kObjectTextFrame && frame->flow)
                RegisterChainObjects(document, frame->flow->firstParagraph, add);
        }
    }
    return 1;
}

void RemoveAnchorCode(char* anchor, Paragraph* paragraph) {
    // The extra byte is the terminating zero, which moves down with the text.
    char* end = paragraph->text + paragraph->length + 1;
    std::memmove(anchor, anchor + kAnchorCodeLength, static_cast<size_t>(end - (anchor + kAnchorCodeLength)));
    paragraph->length = static_cast<uint16_t>(paragraph->length - kAnchorCodeLength);
}
