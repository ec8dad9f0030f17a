/*
 * Turns a cursor position (paragraph, line index, offset) into a block, an x and a line box, and
 * those into a caret rectangle in window pixels. EnsureCursorGeometry runs the formatter first and
 * derives the geometry itself when the formatter left the cursor unlocated. GetCaretRect and
 * PlaceCaret read what is stored in view->cursor and do nothing while it is not laid out. The
 * stored geometry is relative to the flow's block; turning and scaling happen when the caret is
 * asked for. The page lookups at the end use the document's page list and not the cursor.
 */
#include "views/cursor/cursor_state.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/numbers/muldiv.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/text_position.h"
#include "document/objects/object_list.h"
#include "editing/text/text_positions.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/segment_alignment.h"
#include "layout/formatter/tabs_hyphenation.h"
#include "layout/painter/view_painter.h"
#include "platform/drawing/drawing_context.h"
#include "views/cursor/selection.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

// Replaces a negative x, so that the clamp to the block width puts the cursor at the right edge.
constexpr int32_t kOffRight = 32767;
// Flow states up to this one have every row laid out.

int RecordEnd(const Paragraph* p, const LineRecord& r) {
    return r.textOffset + (r.textLength == kLineOpen ? p->length - r.textOffset : r.textLength);
}

// A position whose line index does not hold its offset (set by offset alone)
// takes the line that does.
void SettleLine(TextPosition* position) {
    const Paragraph* p = position->paragraph;
    if (position->lineIndex < p->lineCount) {
        const LineRecord& r = p->lines[position->lineIndex];
        // A record that is not text is accepted as it stands, without comparing offset and column.
        if (r.flags & kLineNotText) return;
        // The end is inclusive: a position after the last character stays on this line although
        // the next one may start at the same offset. The column must agree too: in a record
        // starting at 40, offset 47 passes with column 7.
        if (position->offset >= r.textOffset && position->offset <= RecordEnd(p, r) &&
            position->column == position->offset - r.textOffset)
            return;
    }
    ResolvePositionLine(position);
}

}  // namespace

int ComputeCursorCoordinates(TextFlow* flow, DocumentView* view, CursorState* state) {
    TextPosition& position = state->position;
    Paragraph* p = position.paragraph;
    // Rows the formatter has not reached yet may describe text as it was
    // before an edit.
    if (p) FormatThroughParagraph(flow, view, p);
    // Tested after the formatting above, which may be what gives the paragraph its lines.
    if (!p || p->lineCount == 0) return 0;
    SettleLine(&position);
    const LineRecord& line = p->lines[position.lineIndex];
    const int block = LinePage(line);
    if (block >= flow->pageCount) return 0;
    Document* document = flow->document;
    if (!document->fontContext) return 0;
    // Alignment comes before line.x is read below.
    if (!(line.flags & kLineAligned)) AlignLineSegment(flow, p, position.lineIndex);
    // The font must be selected before the text is measured. On failure the geometry fields keep
    // their old values.
    if (!SelectCharFormatFont(document, line.charFormat, document->fontContext)) return 0;
    // This may change the offset but not the column, so x is still measured at the column within
    // the line.
    SnapPositionToField(&position);
    position.ordinal = p->ordinal;
    state->pageRecord = block;
    state->lineTop = line.textTop;
    state->lineHeight = line.textHeight;
    const int column = std::max<int>(0, position.column);
    int32_t x = line.x + XOffsetInRecord(document, p, position.lineIndex, column);
    if (x < 0) x = kOffRight;
    const int16_t* rect = flow->pageRecords[block].rect;
    // x is relative to the block, so its limit is the block's width: a rect from 200 to 5200 holds
    // it to 5000.
    x = std::min<int32_t>(x, rect[2] - rect[0]);
    state->x = static_cast<int16_t>(x);
    state->state = kCursorGeometryValid;
    // An x of 0 is also a valid result, so success is told by state->state and not by the return
    // value.
    return state->x;
}

int32_t EnsureCursorGeometry(DocumentView* view) {
    TextFlow* flow = view->currentFlow;
    if (!flow) return kCursorNotLaidOut;
    if (view->cursor.state == kCursorNotLaidOut) FormatUntilCursor(flow, view);
    // A move may read every row of the cursor's paragraph and of the next one.
    if (const Paragraph* p = view->cursor.position.paragraph) FormatThroughParagraph(flow, view, p->next ? p->next : p);
    // The formatter locates the cursor only in rows it lays out; in a flow
    // finished before, the rows stand and the geometry is derived from them.
    if (view->cursor.state == kCursorNotLaidOut && flow->formatState <= kFlowLaidOutState)
        ComputeCursorCoordinates(flow, view, &view->cursor);
    return view->cursor.state;
}

int GetCaretRect(DocumentView* view, RECT* out) {
    TextFlow* flow = view->currentFlow;
    const CursorState& cursor = view->cursor;
    if (!flow || !view->context || cursor.state == kCursorNotLaidOut) return 0;
    // In a header or footer view, a caret appears just in flows marked as page object text.
    if (flow->document->kind == kDocumentHeaderFooterView && !(flow->flags & kFlowPageObjectText)) return 0;
    if (cursor.pageRecord < 0 || cursor.pageRecord >= flow->pageCount) return 0;
    RECT block;
    FlowBlockClipRect(flow, &block, cursor.pageRecord, 0);
    if (!SetFrameTransform(flow, view, cursor.pageRecord, view->context)) return 0;
    // The cursor point and two opposite block corners go through one transform. A turn can swap
    // the corners, hence the minimum and maximum below.
    POINT points[3] = {{cursor.x, cursor.lineTop}, {block.left, block.top}, {block.right, block.bottom}};
    TransformPoints(view->context, points, 3);
    const int32_t l = std::min(points[1].x, points[2].x), r = std::max(points[1].x, points[2].x);
    const int32_t t = std::min(points[1].y, points[2].y), b = std::max(points[1].y, points[2].y);
    const int turns = (flow->flags & kFlowTurnsMask) >> 8;
    const int32_t h = std::abs(LogicalLengthToDeviceY(view->context, cursor.lineHeight));
    const int32_t x = points[0].x, y = points[0].y;
    // After an odd number of quarter turns the line's height runs along device x, so the caret
    // lies flat.
    const bool odd = turns & 1;
    int32_t left, top, width, height;
    // With h 20 and the cursor at (100, 50): no turn gives {99, 50, 2, 20}, one turn {80, 49, 20,
    // 2}, two {99, 30, 2, 20} and three {100, 49, 20, 2}.
    switch (turns) {
        case 1:
            left = x - h, top = y - 1, width = h, height = kCaretThickness;
            break;
        case 2:
            left = x - 1, top = y - h, width = kCaretThickness, height = h;
            break;
        case 3:
            left = x, top = y - 1, width = h, height = kCaretThickness;
            break;
        default:
            left = x - 1, top = y, width = kCaretThickness, height = h;
            break;
    }
    // At a column edge the thin side is pushed inside and the long side shortened.
    if (left < l) {
        if (odd) width -= l - left;
        left = l;
    } else if (left + width > r) {
        if (odd)
            width = r - left;
        else
            left = r - kCaretThickness;
    }
    if (top < t) {
        if (!odd) height -= t - top;
        top = t;
    } else if (top + height > b) {
        if (odd)
            top = b - kCaretThickness;
        else
            height = b - top;
    }
    *out = RECT{left, top, width, height};
    // Clipping can leave a size of zero or less: an unturned line with top 120 in a block ending
    // at 100 gets height -20, and no caret is wanted.
    return width >= 1 && height >= 1;
}

void PlaceCaret(DocumentView* view) {
    // When one of these conditions fails the device caret is left as it is; below, a failed or
    // empty rectangle destroys it.
    if (!view->hasFocus || !IsTextTool(view) || view->selectionKind != kSelectionCaret ||
        view->cursor.state == kCursorNotLaidOut || !view->window)
        return;
    RECT caret;
    if (!GetCaretRect(view, &caret)) {
        DestroyCaret();
        return;
    }
    // Made anew each time so that its size follows line height, zoom and turns.
    CreateCaret(view->window, nullptr, caret.right, caret.bottom);
    SetCaretPos(caret.left, caret.top);
    ShowCaret(view->window);
}

int SnapPositionToField(TextPosition* position) {
    const Paragraph* p = position->paragraph;
    if (!p || position->lineIndex >= p->lineCount) return 0;
    const LineRecord& line = p->lines[position->lineIndex];
    // Goes on just for a line that is neither text nor an object.
    if ((line.flags & (kLineNotText | kLineObject)) != kLineNotText) return 0;
    // The field is found by walking whole codes from the paragraph's start,
    // never by scanning for bytes that a damaged field need not have.
    for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at)) {
        const size_t length =
            static_cast<uint8_t>(p->text[at]) == kCodeField ? InlineUnitLength(p->text + at, p->length - at) : 0;
        // A field at 12 that is 8 long covers 12 to 19, so a line starting at 15 gives offset 12.
        if (length != 0 && line.textOffset >= at && line.textOffset < at + length) {
            position->offset = at;
            return 0;
        }
        // Past the line's start no later field can contain it.
        if (at > line.textOffset) break;
    }
    return 0;
}

int PageAtWindowY(DocumentView* view, int32_t y) {
    // The multiplication is unsigned, so the sign is put back afterwards. Zoom is document units
    // per screen inch: at zoom 1440 and 96 pixels per inch, row -10 becomes -150 units.
    const auto magnitude =
        static_cast<int32_t>(MulDivRoundUnsigned(static_cast<uint32_t>(std::abs(y)), static_cast<uint32_t>(view->zoom),
                                                 static_cast<uint32_t>(TheScreenMetrics().pixelsPerInchY)));
    return PageAtDocumentY(view->document, (y < 0 ? -magnitude : magnitude) + view->scrollY);
}

int PageAtDocumentY(const Document* document, int32_t y) {
    const int n = document->pages ? document->mainFlow->pageCount : 0;
    for (int i = 0; i + 1 < n; ++i) {
        // A page begins two gaps above its top: with the next top at 16000 and a gap of 100, y
        // 15799 is still this page and 15800 is not.
        if (y < document->pages[i + 1].pageTop - 2 * document->pageGap) return i;
    }
    // Rows below the last boundary belong to the last page; a document without pages gives 0.
    return n > 0 ? n - 1 : 0;
}
