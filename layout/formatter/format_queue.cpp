#include "layout/formatter/format_queue.h"

#include <initializer_list>

#include "document/apply/format_sync.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "fields/fields.h"
#include "layout/formatter/formatter_state.h"
#include "layout/formatter/frame_fitting.h"
#include "layout/formatter/keep_rules.h"
#include "layout/formatter/line_breaking.h"
#include "layout/formatter/page_breaking.h"
#include "layout/formatter/view_layout_hooks.h"
#include "layout/painter/line_drawing.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/screen_metrics.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "tables/layout/table_layout.h"
#include "tables/model/table.h"

namespace {

Document* formatQueueHead = nullptr;
Document* currentQueuedDocument = nullptr;

constexpr int32_t kQueueIdle = 0;
constexpr int32_t kQueueVisible = 2;
constexpr int32_t kQueueRepaint = 3;
constexpr int32_t kQueueQueued = 4;

// A pen or mouse drag in a view: its idle steps track the pointer, so they
// go on, but idle layout neither repaints nor stops them meanwhile.
bool PointerTracking() { return ViewPointerDragging() != 0; }

// The queue links both ways, so that a long table's thousands of cell flows
// are queued and taken out in constant time each.
bool IsQueued(const TextFlow* flow) { return flow->previousPending || flow->document->pendingFlows == flow; }

// The flow to lay out next: cells, notes, frames, headers and footers come
// before the main text. Each may change the room it takes there and lay the
// main text out again from its anchor on; taken first, they share one
// relayout of the main text, where a relayout after each one went through the
// rest of the document once for every cell of a long table.
TextFlow* NextPendingFlow(const Document* document) {
    for (TextFlow* flow = document->pendingFlows; flow; flow = flow->nextPending)
        if (flow != document->mainFlow) return flow;
    return document->pendingFlows;
}

bool IsDocumentQueued(const Document* document) {
    for (const Document* d = formatQueueHead; d; d = d->nextQueued) {
        if (d == document) return true;
    }
    return false;
}

// Whether a cursor state lies after the restart position.
bool AfterRestart(const CursorState& state, const TextPosition& restart) {
    const TextPosition& at = state.position;
    return at.ordinal > restart.ordinal || (at.ordinal == restart.ordinal && at.offset > restart.offset);
}

void ForgetCursorGeometry(TextFlow* flow, bool keepViews) {
    const TextPosition& restart = flow->restartPosition;
    for (DocumentView* view = flow->document->firstView; view; view = view->nextOfDocument) {
        if (view->currentFlow != flow) continue;
        for (CursorState* state : {&view->cursor, &view->anchor}) {
            if (!keepViews || !restart.paragraph || AfterRestart(*state, restart)) state->state = 0;
        }
    }
}

// How many paragraphs `paragraph` lies after `from` in their chain: 0 when
// it is `from`, -1 when it lies before it (or in no chain with it). The
// search runs both ways at once, so that nearby paragraphs are found fast.
int32_t ParagraphsAhead(const Paragraph* from, const Paragraph* paragraph) {
    const Paragraph* ahead = from;
    const Paragraph* behind = from->previous;
    for (int32_t distance = 0; ahead || behind; ++distance) {
        if (ahead == paragraph) return distance;
        if (behind == paragraph) return -1;
        if (ahead) ahead = ahead->next;
        if (behind) behind = behind->previous;
    }
    return -1;
}

// A relayout that settles at paragraph `from` leaves it and the rows behind
// it as they were: the cursors there that it did not reach take their
// geometry from those rows, so that the caret shows and typing reflows.
void PlaceSettledCursors(TextFlow* flow, const Paragraph* from) {
    for (DocumentView* view = flow->document->firstView; view; view = view->nextOfDocument) {
        if (view->currentFlow != flow) continue;
        const bool unplaced = view->cursor.state == 0;
        for (CursorState* state : {&view->cursor, &view->anchor}) {
            if (state == &view->anchor && view->selectionKind != kSelectionText) continue;
            if (state->state == 0 && state->position.paragraph && ParagraphsAhead(from, state->position.paragraph) >= 0)
                LocateViewCursor(flow, view, state);
        }
        if (unplaced) PlaceViewCaret(view);
    }
}

// A relayout interrupted by a new restart leaves the rows up to the
// formatter laid out anew and those behind it as they were: the paragraph it
// stood in must be laid out again before the layout may count as settled.
// The paragraph is searched for first, since the edit may have freed it:
// from `near`, a paragraph of the flow where the edit is, both ways, since
// the formatter mostly stands close to it (a table read into a long
// document relays its anchor once for every cell).
void MarkInterruptedRun(TextFlow* flow, Paragraph* near) {
    const FormatterState& f = formatterState;
    if (flow->formatState <= kFlowLaidOutState) return;
    const Paragraph* stoppedIn = f.flow == flow ? f.live.position.paragraph : flow->restartPosition.paragraph;
    if (!stoppedIn) return;
    Paragraph* ahead = near ? near : flow->firstParagraph;
    Paragraph* behind = ahead ? ahead->previous : nullptr;
    for (; ahead || behind; ahead = ahead ? ahead->next : nullptr, behind = behind ? behind->previous : nullptr) {
        Paragraph* found = ahead == stoppedIn ? ahead : behind == stoppedIn ? behind : nullptr;
        if (found) {
            found->flags |= kParaRelayout;
            return;
        }
    }
}

// The last paragraph from `from` on that must be laid out anew, NULL when
// the rows of all of them stand.
Paragraph* LastPendingParagraph(Paragraph* from) {
    Paragraph* last = nullptr;
    for (Paragraph* p = from; p; p = p->next) {
        if ((p->flags & kParaRelayout) || p->lineCount == 0) last = p;
    }
    return last;
}

// Whether the main text's relayout may stop at the start of paragraph p:
// p and every paragraph after it keep their rows, and p starts exactly where
// it started before, in the same state, so that all later rows and pages
// stand as they are.
bool LayoutSettles(TextFlow* flow, Paragraph* p) {
    FormatterState& f = formatterState;
    if (!f.startUnchanged || f.convergeBlocked || f.breakFlags || f.live.position.lineIndex != 0 || !f.live.firstRow)
        return false;
    if ((flow->flags & kFlowKindMask) != kFlowMain || flow->layoutExtent != 0xFFFF || flow->document->stillReading)
        return false;
    if (f.columnCount > 1 || f.wrapActive || f.dropCharFormat >= 0 || f.dropBottom != 0 || f.paraFormat.borders != 0)
        return false;
    if (!p->next || p->lineCount == 0 || (p->flags & (kParaRelayout | kParaHasMarks))) return false;
    const LineRecord& first = p->lines[0];
    if (first.rowTop != FormatterY() || LinePage(first) != f.pageIndex || LineColumn(first) != f.columnIndex ||
        (first.flags & kLineHyphenCounter) >> kLineHyphenShift != f.hyphenCounter)
        return false;
    if (!f.pendingKnown) {
        f.lastPending = LastPendingParagraph(p);
        f.lastUnknownBreak = flow->document->kind >= kDocumentContinuous ? LastUnknownPageBreak(flow) : -1;
        f.pendingKnown = 1;
    }
    // The pages below take their tops from the pages above them.
    if (f.lastPending || f.pageIndex <= f.lastUnknownBreak) return false;
    // The notes behind the rows that stand must stand as listed before.
    return !flow->document->hasNotes || KeepNotesFrom(flow->document, p);
}

void FinishMainFlowLayout(TextFlow* flow, DocumentView* view, int32_t page) {
    Document* d = flow->document;
    d->stillReading = 0;
    int32_t count = page + 1;
    while (count < flow->pageCount && d->pages && d->pages[count].objects) ++count;
    for (int32_t i = page + 1; i < flow->pageCount; ++i) flow->pageRecords[i].firstPosition = TextPosition{};
    if (count < flow->pageCount) flow->pageCount = static_cast<uint16_t>(count);
    FinishNoteList(d);
    if (d->hasNotes && d->notes.count > 0) {
        if (d->notePlacement == 0)
            UpdatePageNoteHeight(d, view, page);
        else
            LayoutSectionEndNotes(d, view, formatterState.saved.section);
    }
    if (!view || !view->window) return;
    UpdateViewScrollBars(view);
    // A document that became shorter must not leave the view beyond its end.
    KeepViewWithinDocument(d, view);
}

}  // namespace

Document* FormatQueueHead() { return formatQueueHead; }

Document* CurrentQueuedDocument() { return currentQueuedDocument; }

int InvalidateFlowLayout(TextFlow* flow, const TextPosition* position, uint32_t flags) {
    // Any edit may leave rows behind the formatter to be laid out anew.
    formatterState.pendingKnown = 0;
    const bool keepViews = (flags & kInvalidateKeepViews) != 0;
    flags &= ~kInvalidateKeepViews;
    if (flags & kInvalidateNoReuse) {
        flow->layoutExtent = 0;
        flags &= ~kInvalidateNoReuse;
    }
    if (!flow->firstParagraph) return 0;
    const Paragraph* previous = nullptr;
    if (position && position->paragraph) previous = position->paragraph->previous;
    if (position && position->paragraph && (position->lineIndex != 0 || previous)) {
        const TextPosition& recorded = flow->restartPosition;
        const bool stale = flow->formatState > 2;
        const bool earlier = !recorded.paragraph || recorded.ordinal < position->ordinal ||
                             (recorded.paragraph == position->paragraph && recorded.offset < position->offset);
        if (stale && earlier && IsQueued(flow)) return 1;
        MarkInterruptedRun(flow, position->paragraph);
        flow->restartPosition = *position;
    } else {
        MarkInterruptedRun(flow, nullptr);
        flow->restartPosition = TextPosition{};
        flow->flags &= static_cast<uint16_t>(~kFlowFormatterFlag);
    }
    ForgetCursorGeometry(flow, keepViews);
    QueueFlowFormatting(flow);
    if (flags == kInvalidatePosition) return BeginFlowFormatting(flow);
    return 1;
}

void QueueFlowFormatting(TextFlow* flow) {
    Document* d = flow->document;
    QueueDocumentFormatting(d);
    if (!IsQueued(flow)) {
        flow->nextPending = d->pendingFlows;
        flow->previousPending = nullptr;
        if (d->pendingFlows) d->pendingFlows->previousPending = flow;
        d->pendingFlows = flow;
    }
    d->formattingFlow = flow;
    flow->formatState = kFlowQueued;
}

void QueueDocumentFormatting(Document* document) {
    if (!IsDocumentQueued(document)) {
        document->nextQueued = formatQueueHead;
        formatQueueHead = document;
        document->queueState = kQueueQueued;
    } else if (document->queueState == kQueueRepaint) {
        document->queueState = kQueueVisible;
    }
    currentQueuedDocument = document;
    SetIdleTargetWindow(TheProgramFacts()->frameWindow);
}

Document* DequeueDocumentFormatting(Document* document) {
    for (Document** link = &formatQueueHead; *link; link = &(*link)->nextQueued) {
        if (*link == document) {
            *link = document->nextQueued;
            break;
        }
    }
    document->nextQueued = nullptr;
    document->queueState = kQueueIdle;
    while (document->pendingFlows) DequeueFlowFormatting(document->pendingFlows);
    document->formattingFlow = nullptr;
    if (currentQueuedDocument == document) currentQueuedDocument = formatQueueHead;
    return document;
}

TextFlow* DequeueFlowFormatting(TextFlow* flow) {
    Document* d = flow->document;
    if (IsQueued(flow)) {
        if (flow->previousPending)
            flow->previousPending->nextPending = flow->nextPending;
        else
            d->pendingFlows = flow->nextPending;
        if (flow->nextPending) flow->nextPending->previousPending = flow->previousPending;
    }
    flow->nextPending = nullptr;
    flow->previousPending = nullptr;
    if (d->formattingFlow == flow) d->formattingFlow = nullptr;
    flow->formatState = kFlowFormatted;
    ReleaseFormatterFlow(flow);
    return flow;
}

void AdvanceFormatQueue(Document* document, TextFlow* flow, DocumentView* view) {
    currentQueuedDocument = document;
    document->formattingFlow = nullptr;
    switch (document->queueState) {
        case kQueueVisible: {
            if (flow && flow->formatState > kFlowVisibleFormatted) {
                document->formattingFlow = flow;
                return;
            }
            for (TextFlow* f = document->pendingFlows; f; f = f->nextPending) {
                if (f->formatState > kFlowVisibleFormatted) {
                    document->formattingFlow = f;
                    return;
                }
            }
            // The visible part is laid out: the next idle steps repaint the view.
            document->queueState = kQueueRepaint;
            if (view) view->repaintState = kRepaintRequested;
            return;
        }
        case kQueueRepaint:
            if (view && view->repaintState != kRepaintNone) return;
            document->queueState = kQueueQueued;
            [[fallthrough]];
        case kQueueQueued:
            document->formattingFlow = NextPendingFlow(document);
            if (!document->pendingFlows) DequeueDocumentFormatting(document);
            return;
        default:
            currentQueuedDocument = formatQueueHead;
            if (formatQueueHead && formatQueueHead->firstView) SetIdleTargetWindow(formatQueueHead->firstView->window);
            return;
    }
}

void IdleFormatStep(Document* document, TextFlow* flow, DocumentView* view) {
    FormatterState& f = formatterState;
    if (f.busyCount != 0) return;
    if (!currentQueuedDocument) {
        if (!PointerTracking()) SetIdleTargetWindow(nullptr);
        return;
    }
    if (document != currentQueuedDocument) {
        if (currentQueuedDocument->firstView) SetIdleTargetWindow(currentQueuedDocument->firstView->window);
        return;
    }
    switch (document->queueState) {
        case 0:
        case 1:
            DequeueDocumentFormatting(document);
            AdvanceFormatQueue(document, flow, view);
            return;
        case kQueueVisible:
        case kQueueQueued: {
            TextFlow* target = document->formattingFlow;
            if (flow && flow != target && flow->formatState > 2) target = flow;
            if (!target) {
                AdvanceFormatQueue(document, flow, view);
                return;
            }
            if ((f.flow != target || target->formatState == kFlowQueued) && !BeginFlowFormatting(target)) {
                SetIdleTargetWindow(nullptr);
                return;
            }
            const int32_t result =
                document->queueState == kQueueVisible ? FormatStepAndDraw(target, view) : FormatStep(target, view);
            if (result < kFlowQueued) AdvanceFormatQueue(document, target, view);
            return;
        }
        case kQueueRepaint:
            if (PointerTracking()) return;
            if (view && view->repaintState >= kRepaintRequested)
                PaintView(document, view);
            else
                AdvanceFormatQueue(document, flow, view);
            return;
        default:
            return;
    }
}

int32_t FormatStep(TextFlow* flow, DocumentView* view) {
    FormatterState& f = formatterState;
    ++f.busyCount;
    auto leave = [&](int32_t result) {
        --f.busyCount;
        return result;
    };
    if ((f.flow != flow || flow->formatState == kFlowQueued) && !BeginFlowFormatting(flow)) {
        DequeueFlowFormatting(flow);
        return leave(0);
    }
    const uint16_t formatFlags = f.paraFormat.flags;
    if (Paragraph* p = f.live.position.paragraph; p && LayoutSettles(flow, p)) {
        // The rest of the text and its pages stand as they were laid out;
        // the pages below move with the text above them.
        DequeueFlowFormatting(flow);
        if (RestackFollowingPages(flow, f.pageIndex) && view && view->window) UpdateViewScrollBars(view);
        PlaceSettledCursors(flow, p);
        return leave(flow->formatState);
    }
    if (Paragraph* p = f.live.position.paragraph) {
        const int result = FormatParagraph(flow, view, f.pageVisibility == kPageVisible);
        if (result == 2) {
            DequeueFlowFormatting(flow);
            return leave(0);
        }
        if (result == 1) return leave(kStepStop);
        if (f.breakFlags & kBreakOverflow) {
            if (BreakColumnOrPage(view, flow, p, f.breakFlags & kBreakKeep) != 0) return leave(kStepStop);
            f.breakFlags = 0;
            f.overflow = 1;
        } else if (f.live.position.paragraph) {
            f.overflow = 0;
        }
    }
    if (!f.breakFlags && f.live.position.paragraph && f.keepCheckPending) CheckKeepTogether(view, flow, formatFlags);
    if (f.breakFlags) {
        if (!ApplyParagraphBreaks(flow, view) || f.flow != flow) return leave(kStepStop);
    }
    if (view && view->currentFlow == flow && f.cursorLocated && view->cursor.state != 0) {
        f.cursorLocated = 0;
        if (view->selectionKind != kSelectionText) view->anchor.state = 1;
        if (f.editScroll) {
            ScrollViewCursorIntoView(view, 0);
            f.editScroll = 0;
            RequestParaFormatSync(view);
        }
        PlaceViewCaret(view);
        view->cursor.state = 2;
    }
    if (flow->formatState > kFlowVisibleFormatted && f.pageVisibility == kPageBelow)
        flow->formatState = kFlowVisibleFormatted;
    if (!f.live.position.paragraph) FinishFlowFormatting(flow, view, f.pageIndex);
    return leave(flow->formatState);
}

int32_t FormatStepAndDraw(TextFlow* flow, DocumentView* view) {
    FormatterState& f = formatterState;
    if (flow->formatState <= 2) return flow->formatState;
    if ((f.flow != flow || flow->formatState == kFlowQueued) && !BeginFlowFormatting(flow)) {
        DequeueFlowFormatting(flow);
        return 0;
    }
    const TextPosition row = f.live.position;
    const int32_t result = FormatStep(flow, view);
    if (result != 0 && result != kStepStop && row.paragraph && view) DrawTextLine(flow, view, &row);
    return result;
}

namespace {

// Steps until the formatter places the cursor state; a relayout that settles
// before reaching it leaves its rows as they were, and they place it.
int32_t FormatUntilPlaced(TextFlow* flow, DocumentView* view, CursorState* state) {
    while (state->state == 0 && flow->formatState > kFlowLaidOutState) {
        if (FormatStepAndDraw(flow, view) == 0) break;
    }
    if (state->state == 0 && flow->formatState <= kFlowLaidOutState && view->currentFlow == flow)
        LocateViewCursor(flow, view, state);
    return state->state;
}

}  // namespace

int32_t FormatUntilCursor(TextFlow* flow, DocumentView* view) { return FormatUntilPlaced(flow, view, &view->cursor); }

int32_t FormatUntilAnchor(TextFlow* flow, DocumentView* view) { return FormatUntilPlaced(flow, view, &view->anchor); }

int FormatUntilSelection(DocumentView* view) {
    TextFlow* flow = view->currentFlow;
    if (!flow) return 0;
    if (view->cursor.state == 0 && FormatUntilCursor(flow, view) == 0 && flow->formatState == 0) return 0;
    if (view->selectionKind == kSelectionText && view->anchor.state == 0) FormatUntilAnchor(flow, view);
    return 1;
}

int FormatThroughParagraph(TextFlow* flow, DocumentView* view, const Paragraph* paragraph) {
    FormatterState& f = formatterState;
    // Without a measuring context nothing can be laid out.
    if (f.busyCount != 0 || !flow->document->fontContext) return 0;
    const Paragraph* checked = nullptr;
    const Paragraph* checkedNext = nullptr;
    int32_t ahead = -1;
    while (flow->formatState > 2) {
        if ((f.flow != flow || flow->formatState == kFlowQueued) && !BeginFlowFormatting(flow)) return 0;
        const Paragraph* at = f.live.position.paragraph;
        if (!at) break;
        if (at != checked) {
            // The formatter mostly moves to the next paragraph: one step
            // closer; keep rules and removed paragraphs make it search again.
            if (checked && at == checkedNext && ahead > 0)
                --ahead;
            else
                ahead = ParagraphsAhead(at, paragraph);
            checked = at;
            checkedNext = at->next;
        }
        if (ahead < 0) break;
        if (FormatStepAndDraw(flow, view) == 0) return 0;
    }
    return 1;
}

void FormatUntilPage(TextFlow* flow, DocumentView* view, int32_t page, int32_t showStatus) {
    if (flow->formatState <= 2) return;
    const int shown = showStatus ? BeginFormattingStatus() : 0;
    while (flow->formatState > 2) {
        const int32_t result = FormatStep(flow, view);
        if (result == 0) break;
        if (result != kStepStop && formatterState.flow == flow && formatterState.pageIndex >= page) break;
    }
    EndFormattingStatus(shown);
}

bool IsLongFormatJob(int32_t targetPage) {
    return !(TheDisplayFacts()->optionWord & kOptionQuietFormatting) && formatterState.pageIndex < targetPage - 5;
}

void FormatUntilPageLine(TextFlow* flow, DocumentView* view, int32_t page, int32_t, int32_t y) {
    const FormatterState& f = formatterState;
    if (flow->formatState <= 2) return;
    const int shown = IsLongFormatJob(page) ? BeginFormattingStatus() : 0;
    while (flow->formatState > 2) {
        if (f.flow == flow &&
            (f.pageIndex > page || (f.pageIndex == page && FormatterY() >= y && FormatterY() > f.pageTextTop)))
            break;
        if (FormatStepAndDraw(flow, view) == 0) break;
    }
    EndFormattingStatus(shown);
}

int FormatFlowCompletely(TextFlow* flow, DocumentView* view) {
    while (flow->formatState > 2) {
        if (FormatStep(flow, view) == 0) return 0;
    }
    return flow->formatState == kFlowFormatted;
}

int FormatQueuedFlows(Document* document, DocumentView* view) {
    while (TextFlow* flow = NextPendingFlow(document)) {
        if (flow->formatState <= 2) {
            DequeueFlowFormatting(flow);
            continue;
        }
        if (!FormatFlowCompletely(flow, view)) return 0;
    }
    return 1;
}

int ReformatFlow(TextFlow* flow, DocumentView* view) {
    InvalidateFlowLayout(flow, nullptr, kInvalidateNoReuse | kInvalidatePosition);
    return FormatFlowCompletely(flow, view);
}

void FinishFlowFormatting(TextFlow* flow, DocumentView* view, int32_t page) {
    FormatterState& f = formatterState;
    if (f.dropBottom > FormatterY()) SetFormatterY(f.dropBottom);
    f.live.y -= f.paragraphGap;
    flow->layoutExtent = 0xFFFF;
    DequeueFlowFormatting(flow);
    switch (flow->flags & kFlowKindMask) {
        case kFlowMain:
            FinishMainFlowLayout(flow, view, page);
            break;
        case kFlowFrame:
            FinishFrameTextLayout(flow, view);
            break;
        case kFlowCell:
            CellFlowFormatted(flow, view, static_cast<Table*>(flow->owner));
            break;
        default:
            break;
    }
}

int BeginFormattingStatus() {
    HWND frame = TheProgramFacts()->frameWindow;
    if (!frame) return 0;
    SetBusyState(frame, kTextFormatting);
    return 1;
}

void EndFormattingStatus(int shown) {
    if (shown) SetBusyState(nullptr, 0);
}
