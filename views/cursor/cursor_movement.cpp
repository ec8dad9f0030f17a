/*
 * Keyboard and pen commands move the text cursor, with or without extending the selection. Each
 * Cursor command hands MoveCursorBy a step function, flags and a direction; the step changes the
 * view's cursor position in place, and MoveCursorBy then works out its coordinates, updates
 * selection or caret, enters objects met on the way and scrolls. Page and window steps instead
 * turn a window point into a position through MoveCursorToWindowPoint. Besides the position, the
 * cursor carries a remembered x and a kept window y, which let repeated vertical moves hold their
 * column and height. A step may switch the view to another flow.
 */
#include "views/cursor/cursor_movement.h"

#include "base/numbers/muldiv.h"
#include "document/apply/format_sync.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "editing/text/flow_cursor.h"
#include "editing/text/text_positions.h"
#include "layout/formatter/format_queue.h"
#include "layout/painter/display_options.h"
#include "layout/painter/selection_marks.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "tables/interface/table_cursor.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "views/cursor/selection_visibility.h"
#include "views/input/hit_testing.h"
#include "views/input/pen_pointer.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

// Search flags of a cursor placed at a window point, by view mode.
constexpr int kWindowPointFlags[4] = {0x0D, 0x02, 0x15, 0x01};
constexpr int kZoomWholePage = 1;

// A step that returned nothing, failed or stopped at a boundary does not count as a move.
bool Moved(int flags) { return flags != 0 && flags != kMoveFailed && !(flags & kMoveBoundary); }

// Without a window the height is 0.
int32_t WindowHeight(const DocumentView* view) {
    RECT client = {0, 0, 0, 0};
    if (view->window) GetClientRect(view->window, &client);
    return client.bottom - client.top;
}

// Inverts just the stretch between the two cursor states. Since inverting twice restores the
// picture, growing a selection marks the new part and shrinking it clears the part given up, with
// no repaint of the rest. Both ends need a layout, or there is nothing to measure the stretch by.
void InvertAllPages(DocumentView* view, const CursorState* from, const CursorState* to, bool scrolled) {
    if (!view->window || from->state == kCursorNotLaidOut || to->state == kCursorNotLaidOut) return;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return;
    SaveContextState(context);
    InvertTextSelection(context, view->currentFlow, view, -1, from, to);
    RestoreContextState(context, -1);
    ReleaseViewDC(view);
    // After a scroll the uncovered area is painted at once instead of waiting for the next paint
    // message.
    if (scrolled) UpdateWindow(view->window);
}

// A reference to the live cursor, so the steps below move it directly.
TextPosition& At(DocumentView* view) { return view->cursor.position; }

bool AtFlowStart(const DocumentView* view) {
    const TextPosition& p = view->cursor.position;
    return p.paragraph == view->currentFlow->firstParagraph && p.offset == 0 && p.lineIndex == 0;
}

bool AtFlowEnd(const DocumentView* view) {
    const TextPosition& p = view->cursor.position;
    return p.paragraph && !p.paragraph->next && p.offset == p.paragraph->length;
}

// Steps.
int StepCharRight(DocumentView* view, int extend) { return MoveCharRight(view->currentFlow, &At(view), extend); }
// Steps whose text move does not depend on extending still take the parameter, because
// MoveCursorBy calls them all through one function type.
int StepCharLeft(DocumentView* view, int) { return MoveCharLeft(view->currentFlow, &At(view)); }
int StepRowDown(DocumentView* view, int extend) {
    // A flow in this state gets a formatting step first, so that the row move works on the lines
    // that step leaves.
    if (view->currentFlow->formatState > 2) FormatStepAndDraw(view->currentFlow, view);
    return MoveRowDown(view->currentFlow, &At(view), extend);
}
int StepRowUp(DocumentView* view, int extend) { return MoveRowUp(view->currentFlow, &At(view), 1, extend); }
int StepRowStart(DocumentView* view, int extend) {
    const TextPosition& p = At(view);
    // Extending to the row end carries the cursor to the start of the next row. If it stands there
    // at the end of a forward selection, going to the row start would not move it, so it goes up a
    // row instead: after extending from row 3 to the start of row 4, the next step returns to row
    // 3.
    const bool rowStart = p.column == 0 && p.paragraph && p.lineIndex < p.paragraph->lineCount &&
                          (p.paragraph->lines[p.lineIndex].flags & kLineRowStart);
    if (extend && view->selectionKind == kSelectionText && PositionPrecedes(&view->anchor, &view->cursor) && rowStart)
        return MoveRowUp(view->currentFlow, &At(view), 1, extend);
    return MoveToRowStart(view->currentFlow, &At(view), 1);
}
int StepRowEnd(DocumentView* view, int extend) {
    // Extending takes the row end with it: the selection reaches the next row's start.
    if (extend) return MoveRowDown(view->currentFlow, &At(view), 1);
    return MoveToRowEnd(view->currentFlow, &At(view));
}
int StepWordRight(DocumentView* view, int) { return MoveWordRight(view->currentFlow, &At(view)); }
int StepWordLeft(DocumentView* view, int) { return MoveWordLeft(view->currentFlow, &At(view)); }
int StepWordStart(DocumentView* view, int) { return MoveToWordStart(view->currentFlow, &At(view)); }
int StepWordEnd(DocumentView* view, int) { return MoveToWordEnd(view->currentFlow, &At(view)); }
int StepRunStart(DocumentView* view, int) { return MoveToRunStart(view->currentFlow, &At(view)); }
int StepNextParagraph(DocumentView* view, int extend) { return NextParagraph(view->currentFlow, &At(view), extend); }
int StepPreviousParagraph(DocumentView* view, int) { return PreviousParagraph(view->currentFlow, &At(view)); }
int StepParagraphStart(DocumentView* view, int) { return ParagraphStart(view->currentFlow, &At(view)); }
// A cell of a table in the main text is part of that text.
bool InTableOfMainText(DocumentView* view) {
    TextFlow* flow = view->currentFlow;
    // The owner's anchor flow is compared with the main text, so a cell of a table that stands
    // inside another cell or a frame does not qualify.
    if ((flow->flags & kFlowKindMask) != kFlowCell) return false;
    const DocObject* table = GetFlowOwnerObject(flow, 0);
    return table && (table->flags & kObjectInline) && table->anchorFlow == view->document->mainFlow;
}
// Ctrl+Home and Ctrl+End go on into the main text from the start or end of
// another flow, and at once from a cell of a table in the main text; false
// only when the view could not be put there.
bool EnterMainTextIfDue(DocumentView* view, int extend, bool atEdge) {
    Document* document = view->document;
    if (extend || view->currentFlow == document->mainFlow || (document->flags & kDocMainTextNoCursor)) return true;
    if (!atEdge && !InTableOfMainText(view)) return true;
    // Attaching changes the view's current flow, so the callers read currentFlow again afterwards.
    // The other exits return true with the flow unchanged, and the step then stays in it.
    return AttachViewToFlow(document->mainFlow, view) != 0;
}
int StepFlowStart(DocumentView* view, int extend) {
    // In a text frame the first command goes to the start of the frame; given again from there, it
    // goes to the start of the main text.
    if (!EnterMainTextIfDue(view, extend, AtFlowStart(view))) return kMoveFailed;
    return FlowStartPosition(view->currentFlow, view, &At(view));
}
int StepFlowEnd(DocumentView* view, int extend) {
    if (!EnterMainTextIfDue(view, extend, AtFlowEnd(view))) return kMoveFailed;
    // The view may just have been attached to another flow, so the position is first put at that
    // flow's start and the end is sought from there.
    FlowStartPosition(view->currentFlow, view, &At(view));
    // Only a selection takes in the closing paragraph: a caret there would take text that is never kept.
    return FlowEndPosition(view->currentFlow, view, &At(view), extend);
}

// The target lies one window height from the kept y, and the view then scrolls by a page, so the
// cursor appears at about the same height. With a height of 200 and a kept y of 60, the target is
// 260 going down and -140 going up.
int PageStep(DocumentView* view, int extend, bool down) {
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return kMoveFailed;
    SetFrameTransform(view->currentFlow, view, view->cursor.pageRecord, context);
    const int32_t h = WindowHeight(view);
    const int32_t y = KeptWindowY(view);
    // The remembered x is in the flow's own coordinates and has to be turned into a window x
    // before it can serve as a point.
    POINT kept = {view->cursor.rememberedX, 0};
    TransformPoints(context, &kept, 1);
    // The toStart argument matters when an extended selection would leave its flow: paging down
    // then ends at the flow's end, paging up at its start.
    const int result = MoveCursorToWindowPoint(view, extend, kept.x, down ? y + h : y - h, down ? 0 : 1,
                                               down ? kScrollPageDown : kScrollPageUp);
    ReleaseViewDC(view);
    return result;
}
int StepPageDown(DocumentView* view, int extend) { return PageStep(view, extend, true); }
int StepPageUp(DocumentView* view, int extend) { return PageStep(view, extend, false); }
int StepWindowTop(DocumentView* view, int extend) { return MoveCursorToWindowPoint(view, extend, 0, 0, 1, 0); }
int StepWindowBottom(DocumentView* view, int extend) {
    return MoveCursorToWindowPoint(view, extend, 0, WindowHeight(view), 0, 0);
}

// Before a move without Shift a text selection collapses toward the move.
bool CollapseFirst(DocumentView* view, int extend, int toEnd, int redraw) {
    return !extend && CollapseSelection(view, toEnd, redraw);
}

}  // namespace

// Runs one move from start to end. The answer is 1 if the step really moved the cursor, else 0;
// without a flow or a layout at the cursor nothing is changed but the pending scroll flag.
int MoveCursorBy(DocumentView* view, int extend, CursorStep step, int flags, int direction) {
    // The flag is shared with the steps: one that places the cursor out of view can ask for the
    // scroll even if the command did not.
    PendingCursorScroll() = (flags & kMoveScroll) ? 1 : 0;
    TextFlow* flow = view->currentFlow;
    if (!flow) return 0;
    if (EnsureCursorGeometry(view) == kCursorNotLaidOut) return 0;
    int result = 0;
    bool placeCaret = false;
    if (extend) {
        // The first extending move fixes the anchor where the cursor stands; later ones leave it
        // alone. The caret is destroyed only while the view has the focus, because the system has
        // one caret shared by the windows of a thread.
        if (view->selectionKind != kSelectionText) {
            view->anchor = view->cursor;
            if (view->window && view->hasFocus) DestroyCaret();
        }
        // The step overwrites the cursor, so the old state is copied for the inversion that
        // follows.
        const CursorState before = view->cursor;
        const int moved = step(view, 1);
        result = Moved(moved) ? 1 : 0;
        // A step stopped at a boundary has chosen its own place; moving it to the kept column
        // would take it away from there.
        if (moved != kMoveFailed && (moved & kMoveBoundary)) flags &= ~kMoveToKeptX;
        // The step may have attached the view to another flow, so the pointer is read again.
        flow = view->currentFlow;
        if (flags & kMoveToKeptX) MoveToRowX(flow, &view->cursor.position, view->cursor.rememberedX);
        // The coordinates must be computed before the next line can remember the new x and before
        // the inversion draws up to it.
        ComputeCursorCoordinates(flow, view, &view->cursor);
        if (flags & kMoveKeepX) view->cursor.rememberedX = view->cursor.x;
        if (flags & kMoveForgetWindowY) view->cursor.spare = kNoKeptWindowY;
        InvertAllPages(view, &before, &view->cursor, moved != kMoveFailed && (moved & kMoveScrolled));
        const TextPosition &a = view->anchor.position, &c = view->cursor.position;
        // Paragraph and offset alone do not settle it: the same offset can be the end of one row
        // or the start of the next, and x tells these apart. Back at the anchor the selection is
        // empty and becomes a caret again.
        if (a.ordinal == c.ordinal && a.offset == c.offset && view->anchor.x == view->cursor.x) {
            view->selectionKind = kSelectionCaret;
            view->selectionShown = 0;
            PlaceCaret(view);
        } else {
            view->selectionKind = kSelectionText;
            view->selectionShown = 1;
        }
    } else {
        // The old selection is hidden while anchor and cursor still describe it; after the step
        // its extent would be lost.
        SetSelectionVisible(view, 0);
        view->selectionKind = kSelectionCaret;
        int moved;
        // To the right an object at the cursor is entered before the step, which would otherwise
        // pass over it.
        if (direction == kDirectionRight && EnterObjectAtCursor(view, 1, kDirectionRight))
            moved = kMoveSameLine;
        else
            moved = step(view, 0);
        flow = view->currentFlow;
        result = Moved(moved) ? 1 : 0;
        // After the step the object arrived at may be entered. To the right this covers tables but
        // not frames: a frame is entered by the next move right, from in front of it.
        const bool entered =
            direction != kDirectionNone && EnterObjectAtCursor(view, direction != kDirectionRight, direction);
        // Entering an object has already placed the cursor in its flow, so column, coordinates and
        // caret are left as they are.
        if (!entered) {
            if (moved != kMoveFailed && (moved & kMoveBoundary)) flags &= ~kMoveToKeptX;
            if (flags & kMoveToKeptX) MoveToRowX(flow, &view->cursor.position, view->cursor.rememberedX);
            ComputeCursorCoordinates(flow, view, &view->cursor);
            if (flags & kMoveKeepX) view->cursor.rememberedX = view->cursor.x;
            if (flags & kMoveForgetWindowY) view->cursor.spare = kNoKeptWindowY;
            placeCaret = true;
        }
    }
    if (TheDisplayOptions()->editOptions & kEditBackgroundSpelling)
        PendingCursorScroll() = (flags & kMoveScroll) ? 1 : 0;
    if (PendingCursorScroll()) {
        // The request is cleared once served, so that it does not carry over to another move.
        ScrollCursorIntoView(view, 1);
        PendingCursorScroll() = 0;
    }
    // The caret is placed after the scroll, as its window position depends on it.
    if (placeCaret) PlaceCaret(view);
    // The formats shown for the cursor follow after either kind of move.
    RequestCharFormatSync(view);
    RequestParaFormatSync(view);
    return result;
}

// Enters the inline table or text frame at the cursor's line. 0 means there was nothing to enter
// and the cursor stays in its flow.
int EnterObjectAtCursor(DocumentView* view, int framesToo, int direction) {
    const TextPosition& p = view->cursor.position;
    // The line index is checked before use, since the line array may be shorter than a stale
    // position expects.
    if (!p.paragraph || p.lineIndex >= p.paragraph->lineCount) return 0;
    const LineRecord& r = p.paragraph->lines[p.lineIndex];
    if (!(r.flags & kLineObject)) return 0;
    DocObject* object =
        ReadObjectAnchor(view->document, p.paragraph->text + r.textOffset, p.paragraph->length - r.textOffset);
    // A table in the text is entered at the row of the line, one anchor a row.
    if (object && object->kind == kObjectTable && (object->flags & kObjectInline) && direction != kDirectionNone)
        return EnterTableAtRow(view, object, r.textOffset / kAnchorCodeLength, direction);
    if (!object || object->kind != kObjectTextFrame || !framesToo) return 0;
    TextFlow* flow = static_cast<TextFrameObject*>(object)->flow;
    if (!flow) return 0;
    // Coming from below or from the right the cursor lands at the end of the frame's text, else at
    // its start.
    const bool atEnd = direction == kDirectionUp || direction == kDirectionLeft;
    // The position p is the live cursor and changes here, so object and flow are taken from it
    // beforehand. The current object is set only after the placing succeeded.
    if (!PlaceCursorInFlow(flow, view, atEnd ? kCaretAtEnd : 0)) return 0;
    view->currentObject = object;
    return 1;
}

// The height is worked out once and stored in the cursor. Paging does not pass the flag that
// forgets it, so a series of page moves uses the same y until another move drops it.
int32_t KeptWindowY(DocumentView* view) {
    CursorState& c = view->cursor;
    if (c.spare != kNoKeptWindowY) return c.spare;
    const int32_t height = WindowHeight(view);
    int32_t top = 0, bottom = 0;
    if (DrawingContext* context = AcquireViewDC(view)) {
        SetFrameTransform(view->currentFlow, view, c.pageRecord, context);
        POINT corners[2] = {{c.x, c.lineTop}, {c.x, c.lineTop + c.lineHeight}};
        TransformPoints(context, corners, 2);
        top = corners[0].y;
        bottom = corners[1].y;
        ReleaseViewDC(view);
    }
    int32_t kept;
    // A line in view keeps its middle: 100 to 120 gives 110. A line out of view gives a y one line
    // height below the window top, so 320 to 340 in a window of 300 gives 20; a line as high as
    // the window gives half the window.
    if (bottom < 0 || top > height)
        kept = bottom - top >= height ? height / 2 : bottom - top;
    else
        kept = (top + bottom) / 2;
    c.spare = static_cast<int16_t>(kept);
    return kept;
}

// Places the cursor at a window point, scrolls by scrollKind if that is not 0, and stores the x of
// that point as the remembered column. An extending move may not leave its flow.
int MoveCursorToWindowPoint(DocumentView* view, int extend, int32_t x, int32_t y, int toStart, int scrollKind) {
    Document* document = view->document;
    TextFlow* start = view->currentFlow;
    // Placing the cursor may overwrite the kept y, so it is saved here and put back below.
    const int16_t keptY = view->cursor.spare;
    // The document kind indexes the table, so a kind outside 0 to 3 falls back to the main text
    // flag.
    int flags = document->kind >= 0 && document->kind < 4 ? kWindowPointFlags[document->kind] : kHitMainText;
    if ((document->flags & kDocMainTextNoCursor) && !extend) flags |= kHitNearestFrame;
    // A selection in the main text must not end in a frame under the point, so the flags are
    // replaced, not added to.
    if (extend && start == document->mainFlow) flags = kHitMainText;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return kMoveFailed;
    const int page = PageAtWindowY(view, y);
    int32_t px = x, py = y;
    // The point is converted in place into coordinates of the page found above; the page must
    // therefore be known first.
    WindowToPagePoint(document->mainFlow, view, page, &px, &py);
    const CursorState kept = view->cursor;
    const int placed = PlaceCursorAtPoint(document, view, px, py, page, flags, nullptr);
    int result;
    // A move without extending may end in any flow; an extending one is accepted only if it hit a
    // position in the flow where it began.
    if (!extend || (placed && view->currentFlow == start)) {
        view->selectionShown = 1;
        view->selectionKind = extend ? kSelectionText : kSelectionCaret;
        result = placed ? kMovePlaced : kMoveFailed;
        // A failed placing may have left the cursor half changed, so the whole state is restored.
        if (!placed) view->cursor = kept;
        if (scrollKind) {
            // The view scrolls even if no position was found, but the result reports a scroll only
            // together with a placed cursor.
            ScrollVertically(document, view, scrollKind, 0, 0);
            if (placed) result = kMoveScrolled | kMovePlaced;
        }
        // Flow, page and scroll position may all have changed, so the transform is set again
        // before x is converted. The remembered column then belongs to the flow the cursor is in
        // now.
        SetFrameTransform(view->currentFlow, view, view->cursor.pageRecord, context);
        POINT at = {x, 0};
        DeviceToLogicalPoints(context, &at, 1);
        view->cursor.spare = keptY;
        view->cursor.rememberedX = static_cast<int16_t>(at.x);
    } else {
        // Extending out of the flow ends at the flow's start or end instead.
        AttachViewToFlow(start, view);
        view->cursor = kept;
        if (toStart) {
            FlowStartPosition(start, view, &view->cursor.position);
        } else {
            FlowEndPosition(start, view, &view->cursor.position, 0);
            MoveToRowEnd(start, &view->cursor.position);
        }
        // The start or end of the flow may be out of view, so MoveCursorBy is asked to scroll to
        // it.
        PendingCursorScroll() = 1;
        result = kMovePlaced;
    }
    ReleaseViewDC(view);
    return result;
}

int CursorRight(DocumentView* view, int extend) {
    // With a selection of any kind, a plain move right just puts the caret at its end and reports
    // 0; the next one moves. CursorLeft does the same toward the start.
    if (!extend && view->selectionKind != kSelectionCaret) {
        CollapseSelection(view, 1, 1);
        return 0;
    }
    return MoveCursorBy(view, extend, StepCharRight, kHorizontalMove, kDirectionRight);
}
int CursorLeft(DocumentView* view, int extend) {
    if (!extend && view->selectionKind != kSelectionCaret) {
        CollapseSelection(view, 0, 1);
        return 0;
    }
    return MoveCursorBy(view, extend, StepCharLeft, kHorizontalMove, kDirectionLeft);
}
int CursorDown(DocumentView* view, int extend) {
    // The row move starts from the end of the selection, so the caret ends up below the selected
    // text; CursorUp starts from its beginning.
    CollapseFirst(view, extend, 1, 0);
    return MoveCursorBy(view, extend, StepRowDown, kVerticalMove, kDirectionDown);
}
int CursorUp(DocumentView* view, int extend) {
    CollapseFirst(view, extend, 0, 0);
    return MoveCursorBy(view, extend, StepRowUp, kVerticalMove, kDirectionUp);
}
int CursorHome(DocumentView* view, int extend) {
    CollapseFirst(view, extend, 0, 0);
    // Without a direction no object is entered, so the caret stays on an object's line instead of
    // going into it.
    return MoveCursorBy(view, extend, StepRowStart, kHorizontalMove, kDirectionNone);
}
int CursorEnd(DocumentView* view, int extend) {
    CollapseFirst(view, extend, 1, 0);
    return MoveCursorBy(view, extend, StepRowEnd, kHorizontalMove, kDirectionRight);
}
int CursorWordRight(DocumentView* view, int extend) {
    CollapseFirst(view, extend, 1, 0);
    return MoveCursorBy(view, extend, StepWordRight, kHorizontalMove, kDirectionRight);
}
int CursorWordLeft(DocumentView* view, int extend) {
    CollapseFirst(view, extend, 0, 0);
    return MoveCursorBy(view, extend, StepWordLeft, kHorizontalMove, kDirectionLeft);
}
int CursorParagraphDown(DocumentView* view, int extend) {
    CollapseFirst(view, extend, 1, 0);
    return MoveCursorBy(view, extend, StepNextParagraph, kHorizontalMove, kDirectionRight);
}
int CursorParagraphUp(DocumentView* view, int extend) {
    CollapseFirst(view, extend, 0, 0);
    return MoveCursorBy(view, extend, StepPreviousParagraph, kHorizontalMove, kDirectionLeft);
}
int CursorFlowStart(DocumentView* view, int extend) {
    // The direction says how an object at the destination is entered, not where the move goes: the
    // start is approached as if moving right.
    const int result = MoveCursorBy(view, extend, StepFlowStart, kHorizontalMove, kDirectionRight);
    // With the whole page in view a page step follows; the result is still that of the first move.
    if (view->zoomMode == kZoomWholePage) MoveCursorBy(view, extend, StepPageUp, 0, kDirectionNone);
    return result;
}
int CursorFlowEnd(DocumentView* view, int extend) {
    // Moving left as its direction, the command enters a frame standing at the end of the flow at
    // the end of the frame's text.
    const int result = MoveCursorBy(view, extend, StepFlowEnd, kHorizontalMove, kDirectionLeft);
    if (view->zoomMode == kZoomWholePage) MoveCursorBy(view, extend, StepPageDown, 0, kDirectionNone);
    return result;
}
// No flags are passed: the step itself sets the remembered x and keeps the window y, and
// MoveCursorBy must not replace them.
int CursorPageDown(DocumentView* view, int extend) { return MoveCursorBy(view, extend, StepPageDown, 0, 0); }
int CursorPageUp(DocumentView* view, int extend) { return MoveCursorBy(view, extend, StepPageUp, 0, 0); }
int CursorWindowBottom(DocumentView* view, int extend) { return MoveCursorBy(view, extend, StepWindowBottom, 0, 0); }
int CursorWindowTop(DocumentView* view, int extend) { return MoveCursorBy(view, extend, StepWindowTop, 0, 0); }
int CursorParagraphStart(DocumentView* view, int extend) {
    CollapseFirst(view, extend, 0, 0);
    return MoveCursorBy(view, extend, StepParagraphStart, kHorizontalMove, kDirectionLeft);
}
int MoveCursorToWordStart(DocumentView* view, int extend) {
    // Extending passes no scroll flag, so the view stays still unless the step asks for a scroll.
    // There is no collapse beforehand: without extending the step starts from the cursor's end of
    // a selection, not from its beginning.
    return MoveCursorBy(view, extend, StepWordStart, extend ? kMoveKeepX | kMoveForgetWindowY : kHorizontalMove,
                        kDirectionLeft);
}
int MoveCursorToRunStart(DocumentView* view, int extend) {
    // The flags follow the same rule as for the word start.
    return MoveCursorBy(view, extend, StepRunStart, extend ? kMoveKeepX | kMoveForgetWindowY : kHorizontalMove,
                        kDirectionLeft);
}
int MoveCursorToWordEnd(DocumentView* view, int extend) {
    // The word end uses the ordinary horizontal flags whether or not it extends.
    return MoveCursorBy(view, extend, StepWordEnd, kHorizontalMove, kDirectionRight);
}
