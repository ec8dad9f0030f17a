/*
 * Swaps runs of generated paragraphs, recognised by their flags, in and out of a flow. Section
 * starts, column regions and breaks sit on single paragraphs, so they are handed to the following
 * paragraph before a run is freed, and to the chain's first paragraph after it is linked.
 * ReplaceGeneratedRun does both in that order. SnapshotGeneratedRun covers the same stretch for
 * undo and must be called before the replacement, while the old paragraphs still stand.
 */
#include "fields/generated_links.h"

#include "document/formats/column_layout.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/text/paragraph_chains.h"
#include "editing/text/text_units.h"
#include "editing/undo/undo_records.h"
#include "views/cursor/selection.h"

namespace {

constexpr uint16_t kBreakFlags = kParaPageBreakBefore | kParaColumnBreakBefore;

// The section or column start and the breaks of `from` go to `to` when `to`
// starts none of its own; what `to` does not take stays with `from`.
void MoveStarts(Document* document, Paragraph* from, Paragraph* to) {
    if ((from->flags & kParaSectionStart) && !(to->flags & kParaSectionStart)) {
        // The layout `to` holds is released before the pointer is overwritten, as nothing would
        // lead to it afterwards.
        if (to->flags & kParaColumnRegion) ReleaseColumnLayout(document, to->columnLayout);
        to->flags = static_cast<uint16_t>((to->flags & ~kParaColumnRegion) | kParaSectionStart);
        to->section = from->section;
        to->columnLayout = from->columnLayout;
        // Clearing the flags leaves one holder of the section start and column layout, so freeing
        // `from` later does not touch what `to` now uses.
        from->flags &= static_cast<uint16_t>(~(kParaSectionStart | kParaColumnRegion));
    } else if ((from->flags & kParaColumnRegion) && !(to->flags & (kParaColumnRegion | kParaSectionStart))) {
        to->flags |= kParaColumnRegion;
        to->columnLayout = from->columnLayout;
        from->flags &= static_cast<uint16_t>(~kParaColumnRegion);
    }
    to->flags |= from->flags & kBreakFlags;
    from->flags &= static_cast<uint16_t>(~kBreakFlags);
}

}  // namespace

Paragraph* FirstFlaggedParagraph(const TextFlow* flow, uint16_t mask) {
    for (Paragraph* p = flow ? flow->firstParagraph : nullptr; p; p = p->next)
        if (p->flags & mask) return p;
    return nullptr;
}

Paragraph* LastFlaggedParagraph(const TextFlow* flow, uint16_t mask) {
    Paragraph* last = nullptr;
    for (Paragraph* p = flow ? flow->firstParagraph : nullptr; p; p = p->next)
        if (p->flags & mask) last = p;
    return last;
}

int RemoveFlaggedParagraphs(Document* document, TextFlow* flow, uint16_t mask) {
    int removed = 0;
    Paragraph* p = flow->firstParagraph;
    while (p) {
        // The flow's closing paragraph stays whatever it is flagged.
        if (!(p->flags & mask) || !p->next) {
            p = p->next;
            continue;
        }
        Paragraph* first = p;
        Paragraph* stop = p;
        int count = 0;
        // Ends on the first unflagged paragraph or on the closing one. For flagged A and B
        // followed by C, `stop` is C and the count is 2; C stays even if it is flagged too.
        while (stop->next && (stop->flags & mask)) {
            stop = stop->next;
            ++count;
        }
        // The starts have to move while the run is still intact, before its paragraphs are freed.
        MoveStarts(document, first, stop);
        UnlinkParagraphs(flow, first, stop);
        first->previous = nullptr;
        // The next pointer is read before the paragraph is freed, and the loop ends on either NULL
        // or `stop`, whichever the detached run finishes with.
        for (Paragraph* q = first; q && q != stop;) {
            Paragraph* next = q->next;
            FreeParagraph(document, q, 0);
            q = next;
        }
        removed += count;
        p = stop;
    }
    return removed;
}

int LinkGeneratedParagraphs(DocumentView* view, TextFlow* flow, Paragraph* after, Paragraph* chain) {
    if (!chain) return 0;
    // Noted before linking, because afterwards `after->next` is the chain itself.
    Paragraph* follower = after ? after->next : flow->firstParagraph;
    if (!LinkParagraphsAfter(flow, after, chain)) {
        FreeParagraphChain(flow->document, chain);
        return 0;
    }
    if (follower) {
        // The new paragraphs join the section and columns of the text they stand before; only then
        // does the chain's head take over the start.
        for (Paragraph* p = chain; p != follower; p = p->next) {
            p->section = follower->section;
            p->columnLayout = follower->columnLayout;
        }
        MoveStarts(flow->document, follower, chain);
    }
    if (view) {
        TextPosition at{};
        at.paragraph = chain;
        at.ordinal = after ? after->ordinal : 0;
        SetSelection(flow, view, &at, &at);
    }
    return 1;
}

UndoRecord* SnapshotGeneratedRun(DocumentView* view, TextFlow* flow, uint16_t mask, Paragraph* before) {
    Paragraph* first = before;
    Paragraph* last = before;
    if (Paragraph* old = FirstFlaggedParagraph(flow, mask)) {
        Paragraph* oldLast = LastFlaggedParagraph(flow, mask);
        // The paragraph after the run is included because removal changes its flags and section.
        // With flagged paragraphs 2 to 4 and `before` at 9, the snapshot runs from 2 to 9; with 12
        // to 14 flagged, from 9 to 15.
        if (oldLast->next) oldLast = oldLast->next;
        if (ParagraphIndexInFlow(flow, old) < ParagraphIndexInFlow(flow, first)) first = old;
        if (ParagraphIndexInFlow(flow, oldLast) > ParagraphIndexInFlow(flow, last)) last = oldLast;
    }
    return SnapshotKeepingIndexEntries(flow, view, first, last, sizeof(ParagraphSnapshotRecord));
}

int ReplaceGeneratedRun(DocumentView* view, TextFlow* flow, uint16_t mask, Paragraph* before, Paragraph* chain) {
    // `before` must outlive the removal, so it is either unflagged or the closing paragraph. Its
    // predecessor is read only afterwards, since the old one may just have been freed.
    RemoveFlaggedParagraphs(flow->document, flow, mask);
    return !chain || LinkGeneratedParagraphs(view, flow, before->previous, chain);
}
