/*
 * Copies text frames between documents and works out the paragraph gap that fills a frame's height
 * with justified text.
 */
#include "document/objects/text_frames.h"

#include "base/memory/pool.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/layout.h"
#include "objects/objects.h"

namespace {

constexpr int32_t kSmallExtra = 3;

}  // namespace

// Returns NULL with nothing left allocated for the copy if the text cannot be duplicated. The
// result is on no page and in no list; the caller has to place it.
TextFrameObject* CopyFrameObject(Document* target, Document* source, TextFrameObject* frame, bool withText) {
    auto* copy = static_cast<TextFrameObject*>(DocumentAlloc(target, sizeof(TextFrameObject)));
    if (!copy) return nullptr;
    TextFlow* flow = nullptr;
    if (withText && frame->flow) {
        flow =
            DuplicateTextFlow(target, kFlowFrame, copy, source, frame->flow, frame->blockIndex, frame->blockIndex == 0);
        if (!flow) {
            PoolFree(copy);
            return nullptr;
        }
    }
    *copy = *frame;
    // The assignment above also copied the source's links, so each must be replaced; otherwise the
    // copy would share the source's flow and chain.
    copy->page = -1;
    copy->flow = flow;
    copy->nextFrame = nullptr;
    copy->previousFrame = nullptr;
    copy->blockIndex = 0;
    // The copy is a new object: it hangs in no chain or list of the source
    // and gets a handle of its own when first anchored.
    copy->next = nullptr;
    copy->previous = nullptr;
    copy->handle = 0;
    copy->selected = 0;
    copy->anchorFlow = nullptr;
    copy->anchorParagraph = nullptr;
    MapShadingColors(source, target, &copy->shading);
    MapFourBorderColors(source, target, copy->borders);
    return copy;
}

// Spreads the extra height over the gaps between rows, in 1/65536 units, on top of the present
// gap. An extra of 100 over 5 rows adds 25 units to each of the 4 gaps; a negative extra narrows
// them, down to 0 at most.
int32_t JustifiedParagraphGap(TextFlow* flow, int32_t extra) {
    if (extra >= -kSmallExtra && extra <= kSmallExtra) return flow->paragraphGap;
    int32_t rows = 0;
    for (const Paragraph* p = flow->firstParagraph; p && p->next; p = p->next) {
        for (int i = 0; i < p->lineCount; ++i)
            if (p->lines[i].flags & kLineRowStart) ++rows;
    }
    if (rows <= 1) return 0;
    // Widened first, as an extra of 32768 or more times 65536 does not fit 32 bits.
    const int64_t gap = static_cast<int64_t>(extra) * 65536 / (rows - 1) + flow->paragraphGap;
    return gap > 0 ? static_cast<int32_t>(gap) : 0;
}
