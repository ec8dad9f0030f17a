/*
 * Turns pen presses, moves and releases into a view's text selection, held as two cursor states,
 * anchor and cursor, and a selection kind. A press places a caret, extends the selection, or,
 * inside selected text, marks that text for dragging; moves extend the selection, and the release
 * ends it or performs the drop. The highlight is usually hidden before the ends change and shown
 * again afterwards, while a pen drag inverts only the stretch between the old and the new cursor.
 * SelectionDragActive and the pointer's dragState carry the state of the gesture from one call to
 * the next.
 */
#include "views/cursor/selection.h"

#include "document/apply/format_sync.h"
#include "document/formats/char_formats.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "editing/clipboard/text_drag.h"
#include "editing/text/text_positions.h"
#include "fields/fields.h"
#include "layout/formatter/format_queue.h"
#include "layout/painter/selection_marks.h"
#include "layout/painter/view_painter.h"
#include "objects/interface/selection/object_finding.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/status_text.h"
#include "views/cursor/cursor_movement.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection_visibility.h"
#include "views/input/hit_testing.h"
#include "views/input/pen_hits.h"
#include "views/input/pen_pointer.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

// How far left of the text a hovering pen gets the row tool without a search for a frame under it.
constexpr int32_t kRowToolReach = 120;
// PlaceOf gives these two values to a state without layout, so that it sorts behind ordinary
// places.
constexpr int32_t kUnlaidOrdinal = 65535;
constexpr int32_t kUnlaidLine = 32767;
constexpr int kLinkTargetSize = 400;

// Line index and column are ignored: the end of one line and the start of the next can share an
// offset and then count as the same place.
bool SamePlace(const TextPosition& a, const TextPosition& b) {
    return a.paragraph == b.paragraph && a.offset == b.offset;
}

// Ordinal, then byte offset.
bool Precedes(const TextPosition& a, const TextPosition& b) {
    // Paragraph 3, offset 50 precedes paragraph 4, offset 0. Equal positions give false both ways,
    // so where the ends of a selection are sorted a tie makes the anchor the start.
    return a.ordinal != b.ordinal ? a.ordinal < b.ordinal : a.offset < b.offset;
}

// Inverts the text between two states on every visible page of the view.
void InvertBetween(TextFlow* flow, DocumentView* view, const CursorState* from, const CursorState* to) {
    // Inverting the same stretch twice restores it, so callers pass exactly the part whose
    // selected state changes. Without a window, or with an end not laid out, nothing is drawn.
    if (!view->window || from->state == kCursorNotLaidOut || to->state == kCursorNotLaidOut) return;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return;
    InvertTextSelection(context, flow, view, -1, from, to);
    ReleaseViewDC(view);
}

// In a header/footer view these are the only flows where a pen drag extends the selection or a
// point can count as inside it.
bool IsPageObjectFlow(const TextFlow* flow) { return (flow->flags & kFlowPageObjectText) != 0; }

// (ordinal, line index, column) of a state, an unlaid one counting as the far end.
struct Place {
    int32_t ordinal, line, column;
};

Place PlaceOf(const CursorState& s) {
    if (s.state == kCursorNotLaidOut) return {kUnlaidOrdinal, kUnlaidLine, 0};
    return {static_cast<int32_t>(s.position.ordinal), s.position.lineIndex, s.position.column};
}

// Equal places count as not after, which makes a range tested with it inclusive at both ends. Line
// outranks column: (2, 1, 9) is not after (2, 2, 0).
bool NotAfter(const Place& a, const Place& b) {
    if (a.ordinal != b.ordinal) return a.ordinal < b.ordinal;
    if (a.line != b.line) return a.line < b.line;
    return a.column <= b.column;
}

// A hyperlink under the pen shows its target in the message field at once;
// the pen move that showed it does not clear it.
void ShowLinkTargetAt(const Document* document, const TextPosition& position) {
    // The format number indexes the record array, so it is checked against the count first. The
    // link number gets the same check, and 0 or less means there is no link.
    if (position.charFormat < 0 || position.charFormat >= document->charFormats.count) return;
    const int link = document->charFormats.records[position.charFormat].hyperlink;
    if (link <= 0 || link >= document->hyperlinks.count) return;
    char target[kLinkTargetSize + 1];
    FormatLinkTarget(&document->hyperlinks.records[link], target, sizeof target);
    SetStatusText(kStatusMessageField, target, 1);
    TheDisplayFacts()->statusFlags |= kStatusShowsLink;
}

// The view's current table cell, kept across a drop.
struct DropCell {
    void* table;
    int32_t row, column;
};

DropCell CellOf(const DocumentView* view) { return {view->currentTable, view->cellRow, view->cellColumn}; }

void SetCell(DocumentView* view, const DropCell& cell) {
    view->currentTable = cell.table;
    // Start and end of the cell range are set to the same cell, so a range of several cells comes
    // back as the one cell in cellRow and cellColumn.
    view->cellRow = view->cellEndRow = cell.row;
    view->cellColumn = view->cellEndColumn = cell.column;
}

// The dragged selection as it was before the drop point was looked for.
void RestoreSelection(TextFlow* flow, DocumentView* view, const CursorState& start, const CursorState& end,
                      const DropCell& cell) {
    // The highlight is hidden while the view still describes the state being replaced; only then
    // are the ends overwritten. The saved states bring their coordinates along, so nothing is
    // computed again.
    SetSelectionVisible(view, 0);
    AttachViewToFlow(flow, view);
    view->anchor = start;
    view->cursor = end;
    view->selectionKind = kSelectionText;
    SetCell(view, cell);
    SetSelectionVisible(view, 1);
}

// Within the page's rectangle (the section's page size).
bool PointOnPage(const Document* document, int32_t x, int32_t y, int page) {
    if (!document->pages || page < 0 || page >= document->mainFlow->pageCount) return false;
    const int index = document->pages[page].section;
    if (index < 0 || index >= document->sections.count) return false;
    const int16_t* r = document->sections.records[index].pageRect;
    // Left and top edges belong to the page, right and bottom do not: with a rectangle from 0 to
    // 100, x = 0 is inside and x = 100 is outside.
    return x >= r[0] && x < r[2] && y >= r[1] && y < r[3];
}

// The drop goes into the text of an inline frame whose anchor is dragged along.
bool DropsIntoOwnFrame(TextFlow* source, TextFlow* drop, const TextPosition& start, const TextPosition& end) {
    // Such a drop would put the text inside a frame that travels with that same text. Only an
    // inline frame anchored in the source flow, in a paragraph from the start to the end of the
    // selection, can be meant.
    if ((drop->flags & kFlowKindMask) != kFlowFrame) return false;
    const DocObject* frame = GetFlowOwnerObject(drop, 0);
    if (!frame || !(frame->flags & kObjectInline) || frame->anchorFlow != source || !frame->anchorParagraph)
        return false;
    const Paragraph* p = frame->anchorParagraph;
    if (p->ordinal < start.ordinal || p->ordinal > end.ordinal) return false;
    // The anchor's place in its paragraph decides on the boundary paragraphs.
    uint16_t at = 0;
    // Walks whole units, so that a code is never read from its middle, until the anchor code of
    // this frame is found. Without a match the walk ends at the paragraph length.
    while (at < p->length && ReadObjectAnchor(source->document, p->text + at, p->length - at) != frame)
        at = NextUnitOffset(p->text, p->length, at);
    // The start is inclusive and the end exclusive. For a selection ending at offset 3 of a
    // paragraph, an anchor at offset 2 is dragged along and one at offset 3 stays behind.
    if (p->ordinal == start.ordinal && at < start.offset) return false;
    if (p->ordinal == end.ordinal && at >= end.offset) return false;
    return true;
}

}  // namespace

int SetSelection(TextFlow* flow, DocumentView* view, const TextPosition* cursor, const TextPosition* anchor) {
    SetSelectionVisible(view, 0);
    // On failure the ends keep their old values, but the highlight has already been hidden.
    if (!AttachViewToFlow(flow, view)) return 0;
    // Only the positions are replaced here. Both ends need their coordinates computed again before
    // the highlight is shown.
    view->cursor.position = *cursor;
    view->anchor.position = *anchor;
    view->selectionKind = SamePlace(*cursor, *anchor) ? kSelectionCaret : kSelectionText;
    ComputeCursorCoordinates(flow, view, &view->cursor);
    ComputeCursorCoordinates(flow, view, &view->anchor);
    SetSelectionVisible(view, 1);
    return 1;
}

int CollapseSelection(DocumentView* view, int toEnd, int redraw) {
    if (view->selectionKind != kSelectionText) return 0;
    TextFlow* flow = view->currentFlow;
    // Both ends must be laid out before the range is taken, because the line index and the line
    // records are used below.
    if (view->cursor.state == kCursorNotLaidOut) FormatUntilCursor(flow, view);
    if (view->anchor.state == kCursorNotLaidOut) FormatUntilAnchor(flow, view);
    TextPosition start{}, end{};
    GetSelectionRange(view, &start, &end);
    // Hiding comes before the change of kind, while the view still describes the text selection
    // that is on the screen.
    SetSelectionVisible(view, 0);
    view->selectionKind = kSelectionCaret;
    TextPosition chosen = toEnd ? end : start;
    const Paragraph* p = chosen.paragraph;
    if (p && chosen.lineIndex < p->lineCount) {
        const LineRecord& r = p->lines[chosen.lineIndex];
        // An open line stores no length of its own, so its text runs to the paragraph end: with 50
        // bytes and a line starting at 30, the length is 20.
        const int length = r.textLength == kLineOpen ? p->length - r.textOffset : r.textLength;
        if (toEnd && chosen.column == 0 && (r.flags & kLineRowStart)) {
            // A selection ending at a row start leaves the caret at the end of the last selected row.
            TextPosition up = chosen;
            // With no row above, the move reports the boundary and the original end is kept.
            if (!(MoveRowUp(flow, &up, 1, 0) & kMoveBoundary)) {
                MoveToRowEnd(flow, &up);
                chosen = up;
            }
        } else if (chosen.column > length) {
            // Pulls a column beyond the line's text back to its end. For a line at offset 30 with
            // length 20, column 23 becomes column 20 and offset 50.
            chosen.column = static_cast<int16_t>(length);
            chosen.offset = static_cast<uint16_t>(r.textOffset + length);
        }
    }
    // The anchor keeps its old place; code that starts a new selection from this caret has to copy
    // the cursor into it first, as PressTextAtPoint does.
    view->cursor.position = chosen;
    // Without redraw only the position is set, and coordinates, scrolling and caret are left to
    // the caller. A pending scroll has to wait for the new coordinates.
    if (redraw) {
        ComputeCursorCoordinates(flow, view, &view->cursor);
        if (PendingCursorScroll()) {
            ScrollCursorIntoView(view, 1);
            PendingCursorScroll() = 0;
        }
        RequestCharFormatSync(view);
        RequestParaFormatSync(view);
        PlaceCaret(view);
    }
    return 1;
}

int SelectWordAtCursor(DocumentView* view) {
    MoveCursorToWordStart(view, 0);
    // Copied between the two moves, so the anchor holds the word start while the cursor goes on to
    // the word end.
    view->anchor = view->cursor;
    return MoveCursorToWordEnd(view, 1);
}

int PointInSelection(TextFlow* flow, DocumentView* view, int32_t x, int32_t y, int page, const TextPosition* position,
                     int onTextMode) {
    // A caller that already knows the text position passes it and saves the lookup; x, y and page
    // are still needed for the cell, object and line tests.
    TextPosition at{};
    if (position) {
        at = *position;
    } else {
        DrawingContext* context = AcquireViewDC(view);
        if (!context) return 0;
        SetFrameTransform(view->document->mainFlow, view, page, context);
        // A result of 0 still counts when a paragraph was filled in. The context is released
        // before either outcome is acted on.
        const bool found = PositionFromPoint(flow, view, &at, x, y, nullptr, nullptr, 0) || at.paragraph;
        ReleaseViewDC(view);
        if (!found) return 0;
    }
    const Paragraph* p = at.paragraph;
    // The last paragraph of the chain never counts as selected, and the line index must be valid
    // before its record is read.
    if (!p || !p->next || at.lineIndex >= p->lineCount) return 0;
    const LineRecord& r = p->lines[at.lineIndex];
    if ((r.flags & kLineObject) && !view->currentTable && (flow->flags & kFlowKindMask) == kFlowMain &&
        ReadObjectAnchor(flow->document, p->text + r.textOffset, p->length - r.textOffset))
        return 0;
    // Inside a table the point must lie in the current cell. Elsewhere the object under it must be
    // the view's current object, so text covered by another object is not hit.
    if (view->currentTable) {
        if (!PointInCurrentCell(view, x, y, page)) return 0;
    } else if (FindObjectAtPoint(view, x, y, page, 0) != view->currentObject) {
        return 0;
    }
    // A point in the blank area of a line is not on the selection, even when the nearest text
    // position is selected.
    if (!IsObjectAtPoint(view, x, y, page) && !PointOnLineText(view, x, y, page, onTextMode)) return 0;
    if (flow->flags & kFlowTurnsMask) return 0;
    if (flow->document->kind == kDocumentHeaderFooterView && !IsPageObjectFlow(flow)) return 0;
    if (view->selectionKind != kSelectionText || !view->selectionShown || !IsTextTool(view) ||
        flow != view->currentFlow)
        return 0;
    const CursorState& c = view->cursor;
    const CursorState& a = view->anchor;
    // An end without layout counts as the later one. If both or neither are laid out, the
    // positions decide.
    const bool cursorFirst =
        (c.state != kCursorNotLaidOut && a.state == kCursorNotLaidOut) || Precedes(c.position, a.position);
    const CursorState& start = cursorFirst ? c : a;
    const CursorState& end = cursorFirst ? a : c;
    if (start.state == kCursorNotLaidOut) return 0;
    const Place here = {static_cast<int32_t>(p->ordinal), at.lineIndex, at.column};
    // With a selection from (2, 0, 4) to (2, 1, 3), the place (2, 0, 9) is inside and (2, 1, 4) is
    // outside. An end not laid out reaches to the far end.
    return NotAfter(PlaceOf(start), here) && NotAfter(here, PlaceOf(end));
}

void PressTextAtPoint(TextFlow* flow, DocumentView* view, int32_t x, int32_t y, int page, uint32_t keyFlags) {
    Document* document = view->document;
    if (keyFlags & kPenShift) {
        // With only a caret, the caret becomes the fixed end of the new selection; an existing
        // selection keeps its anchor.
        if (view->selectionKind != kSelectionText) {
            SetSelectionVisible(view, 0);
            view->anchor = view->cursor;
            view->selectionShown = 1;
            view->selectionKind = kSelectionText;
        }
        // The cursor moves only while dragState is set; with kDragNone this call would be handled
        // as hovering and leave the selection unchanged.
        ExtendSelectionToPoint(flow, view, x, y, page, 1);
        return;
    }
    if (view->selectionKind == kSelectionText) {
        // A press on a frame or a table cell asks about the text there.
        TextFlow* pressed = flow;
        int block = page;
        if (document->pages && page >= 0 && page < document->mainFlow->pageCount) {
            if (TextFlow* framed =
                    FlowOfFrameAtPoint(document, view, &document->pages[page], &block, -1, x, y, nullptr, 0))
                pressed = framed;
        }
        // The selection stays as it is, and ReleaseTextButton later drops it at the release point.
        // In form mode such a press places the caret instead.
        if (PointInSelection(pressed, view, x, y, page, nullptr, 1) && !(document->options & kDocFormMode)) {
            SelectionDragActive() = 1;
            return;
        }
        SelectionDragActive() = 0;
    }
    SetSelectionVisible(view, 0);
    view->selectionKind = kSelectionCaret;
    // When no caret can be placed, the gesture ends here: capture and drag state are cleared so
    // that later pen moves do not extend anything.
    if (!PlaceCursorAtPoint(document, view, x, y, page, ClickFlagsOfViewMode(document), nullptr)) {
        ReleaseCapture();
        ThePointerState().dragState = kDragNone;
        SetSelectionVisible(view, 0);
        view->selectionKind = kSelectionCaret;
        return;
    }
    view->cursor.rememberedX = view->cursor.x;
    view->cursor.spare = kNoKeptWindowY;
    // Copied after the two fields above are set, so both ends start out identical.
    view->anchor = view->cursor;
    if (ThePointerState().dragState == kDragText) {
        // An empty selection that the drag extends.
        view->selectionShown = 1;
        // If the pen is lifted without moving, ReleaseTextButton finds both ends equal and turns
        // this back into a caret.
        view->selectionKind = kSelectionText;
        DestroyCaret();
        return;
    }
    view->selectionKind = kSelectionCaret;
    SetSelectionVisible(view, 1);
}

// Serves two cases: with the pen held it moves the selection's cursor end, otherwise it picks the
// tool for the place under the pen. Both return the pen cursor to show; with changed at 0 that is
// all it does.
int ExtendSelectionToPoint(TextFlow* flow, DocumentView* view, int32_t x, int32_t y, int page, int changed) {
    Document* document = view->document;
    const bool held = ThePointerState().dragState != kDragNone;
    const bool blocked = document->kind == kDocumentHeaderFooterView && !IsPageObjectFlow(flow);
    if (!blocked && changed) {
        // The point is the main text's on the page, or after the hover
        // search the found flow's in its block.
        TextFlow* transformFlow = document->mainFlow;
        if (!held && document->kind != kDocumentHeaderFooterView && document->kind != kDocumentOutline) {
            flow = FlowAtPagePoint(view, &x, &y, &page);
            transformFlow = flow;
        }
        // Starts as a copy of the cursor and replaces it only at the end, since the old cursor is
        // needed to invert the difference.
        CursorState l = view->cursor;
        int32_t dx = 0, dy = 0;
        DrawingContext* context = AcquireViewDC(view);
        if (!context) return kPenCursorText;
        SetFrameTransform(transformFlow, view, page, context);
        const bool placed = PositionFromPoint(flow, view, &l.position, x, y, &dx, &dy, 0) || l.position.paragraph;
        if (!held && placed && dx == 0 && dy == 0) ShowLinkTargetAt(document, l.position);
        l.spare = kNoKeptWindowY;
        // Over another flow the selection stays as it was, because both ends must lie in one flow.
        if (held && placed && flow == view->currentFlow && view->tool != kToolOutlineSection) {
            if (view->tool == kToolRows) {
                const bool backwards = Precedes(view->cursor.position, view->anchor.position);
                const bool before = Precedes(l.position, view->anchor.position);
                // The pen crossed above the anchor, whose row must stay selected. With row 3
                // selected, the anchor is at the start of row 3 and the cursor at row 4; for a pen
                // in row 2 the anchor moves to row 4 and the cursor goes through row 3 to row 2,
                // leaving rows 2 and 3 selected.
                if (before && !backwards) {
                    CursorState a = view->anchor;
                    MoveRowDown(flow, &a.position, 1);
                    a.rememberedX = static_cast<int16_t>(ComputeCursorCoordinates(flow, view, &a));
                    InvertBetween(flow, view, &view->cursor, &a);
                    view->cursor = view->anchor;
                    view->anchor = a;
                    MoveToRowStart(flow, &l.position, 1);
                } else if (!before) {
                    // The reverse turn: with rows 2 and 3 selected upwards and the pen now in row
                    // 5, the highlight of row 2 is removed, the anchor returns to row 3 and the
                    // cursor continues from row 4.
                    if (backwards) {
                        CursorState a = view->anchor;
                        MoveRowUp(flow, &a.position, 1, 0);
                        a.rememberedX = static_cast<int16_t>(ComputeCursorCoordinates(flow, view, &a));
                        InvertBetween(flow, view, &view->cursor, &a);
                        view->cursor = view->anchor;
                        view->anchor = a;
                    }
                    // The cursor goes one row below the pen, so that the pen's own row is
                    // included.
                    MoveRowDown(flow, &l.position, 1);
                }
                // Keeps the next test from moving the cursor down a second row.
                dx = 0;
            }
            if (dx > 0 && view->selectionKind == kSelectionText) MoveRowDown(flow, &l.position, 1);
            l.rememberedX = static_cast<int16_t>(ComputeCursorCoordinates(flow, view, &l));
            // Must run before the cursor is overwritten: only the stretch between its old and new
            // place changes on the screen.
            InvertBetween(flow, view, &view->cursor, &l);
            view->cursor = l;
        } else if (!held) {
            view->tool = kToolText;
            // Left of the text another tool may apply. In the main flow, beyond kRowToolReach, a
            // frame under the pen keeps the text tool.
            if (dx < 0) {
                const int32_t d = -dx;
                const int32_t step = document->outlineIndentStep;
                // With an indent step of 200, distances from 101 to 199 pick the section tool; 100
                // and 200 do not.
                if (document->kind == kDocumentOutline && d < step && d > step / 2)
                    view->tool = kToolOutlineSection;
                else if (d <= kRowToolReach || flow != document->mainFlow ||
                         !FindFrameAtPoint(document, view, &document->pages[page], x, y, 0))
                    view->tool = kToolRows;
            }
        }
        ReleaseViewDC(view);
    }
    if (view->tool != kToolText) return view->tool;
    return (view->currentFlow && (view->currentFlow->flags & 0x0100)) ? kPenCursorTurnedText : kPenCursorText;
}

void ReleaseTextButton(TextFlow* flow, DocumentView* view, int32_t x, int32_t y, int page) {
    RequestCharFormatSync(view);
    RequestParaFormatSync(view);
    // The press landed in selected text, so the release is a drop, and the selection tests below
    // do not apply.
    if (SelectionDragActive()) {
        DropDraggedSelection(flow, view, x, y, page);
        return;
    }
    if (view->selectionKind != kSelectionText) return;
    CursorState& c = view->cursor;
    const CursorState& a = view->anchor;
    if (c.position.ordinal != a.position.ordinal || c.position.offset != a.position.offset) return;
    // The same offset can lie on two lines at a line break. The cursor then takes over the
    // anchor's whole state, so the click counts as one without movement.
    if (c.position.lineIndex != a.position.lineIndex) c = a;
    if (c.position.column != a.position.column) return;
    // A click without movement leaves the caret where it was placed.
    view->selectionShown = 0;
    view->selectionKind = kSelectionCaret;
    PlaceCaret(view);
}

int DropDraggedSelection(TextFlow* flow, DocumentView* view, int32_t x, int32_t y, int page) {
    Document* document = view->document;
    if (view->selectionKind != kSelectionText) {
        SelectionDragActive() = 0;
        return 0;
    }
    // Ctrl held down copies the text; otherwise it is moved.
    const int move = (ThePointerState().keyFlags & kPenCtrl) ? 0 : 1;
    const CursorState& c = view->cursor;
    const CursorState& a = view->anchor;
    const bool cursorFirst =
        (c.state != kCursorNotLaidOut && a.state == kCursorNotLaidOut) || Precedes(c.position, a.position);
    // Taken by value, because finding the drop point overwrites the view's cursor, to which c
    // refers.
    const CursorState start = cursorFirst ? c : a;
    const CursorState end = cursorFirst ? a : c;
    const DropCell cell = CellOf(view);
    if (!PointOnPage(document, x, y, page)) {
        RestoreSelection(flow, view, start, end, cell);
        SelectionDragActive() = 0;
        return 0;
    }
    TextPosition drop{};
    if (!PlaceCursorAtPoint(document, view, x, y, page, ClickFlagsOfViewMode(document), &drop)) {
        SelectionDragActive() = 0;
        return 0;
    }
    // Flow and cell of the drop point must be read now, before RestoreSelection puts the old ones
    // back.
    TextFlow* dropFlow = view->currentFlow;
    const DropCell dropCell = CellOf(view);
    RestoreSelection(flow, view, start, end, cell);
    // Works only after the restore, since PointInSelection compares against the selection
    // currently in the view.
    if (dropFlow == flow && PointInSelection(flow, view, x, y, page, &drop, 0)) {
        // A drop on the selection itself puts the caret there.
        SetSelectionVisible(view, 0);
        view->selectionKind = kSelectionCaret;
        SetSelectionVisible(view, 1);
        SetSelection(flow, view, &drop, &drop);
        SelectionDragActive() = 0;
        return 0;
    }
    if (DropsIntoOwnFrame(flow, dropFlow, start.position, end.position)) {
        SelectionDragActive() = 0;
        return 0;
    }
    // DragSelection gets the addresses of these copies, so the saved states remain unchanged.
    TextPosition from = start.position, to = end.position;
    const int dropped = DragSelection(view->window, flow, dropFlow, view, &from, &to, &drop, move);
    SelectionDragActive() = 0;
    if (!dropped) return 0;
    SetSelectionVisible(view, 0);
    view->selectionKind = kSelectionText;
    SetCell(view, dropCell);
    // When the anchor is not in an earlier paragraph than the cursor and the two paragraphs
    // differ, the cursor is marked as not laid out. This makes FormatUntilCursor run before the
    // highlight is shown.
    if (view->anchor.position.ordinal >= view->cursor.position.ordinal &&
        view->anchor.position.paragraph != view->cursor.position.paragraph) {
        view->cursor.state = kCursorNotLaidOut;
        FormatUntilCursor(view->currentFlow, view);
    }
    SetSelectionVisible(view, 1);
    return 1;
}

int SelectRowAtPoint(TextFlow* flow, DocumentView* view, int32_t x, int32_t y, int page) {
    // The flow passed in is replaced by the one found under the point, and x, y and page are
    // converted to match it.
    flow = FlowAtPagePoint(view, &x, &y, &page);
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return 1;
    SetFrameTransform(flow, view, page, context);
    TextPosition p{};
    PositionFromPoint(flow, view, &p, x, y, nullptr, nullptr, 0);
    ReleaseViewDC(view);
    if (!p.paragraph) return 1;
    TextPosition a = p;
    MoveToRowStart(flow, &a, 1);
    // The anchor is at the row start and the cursor one row down, the same form that a downward
    // drag with the row tool extends.
    MoveRowDown(flow, &p, 1);
    SetSelection(flow, view, &p, &a);
    return 1;
}
