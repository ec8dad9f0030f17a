/*
 * Answers what lies under a point, and selects what a double tap there means, from the laid-out
 * lines and the objects of the view. ObjectAtPenPoint tries the selected object first, then a
 * direct hit, then text, and last a near object, so text wins over an object that is merely close.
 * PointOnLineText finds a line through PositionFromPoint and lets LineHitTest judge it. The search
 * for inline objects starts from the view's cursor instead of the point, so a press must have
 * placed the cursor before. The drop cursor depends on the shared pointer state for the drag and
 * its keys.
 */
#include "views/input/pen_hits.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "editing/text/text_positions.h"
#include "editing/text/typing.h"
#include "layout/formatter/format_queue.h"
#include "layout/painter/view_painter.h"
#include "objects/interface/selection/object_finding.h"
#include "views/cursor/cursor_movement.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/selection.h"
#include "views/input/hit_testing.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_tools.h"
#include "views/window/view_context.h"

namespace {

constexpr uint32_t kObjectInGroup = 0x10;
constexpr uint16_t kContinuationLine = kLineNotText | kLineVariable;
// Frames and tables take the text cursor: the pen selects them only at their frame.
constexpr uint32_t kPenFramedKinds = (1u << kObjectTextFrame) | (1u << kObjectTable);

bool ObjectSelection(const DocumentView* view) {
    return view->selectionKind == kSelectionObjects || IsObjectSelectingTool(view->tool);
}

bool CanBeEntered(const DocObject* object) { return object->kind == kObjectTextFrame || object->kind == kObjectTable; }

// The last paragraph that holds text: the one before the closing empty paragraph.
Paragraph* LastRealParagraph(TextFlow* flow) {
    // A flow that holds nothing but one empty paragraph gives that paragraph, since it has no
    // previous one. Null comes back only when there is no last paragraph.
    Paragraph* last = GetLastParagraph(flow->firstParagraph);
    return last && last->length == 0 && last->previous ? last->previous : last;
}

}  // namespace

// A missing paragraph or a line index past the laid-out lines gives 0. With x 100, width 300, top
// 50 and height 20 the strict test accepts x 100 to 400 and y 50 to 70, edges included. The loose
// test has no lower bound, so y 90 passes too within the same x range.
int LineHitTest(TextFlow* flow, const TextPosition* position, int32_t x, int32_t y, int strict) {
    const Paragraph* paragraph = position->paragraph;
    if (!paragraph || position->lineIndex >= paragraph->lineCount) return 0;
    const LineRecord& line = paragraph->lines[position->lineIndex];
    // Lines lie in the coordinates of their block, as the point does.
    if (LinePage(line) >= flow->pageCount) return 0;
    const int32_t left = line.x, top = line.textTop, right = line.x + line.width;
    if (strict) return left <= x && x <= right && top <= y && y <= top + line.textHeight ? 1 : 0;
    const bool lastLine = position->lineIndex + 1 == paragraph->lineCount;
    // Below the closing line a point counts whatever its x, and from the line's top down it counts
    // from the left edge rightwards, so the empty space after the text belongs to the text.
    if (lastLine && paragraph == LastRealParagraph(flow)) {
        if (y > top + line.textHeight || (y >= top && x >= left)) return 1;
    }
    return left <= x && x <= right && y >= top ? 1 : 0;
}

int PointOnLineText(DocumentView* view, int32_t x, int32_t y, int page, int strict) {
    TextFlow* main = view->document->mainFlow;
    if (page < 0 || page >= main->pageCount) return 0;
    DrawingContext* context = AcquireViewDC(view);
    if (!context) return 0;
    // A probe: the view's cursor and flow stay as they are.
    SetFrameTransform(main, view, page, context);
    TextPosition at{};
    PositionFromPoint(main, view, &at, x, y, nullptr, nullptr, 0);
    ReleaseViewDC(view);
    if (!at.paragraph) return 0;
    if (LineHitTest(main, &at, x, y, strict)) return 1;
    // The point may belong to the line before when that line carries either continuation bit, so
    // that line gets a second test.
    if (at.lineIndex == 0 || !(at.paragraph->lines[at.lineIndex - 1].flags & kContinuationLine)) return 0;
    TextPosition before = at;
    before.lineIndex = static_cast<uint16_t>(at.lineIndex - 1);
    return LineHitTest(main, &before, x, y, strict);
}

int DropCursorAtPoint(Document* document, int32_t x, int32_t y, int page) {
    // The keys come from the pointer state, which the idle step refreshes while the pen is held,
    // so Ctrl pressed without moving the pen changes the result from 18 to 19. The edges of the
    // rectangle count as inside.
    if (ThePointerState().dragState != kDragText) return -1;
    TextFlow* main = document->mainFlow;
    if (page < 0 || page >= main->pageCount) return kToolNone;
    const int16_t* r = main->pageRecords[page].rect;
    if (x < r[0] || x > r[2] || y < r[1] || y > r[3]) return kToolNone;
    return (ThePointerState().keyFlags & kPenCtrl) ? kCursorDropCopy : kCursorDropMove;
}

int ObjectAtPenPoint(DocumentView* view, int32_t x, int32_t y, int page, DocObject** object) {
    *object = nullptr;
    if (view->document->kind == kDocumentOutline) return kPenOverText;
    DocObject* current = view->currentObject;
    // Testing the selected object before the search keeps it the hit where another object overlaps
    // it. Group members and inline objects skip this shortcut and go through the search.
    if (ObjectSelection(view) && current && !(current->flags & kObjectInGroup) && current->page == page &&
        !(current->flags & kObjectInline) && ObjectContainsPoint(current, x, y)) {
        *object = current;
        return kPenOverSelectedObject;
    }
    DocObject* found = FindObjectAtPoint(view, x, y, page, kPenFramedKinds);
    // The text tool handles the objects anchored in the text itself.
    if (found && (found->flags & kObjectInline)) return kPenOverText;
    if (!found) {
        // Text, frames and tables under the pen take the cursor.
        if (IsObjectAtPoint(view, x, y, page)) return kPenOverText;
        if (PointOnLineText(view, x, y, page, 0)) return kPenOverText;
        found = FindNearestObject(view, x, y, page, kNearObjectReach);
        if (!found) return kPenOverText;
    }
    *object = found;
    return kPenOverObject;
}

DocObject* InlineObjectOnLine(DocumentView* view, Paragraph* paragraph, int line, int32_t x, int32_t y, int activate) {
    if (!paragraph || line < 0 || line >= paragraph->lineCount) return nullptr;
    const LineRecord& record = paragraph->lines[line];
    // The offset is checked before the byte is read, because an offset that has reached the
    // paragraph's length points at no code. ReadObjectAnchor gets the count of bytes left, 30 for
    // length 40 and offset 10.
    if (!(record.flags & kLineObject) || record.textOffset >= paragraph->length) return nullptr;
    const char* code = paragraph->text + record.textOffset;
    if (static_cast<uint8_t>(*code) != kCodeAnchor) return nullptr;
    DocObject* object = ReadObjectAnchor(view->document, code, paragraph->length - record.textOffset);
    if (!object || !ObjectContainsPoint(object, x, y)) return nullptr;
    if (activate && CanBeEntered(object) && view->currentFlow) {
        TextPosition start{};
        // Without a start position the layout stays as it is, and the object is still returned.
        if (ReflowStartPosition(view->currentFlow, view, &start, 0)) InvalidateFlowLayout(view->currentFlow, &start, 0);
    }
    return object;
}

DocObject* InlineObjectAtPoint(DocumentView* view, int32_t x, int32_t y, int activate) {
    Document* document = view->document;
    TextFlow* flow = view->currentFlow;
    if (!flow) return nullptr;
    if (document->kind == kDocumentHeaderFooterView && !(flow->flags & kFlowPageObjectText)) return nullptr;
    const TextPosition& at = view->cursor.position;
    if (!at.paragraph || at.lineIndex >= at.paragraph->lineCount) return nullptr;
    const int block = LinePage(at.paragraph->lines[at.lineIndex]);
    // The point is converted to the block of the cursor's line, where the tests below measure.
    WindowToPagePoint(flow, view, block, &x, &y);
    DocObject* current = view->currentObject;
    if (current && current->kind == kObjectTextFrame) {
        const auto* frame = static_cast<TextFrameObject*>(current);
        // The margins are left, top, right and bottom. For a frame at x 100, 200 wide, with side
        // margins of 10, the text spans 110 up to but not including 290. A tap at x 105 hits the
        // border zone and gives the frame itself.
        const bool inText = x >= current->x + frame->margins[0] &&
                            x < current->x + current->width - frame->margins[2] &&
                            y >= current->y + frame->margins[1] && y < current->y + current->height - frame->margins[3];
        if (!inText && ObjectContainsPoint(current, x, y)) return current;
    }
    if (DocObject* object = InlineObjectOnLine(view, at.paragraph, at.lineIndex, x, y, activate)) return object;
    if (at.lineIndex == 0) return nullptr;
    // A line in another block has its own coordinates, so the converted point means nothing there.
    if (LinePage(at.paragraph->lines[at.lineIndex - 1]) != block) return nullptr;
    return InlineObjectOnLine(view, at.paragraph, at.lineIndex - 1, x, y, activate);
}

int DoubleTapText(DocumentView* view, int32_t x, int32_t y, Document*) {
    if (InlineObjectAtPoint(view, x, y, 1)) return 1;
    SelectWordAtCursor(view);
    return 1;
}

int SelectParagraphAtCursor(DocumentView* view) {
    TextFlow* flow = view->currentFlow;
    if (!flow) return 1;
    TextPosition start = view->cursor.position;
    ParagraphStart(flow, &start);
    // The selection is first collapsed to the paragraph's start, so that the extending move down
    // stretches it from there and not from an older anchor.
    SetSelection(flow, view, &start, &start);
    CursorParagraphDown(view, 1);
    return 1;
}
