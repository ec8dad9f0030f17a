// The outline view's commands: levels below a heading are hidden and shown
// again, and the selection is kept out of hidden paragraphs.
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/doc_object.h"
#include "editing/editing.h"
#include "editing/formatting/selection_apply.h"
#include "editing/outline/outline_levels.h"
#include "layout/layout.h"

namespace {

constexpr int kShowAllBranchLevels = 0x10;  // ToggleOutlineBranch flags

// Reads the flag in flags2 only; whether a paragraph is a heading plays no part.
bool Hidden(const Paragraph* p) { return (p->flags2 & kOutlineHidden) != 0; }

// Only the paragraph and its ordinal are filled in; the value-initialised rest leaves the offset
// at 0, the start of the text.
TextPosition StartOf(Paragraph* p) {
    TextPosition position{};
    position.paragraph = p;
    position.ordinal = p->ordinal;
    return position;
}

// The first selected paragraph of the main text and the paragraph that ends
// the selection; false outside the main text.
bool SelectedMainParagraphs(DocumentView* view, Paragraph** first, Paragraph** last) {
    if (view->currentFlow != view->document->mainFlow) return false;
    TextPosition start, end;
    GetSelectionRange(view, &start, &end);
    // Both results are written only on success, so a caller must test the return value before
    // using them.
    if (!start.paragraph) return false;
    *first = start.paragraph;
    *last = end.paragraph ? end.paragraph : start.paragraph;
    return true;
}

// The main-text paragraph that holds the frame or table the view is in.
Paragraph* HoldingMainParagraph(DocumentView* view) {
    TextFlow* main = view->document->mainFlow;
    DocObject* holder = GetFlowOwnerObject(view->currentFlow, 0);
    // A holder anchored anywhere but in the main text gives null, and KeepSelectionVisible then
    // leaves the selection as it is.
    if (!holder || holder->anchorFlow != main) return nullptr;
    return holder->anchorParagraph;
}

}  // namespace

// Works on copies, a for the start and b for the end, and writes the selection back last. A view
// inside a frame or table is treated as a caret at the start of the main-text paragraph that holds
// it. Returns 0 with nothing changed when no paragraph is found.
int KeepSelectionVisible(DocumentView* view) {
    TextFlow* main = view->document->mainFlow;
    TextFlow* flow = view->currentFlow ? view->currentFlow : main;
    TextPosition a, b;
    if (flow == main) {
        GetSelectionRange(view, &a, &b);
    } else {
        Paragraph* holder = HoldingMainParagraph(view);
        if (!holder) return 0;
        a = b = StartOf(holder);
    }
    if (!a.paragraph || !b.paragraph) return 0;
    bool range = a.paragraph != b.paragraph || a.offset != b.offset;
    if (range && Hidden(b.paragraph)) NextParagraph(main, &b, 1);
    if (Hidden(a.paragraph)) {
        // The nearest visible paragraph before the start is preferred. The search runs on a copy
        // because a must still mark the old place if the downward search is needed.
        TextPosition before = a;
        bool moved = false;
        while (PreviousParagraph(main, &before)) {
            if (!Hidden(before.paragraph)) {
                moved = true;
                break;
            }
        }
        if (!moved) {
            TextPosition after = a;
            while (NextParagraph(main, &after, 1) && after.paragraph != a.paragraph) {
                // The last paragraph, the one without a next, is accepted even when hidden, so the
                // start can still be hidden after this; the tool test below covers that case.
                if (!Hidden(after.paragraph) || !after.paragraph->next) {
                    moved = true;
                    break;
                }
            }
            if (moved) before = after;
        }
        if (moved) {
            a = before;
        } else {
            NextParagraph(main, &a, 1);
            b = a;
            range = false;
        }
    } else if (!a.paragraph->next) {
        // A start in the flow's last paragraph is moved up a row and the range is dropped, leaving
        // a caret.
        MoveRowUp(main, &a, 0, 1);
        range = false;
    }
    // Tool 0 lasts while the start is in a hidden paragraph; a later call that finds a visible one
    // puts back 1. Other tool values are not touched there.
    if (Hidden(a.paragraph))
        view->tool = 0;
    else if (view->tool == 0)
        view->tool = 1;
    SnapToFieldStart(&a);
    if (range)
        SnapToFieldStart(&b);
    else
        b = a;
    if (flow == main) {
        ShowViewSelection(view, 0);
        RestoreSelection(view, &a, &b);
    } else {
        // The positions lie in the main text while the view is in another flow, so the main flow
        // is named here; b is the cursor and a the anchor.
        SetViewSelection(main, view, &b, &a);
    }
    view->selectionKind = range ? kSelectionText : kSelectionCaret;
    return 1;
}

// All the commands that change levels end here. A null first means the start of the main text. The
// levels are changed before KeepSelectionVisible runs, because that reads the hidden flags, and
// layout is invalidated from the first paragraph affected.
int SetOutlineVisibility(DocumentView* view, Paragraph* first, Paragraph* stop, int level, bool keep) {
    Document* document = view->document;
    TextFlow* main = document->mainFlow;
    if (!keep) document->outlineLevelShown = static_cast<uint16_t>(level);
    if (!first) first = main->firstParagraph;
    HideOutlineLevels(first, stop, level, keep);
    KeepSelectionVisible(view);
    const TextPosition restart = StartOf(first);
    InvalidateFlowLayout(main, &restart, kInvalidatePosition);
    formatterState.editScroll = 1;
    // Set after KeepSelectionVisible, which may have left a text selection.
    view->selectionKind = kSelectionCaret;
    ShowViewSelection(view, 1);
    return 1;
}

int ShowOutlineLevels(DocumentView* view, int level) {
    return SetOutlineVisibility(view, nullptr, nullptr, level, false);
}

int ExpandOutline(DocumentView* view) {
    Paragraph *first, *last;
    if (!SelectedMainParagraphs(view, &first, &last)) return 0;
    Paragraph* stop = OutlineBranchEnd(first, last);
    return SetOutlineVisibility(view, first, stop, ExpandedBranchLevel(first, stop), false);
}

// Passes keep as true, unlike the other commands, so the level stored in the document stays as it
// was.
int CollapseOutline(DocumentView* view) {
    Paragraph *first, *last;
    if (!SelectedMainParagraphs(view, &first, &last)) return 0;
    Paragraph* stop = OutlineBranchEnd(first, last);
    return SetOutlineVisibility(view, first, stop, CollapsedBranchLevel(first, stop), true);
}

// Example: a heading with level bits 1 is followed by a hidden paragraph with bits 3. The level
// passed on is 3, or 0 with kShowAllBranchLevels; if that paragraph is shown, the level is 1.
int ToggleOutlineBranch(DocumentView* view, int flags) {
    Paragraph *first, *last;
    if (!SelectedMainParagraphs(view, &first, &last)) return 0;
    Paragraph* next = first->next;
    // With nothing but the flow's last paragraph after the heading there is no branch to toggle,
    // and the command counts as done.
    if (!next || !next->next) return 1;
    // A hidden next paragraph shows the next level (or all); a shown one
    // hides everything below the heading.
    int level = first->flags2 & kOutlineLevelBits;
    if (Hidden(next)) level = (flags & kShowAllBranchLevels) ? 0 : next->flags2 & kOutlineLevelBits;
    return SetOutlineVisibility(view, first, OutlineBranchEnd(first, last), level, false);
}

int SelectOutlineBranch(TextFlow* flow, DocumentView* view, int32_t x, int32_t y) {
    TextPosition start{};
    int32_t overshoot = 0, side = 0;
    PositionFromPoint(flow, view, &start, x, y, &overshoot, &side, 1);
    if (!start.paragraph) return 1;
    ParagraphStart(flow, &start);
    // The heading with every deeper paragraph after it, up to the start of
    // the first one that is not deeper.
    const int level = BranchLevel(start.paragraph);
    TextPosition end = start;
    while (end.paragraph->next && end.paragraph->next->next && BranchLevel(end.paragraph->next) > level)
        NextParagraph(flow, &end, 1);
    // The loop stops on the last paragraph of the branch; this step takes the end to the start of
    // the one after. With levels 1, 2, 3, 2, 1 and a click on the first, the loop ends on the
    // fourth and the selection ends at the fifth.
    NextParagraph(flow, &end, 1);
    SetViewSelection(flow, view, &end, &start);
    return 1;
}
