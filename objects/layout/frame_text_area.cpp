/*
 * Turns a frame's rectangle, margins, rotation and fit modes into the geometry of the one flow
 * block it shows. The turned text area is computed first and stored in the frame, then the height
 * the text may use is chosen from the fit mode or the vertical alignment, and last the block is
 * rewritten. The old block is compared with the new values before it is overwritten, and that
 * comparison decides whether the flow's layout is invalidated.
 */
#include "objects/layout/frame_text_area.h"

#include <algorithm>

#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/text_frames.h"
#include "layout/formatter/format_queue.h"

namespace {

void SetRect(int16_t* geometry, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    geometry[0] = static_cast<int16_t>(left);
    geometry[1] = static_cast<int16_t>(top);
    geometry[2] = static_cast<int16_t>(right);
    geometry[3] = static_cast<int16_t>(bottom);
}

int VerticalAlignment(const TextFlow* flow) { return (flow->flags & kFlowVerticalAlignMask) >> 11; }

// The main text's block of a page, NULL when the page has none.
PageRecord* MainPageBlock(Document* document, int32_t page) {
    TextFlow* main = document->mainFlow;
    if (!main || page < 0 || page >= main->pageCount) return nullptr;
    return &main->pageRecords[page];
}

}  // namespace

int ReformatFrameText(TextFrameObject* frame, bool force) {
    TextFlow* flow = frame->flow;
    const int32_t w = frame->width - frame->margins[0] - frame->margins[2];
    const int32_t h = frame->height - frame->margins[1] - frame->margins[3];
    // A turned text area starts at the corner the turn brings to the top left.
    switch (frame->rotation / kQuarterTurnAngle) {
        case 0:
            // The turn moves the origin to another corner, and quarter turns swap the sides. With
            // w 400 and h 100, one quarter turn gives origin (400, 0) and an area 100 wide and 400
            // high.
            frame->textOrigin[0] = frame->textOrigin[1] = 0;
            frame->textArea[0] = w;
            frame->textArea[1] = h;
            break;
        case 1:
            frame->textOrigin[0] = w;
            frame->textOrigin[1] = 0;
            frame->textArea[0] = h;
            frame->textArea[1] = w;
            break;
        case 2:
            frame->textOrigin[0] = w;
            frame->textOrigin[1] = h;
            frame->textArea[0] = w;
            frame->textArea[1] = h;
            break;
        case 3:
            frame->textOrigin[0] = 0;
            frame->textOrigin[1] = h;
            frame->textArea[0] = h;
            frame->textArea[1] = w;
            break;
        default:
            break;
    }
    // Without a flow or a valid block the frame's origin and area are still updated, but there is
    // no block to set.
    if (!flow || frame->blockIndex < 0 || frame->blockIndex >= flow->pageCount) return 1;
    const int32_t extent = frame->textArea[0];
    int32_t layoutWidth = extent;
    int32_t layoutHeight = frame->textArea[1];
    int16_t insets[4] = {frame->distances[0], frame->distances[1], frame->distances[2], frame->distances[3]};
    // A width that fits its text is laid out up to the maximum; the block's rectangle keeps the
    // frame's present extent.
    if (WidthFitMode(frame) != kFitFixed && frame->maximumTextWidth != 0) layoutWidth = frame->maximumTextWidth;
    if (HeightFitMode(frame) != kFitFixed) {
        if (frame->maximumTextHeight != 0) layoutHeight = frame->maximumTextHeight;
        // For header and footer frames the page's room replaces the maximum height, and is at
        // least 1. If the page's block ends at 3000 with a bottom inset of 300, a footer frame
        // ending at 2900 with margin 10 gets 2900 - 2700 - 10 = 190.
        const PageRecord* page = MainPageBlock(flow->document, frame->page);
        if (page && (frame->flags & kObjectHeaderFrame)) {
            // The room above the page's text.
            layoutHeight = std::max<int32_t>(page->insets[1] - frame->y - frame->margins[1], 1);
        } else if (page && (frame->flags & kObjectFooterFrame)) {
            // The room below it.
            layoutHeight =
                std::max<int32_t>(frame->y + page->insets[3] + frame->height - page->rect[3] - frame->margins[3], 1);
        }
    } else {
        const int alignment = VerticalAlignment(flow);
        if (alignment == kAlignJustified) {
            // Doubles the height between the insets: 1000 with insets of 50 becomes 1900, which
            // leaves 1800 instead of 900.
            layoutHeight = 2 * layoutHeight - insets[1] - insets[3];
        } else if (alignment != kAlignTop) {
            // The shift that the alignment gave the text stays in place.
            const Paragraph* first = flow->firstParagraph;
            const int32_t rowTop = first && first->lineCount ? first->lines[0].rowTop : insets[1];
            // Height and top inset grow by the same amount, so the room for text is unchanged.
            // With inset 50 and the first row at 250, a height of 1000 becomes 1200 and the inset
            // 250. A flow without lines gives no shift.
            layoutHeight += rowTop - insets[1];
            insets[1] = static_cast<int16_t>(rowTop);
        }
    }
    PageRecord& block = flow->pageRecords[frame->blockIndex];
    // The old size and insets must be read here, before the block is overwritten below.
    const int32_t oldWidth = block.rect[2] - block.rect[0], oldHeight = block.rect[3] - block.rect[1];
    const bool insetsChanged = !std::equal(insets, insets + 4, block.insets);
    block.pageIndex = static_cast<int16_t>(frame->page);
    block.textWidth = static_cast<int16_t>(layoutWidth);
    const int32_t left = frame->x + frame->margins[0] + frame->textOrigin[0];
    const int32_t top = frame->y + frame->margins[1] + frame->textOrigin[1];
    SetRect(block.rect, left, top, left + extent, top + layoutHeight);
    std::copy(insets, insets + 4, block.insets);
    // A frame that only moved gets its new rectangle without a new layout, unless the caller
    // forces one, as PlaceInlineFrame does when x changes.
    if (force || extent != oldWidth || layoutHeight != oldHeight || insetsChanged) {
        flow->paragraphGap = 0;
        InvalidateFlowLayout(flow, nullptr, kInvalidateNoReuse);
    }
    return 1;
}
