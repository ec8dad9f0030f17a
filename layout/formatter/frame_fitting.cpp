// Frames that fit their size to their text, and text aligned vertically in a
// frame of fixed height, at the end of each layout of the frame's flow.
#include "layout/formatter/frame_fitting.h"

#include <algorithm>

#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/text_frames.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/formatter_state.h"
#include "layout/formatter/segment_alignment.h"
#include "objects/model/object_placement.h"
#include "tables/model/table.h"

namespace {

constexpr int32_t kSmallExtra = 3;
constexpr int32_t kNoPageEdge = 0x7FFF;

// A paragraph whose format index is not valid is measured with format record 0.
const ParaFormat& FormatOf(const Document* document, const Paragraph* p) {
    const int index = ValidParaFormat(document, p->paraFormat) ? p->paraFormat : 0;
    return document->paraFormats.records[index];
}

// The right edge of the page the frame lies on.
int32_t PageRightEdge(const TextFrameObject* frame, const TextFlow* flow) {
    // Without a laid-out page there is no limit: the large value returned keeps the clamping of
    // the width in AutoFitFrame from taking effect.
    const TextFlow* main = flow->document->mainFlow;
    if (!main || frame->page < 0 || frame->page >= main->pageCount) return kNoPageEdge;
    return main->pageRecords[frame->page].rect[2];
}

// A link to the next frame counts only once it is no longer pending; a previous frame counts in
// either case.
bool IsChained(const TextFrameObject* frame) {
    return (frame->nextFrame && !IsChainLinkPending(frame->nextFrame)) || frame->previousFrame;
}

// Lays the text the frame sits in out again for its new size.
void RelayoutAnchorFlow(DocumentView* view, TextFrameObject* frame) {
    Document* document = frame->flow->document;
    InvalidateObject(document, frame);
    if (TextFlow* anchor = frame->anchorFlow) {
        // The new size can change where rows of the surrounding text break, so none of the old
        // lines may be reused.
        InvalidateFlowLayout(anchor, nullptr, kInvalidateNoReuse | kInvalidatePosition);
        FormatFlowCompletely(anchor, view);
        anchor->flags &= ~kFlowAligning;
        if ((anchor->flags & kFlowKindMask) == kFlowCell) {
            // When the surrounding text is itself a table cell, its height may have changed with
            // the layout, so the row holding it is brought up to date. The row is found by
            // comparing each cell's flow.
            auto* table = static_cast<Table*>(anchor->owner);
            for (int r = 0; table && r < table->rowCount; ++r) {
                const TableRow& row = table->rows[r];
                for (int c = 0; c < row.cellCount; ++c)
                    if (row.firstCell[c].flow == anchor) UpdateRowHeight(document, table, r);
            }
        } else if ((anchor->flags & kFlowKindMask) == kFlowFrame && anchor->owner) {
            InvalidateObject(document, static_cast<DocObject*>(anchor->owner));
        }
    }
    if (view) PlaceViewCaret(view);
}

}  // namespace

// Walks the rows from the block's first position until a record lies on another block. The walk
// ends before the flow's last paragraph, the one without a successor, so that one adds neither
// width nor height.
int MeasureFrameText(TextFlow* flow, int32_t b, int32_t* width, int32_t* height, int32_t* rawWidth) {
    if (b < 0 || b >= flow->pageCount) return 0;
    const PageRecord& block = flow->pageRecords[b];
    int32_t widest = 0, bottom = 0;
    Paragraph* p = block.firstPosition.paragraph;
    int first = block.firstPosition.lineIndex;
    for (; p && p->next; p = p->next, first = 0) {
        if (first >= p->lineCount) continue;
        const ParaFormat& format = FormatOf(flow->document, p);
        int32_t origin = p->lines[first].x - format.leftIndent - (first == 0 ? format.firstIndent : 0);
        for (int i = first; i < p->lineCount; ++i) {
            const LineRecord& line = p->lines[i];
            if (LinePage(line) != b) goto done;
            const bool last = i + 1 == p->lineCount;
            // A row can consist of several records; it is measured once, at its last record, which
            // is the one before the next row start or the end of the paragraph.
            if (last || (p->lines[i + 1].flags & kLineRowStart)) {
                widest = std::max(widest, RowContentRight(flow, p, i, nullptr) - origin);
                bottom = line.rowTop + line.rowAdvance;
                if (!last) origin = p->lines[i + 1].x - format.leftIndent;
            }
        }
    }
done:
    *width = std::min<int32_t>(block.textWidth - block.insets[0] - block.insets[2], widest);
    *height = std::min<int32_t>(block.rect[3] - block.rect[1] - block.insets[3], bottom);
    if (rawWidth) *rawWidth = widest;
    return 1;
}

int32_t JustifiedParagraphGap(TextFlow* flow, int32_t extra) {
    // For three units or less the flow keeps its gap, so AutoFitFrame sees no change of gap and
    // does not lay the text out again for it.
    if (extra >= -kSmallExtra && extra <= kSmallExtra) return flow->paragraphGap;
    int32_t rows = 0;
    for (const Paragraph* p = flow->firstParagraph; p && p->next; p = p->next) {
        for (int i = 0; i < p->lineCount; ++i)
            if (p->lines[i].flags & kLineRowStart) ++rows;
    }
    if (rows <= 1) return 0;
    // The current gap is added because the measured text already contains it. For example, 30
    // units over 4 rows add 30 * 65536 / 3 = 655360, which is 10 units per gap in 16.16. The
    // product needs 64 bits, as it passes the 32-bit range from 32768 units on. A negative extra
    // narrows the gap, down to 0 at the least.
    const int64_t gap = static_cast<int64_t>(extra) * 65536 / (rows - 1) + flow->paragraphGap;
    return gap > 0 ? static_cast<int32_t>(gap) : 0;
}

// Fits the width first, then the height, or aligns the text when the height is fixed. A changed
// frame size leads to one new layout of the surrounding text at the end, while alignment lays out
// the frame's own flow again.
int AutoFitFrame(DocumentView* view, TextFlow* flow, TextFrameObject* frame, int32_t b, int32_t endY) {
    if (b < 0 || b >= flow->pageCount) return 0;
    PageRecord& block = flow->pageRecords[b];
    const int16_t* distance = frame->distances;
    const int16_t* margin = frame->margins;
    bool changed = false;
    int32_t measuredWidth = 0, measuredHeight = 0, raw = 0;
    bool measured = false;
    if (const int mode = WidthFitMode(frame)) {
        const int32_t pageRight = PageRightEdge(frame, flow);
        if (!MeasureFrameText(flow, b, &measuredWidth, &measuredHeight, &raw)) return 0;
        measured = true;
        int32_t layoutWidth = frame->maximumTextWidth ? frame->maximumTextWidth : frame->textArea[0];
        // The right margin has to stay on the page: x 400, width 300, page edge 600 and margin 10
        // leave a width of 190.
        if (frame->x + layoutWidth > pageRight - margin[2]) layoutWidth = pageRight - margin[2] - frame->x;
        // The frame may pass the left edge by its margin only. At x -30 with margin 10 the excess
        // of 20 is taken off the width and the frame moves to -10.
        if (frame->x < -margin[0]) {
            layoutWidth -= -margin[0] - frame->x;
            frame->x = -margin[0];
        }
        // The block keeps the width the text may take, not the fitted one. MeasureFrameText caps
        // its result with this value, so a frame that has shrunk can grow again.
        block.textWidth = static_cast<int16_t>(layoutWidth);
        const int32_t textWidth = std::max(distance[0] + distance[2] + measuredWidth, frame->minimumTextWidth);
        const int32_t outerWidth = margin[0] + textWidth + margin[2];
        if (outerWidth != frame->width) {
            // Inline frames never move sideways.
            if (!(frame->flags & kObjectInline)) {
                // Shrinking from 200 to 150 moves the frame right by 50 to keep its end in place,
                // or by 25 to keep its centre.
                if (mode == kFitKeepEnd) frame->x += frame->width - outerWidth;
                if (mode == kFitKeepCentre) frame->x += (frame->width - outerWidth) / 2;
            }
            frame->width = outerWidth;
            block.rect[0] = static_cast<int16_t>(margin[0] + frame->x);
            changed = true;
        }
        block.rect[2] = static_cast<int16_t>(block.rect[0] + textWidth);
    }
    // The height the text uses: the formatter's end, else measured.
    auto usedHeight = [&](int32_t* used) {
        *used = endY;
        // A negative endY asks for the measured height; a measurement already made for the width
        // is used again.
        if (endY >= 0) return true;
        if (!measured && !MeasureFrameText(flow, b, &measuredWidth, &measuredHeight, &raw)) return false;
        *used = measuredHeight;
        return true;
    };
    const int alignment = (flow->flags & kFlowVerticalAlignMask) >> 11;
    int32_t used = 0;
    if (const int mode = HeightFitMode(frame)) {
        if (!usedHeight(&used)) return 0;
        if (frame->y < -margin[1]) frame->y = -margin[1];
        // The used height is counted from the top of the block and includes the top inset, so only
        // the bottom distance is added.
        const int32_t textHeight = std::max(distance[3] + used, frame->minimumTextHeight);
        const int32_t outerHeight = margin[1] + textHeight + margin[3];
        if (outerHeight != frame->height) {
            if (mode == kFitKeepEnd) frame->y += frame->height - outerHeight;
            if (mode == kFitKeepCentre) frame->y += (frame->height - outerHeight) / 2;
            frame->height = outerHeight;
            // The block moves with the frame but keeps its own height.
            const int32_t blockHeight = block.rect[3] - block.rect[1];
            block.rect[1] = static_cast<int16_t>(margin[1] + frame->y);
            block.rect[3] = static_cast<int16_t>(block.rect[1] + blockHeight);
            changed = true;
        }
    } else if (alignment != kAlignTop && !IsChained(frame)) {
        if (!usedHeight(&used)) return 0;
        int32_t room = frame->textArea[1] - distance[1] - distance[3];
        // With a text area height of 100 and distances of 5, room is 90. Text ending at 45 below
        // an inset of 5 uses 40, so the top becomes 5 + 25 = 30 when centred and 5 + 50 = 55 at
        // the bottom.
        const int32_t usedText = used - block.insets[1];
        int32_t top = distance[1];
        int32_t gap = 0;
        // Text that overflowed its block is left where it is.
        if (!formatterState.overflow) {
            if (alignment == kAlignCentre) top += (room - usedText) / 2;
            if (alignment == kAlignBottom) top += room - usedText;
            if (alignment == kAlignJustified) gap = JustifiedParagraphGap(flow, room - usedText);
        }
        // The text is laid out again only if its top or gap really changes, so aligning the same
        // text once more costs nothing.
        if (top != block.insets[1] || gap != flow->paragraphGap) {
            block.insets[1] = static_cast<int16_t>(top);
            // Spread rows reach further down, so the block gets twice the room to hold them.
            if (gap) room *= 2;
            block.rect[3] = static_cast<int16_t>(block.rect[1] + top + room + distance[3]);
            flow->paragraphGap = gap;
            // The second layout must not align again.
            flow->flags |= kFlowAligning;
            InvalidateFlowLayout(flow, nullptr, kInvalidateNoReuse | kInvalidatePosition);
            FormatFlowCompletely(flow, view);
            flow->flags &= ~kFlowAligning;
        }
    }
    // Both fits only note the change, so the surrounding text is laid out once even when width and
    // height changed.
    if (changed) RelayoutAnchorFlow(view, frame);
    frame->blockIndex = b;
    return 1;
}

int FinishFrameTextLayout(TextFlow* flow, DocumentView* view) {
    // The layout that AutoFitFrame runs to align the text has this flag set; fitting the frames
    // again from within it would repeat the alignment.
    if (flow->flags & kFlowAligning) return 1;
    // No text reached the blocks after the last one laid out; the
    // formatter's block counter ends past them all.
    FormatterState& f = formatterState;
    // Starts behind the block the formatter stands on: with pageIndex 1 and 4 blocks, blocks 2 and
    // 3 are emptied and pageIndex ends at 4.
    for (++f.pageIndex; f.pageIndex < flow->pageCount; ++f.pageIndex)
        flow->pageRecords[f.pageIndex].firstPosition.paragraph = nullptr;
    auto* frame = static_cast<TextFrameObject*>(flow->owner);
    if (!frame || frame->kind != kObjectTextFrame) return 1;
    for (int32_t block = 0; frame && !IsChainLinkPending(frame); ++block) {
        TextFrameObject* next = frame->nextFrame && !IsChainLinkPending(frame->nextFrame) ? frame->nextFrame : nullptr;
        // The document writer learns from the mark that the frame changed.
        frame->listPosition |= kObjectChangedMark;
        // Only the last frame of the chain ends where the formatter stopped; the frames before it
        // pass -1 and have their block measured.
        if (!AutoFitFrame(view, flow, frame, block, next ? -1 : FormatterY())) return 0;
        frame = next;
    }
    return 1;
}
