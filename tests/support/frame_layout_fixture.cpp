/*
 * Makes text frames straight from the records and measures what the formatter made of them. The
 * constructor lays out a short main text, Frame adds a frame with a flow of its own, and SetText
 * fills that flow and formats it again. TextBottom and Block then read the lines and page records,
 * so they need a finished layout. SetText and TextWidth share one font, which lets a test compare
 * measured widths with laid-out rows.
 */
#include "tests/support/frame_layout_fixture.h"

#include <algorithm>
#include <cstring>

#include "base/memory/pool.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "layout/formatter/format_queue.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/object_placement.h"

FrameLayoutTest::FrameLayoutTest() {
    font = d.CharFormatOf("Arial", 167);
    d.Add("Main text.");
    d.Layout();
}

TextFrameObject* FrameLayoutTest::Frame(const int16_t area[4], int32_t page, uint32_t flags, int16_t margin,
                                        int widthFit, int heightFit) {
    Document* document = d.doc();
    auto* frame = static_cast<TextFrameObject*>(PoolAlloc(document->textPool, sizeof(TextFrameObject)));
    if (!frame) return nullptr;
    InitObjectGeometry(kObjectTextFrame, frame, area, page, margin, nullptr);
    frame->flags = flags;
    frame->orderNumber = -1;
    // The text area is kept as width and height: the rectangle {100, 200, 700, 500} gives 600 and
    // 300.
    frame->textArea[0] = area[2] - area[0];
    frame->textArea[1] = area[3] - area[1];
    SetFitModes(frame, widthFit, heightFit);
    const int16_t geometry[kFlowGeometryWords] = {area[0], area[1], area[2], area[3], 0, 0, 0, 0};
    // A negative page means that the frame stands on no page: its flow is made for page 0, and the
    // page link below is skipped.
    frame->flow = CreateTextFlow(document, std::max(page, 0), geometry, kFlowFrame, frame, 0);
    if (!frame->flow) return nullptr;
    // Marked before the first layout, so the formatter already sees the flow as page object text.
    if (flags & kObjectPageObject) frame->flow->flags |= kFlowPageObjectText;
    if (FormatFlowCompletely(frame->flow, nullptr) != 1) return nullptr;
    if (page >= 0 && !LinkObjectToPage(document, frame, nullptr, page, (flags & kObjectPageObject) ? 1 : 0))
        return nullptr;
    return AddObject(document, frame, kAddObjectRenumber) == 1 ? frame : nullptr;
}

// The first string goes into the flow's first paragraph, each further one into a new paragraph
// linked right after it. The flow needs a final paragraph behind the one being filled, because
// p->next is used without a check.
void FrameLayoutTest::SetText(TextFrameObject* frame, const std::vector<std::string>& paragraphs) {
    TextFlow* flow = frame->flow;
    Paragraph* p = flow->firstParagraph;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) {
            Paragraph* added = AllocParagraph(d.doc(), 0, 1);
            ASSERT_NE(added, nullptr);
            added->previous = p;
            added->next = p->next;
            p->next->previous = added;
            p->next = added;
            p = added;
        }
        ASSERT_EQ(SetParagraphTextLength(p, static_cast<uint16_t>(paragraphs[i].size())), 1);
        std::memcpy(p->text, paragraphs[i].data(), paragraphs[i].size());
        p->paraFormat = static_cast<uint16_t>(d.ParaFormatWith([&](ParaFormat& f) { f.charFormat = font; }));
    }
    // The text was written past the formatter, so the old lines are dropped before the flow is
    // laid out again.
    ASSERT_EQ(InvalidateFlowLayout(flow, nullptr, kInvalidateNoReuse), 1);
    ASSERT_EQ(FormatFlowCompletely(flow, nullptr), 1);
}

int32_t FrameLayoutTest::TextWidth(const std::string& text) {
    int32_t width = 0;
    for (unsigned char c : text) width += CharWidth(d.doc(), font, c);
    return width;
}

// The last paragraph, which has no next, is left out. Paragraphs without lines keep the bottom
// found so far, and the result is 0 when none has lines.
int32_t FrameLayoutTest::TextBottom(const TextFrameObject* frame) {
    int32_t bottom = 0;
    for (const Paragraph* p = frame->flow->firstParagraph; p && p->next; p = p->next)
        if (p->lineCount) bottom = p->lines[p->lineCount - 1].rowTop + p->lines[p->lineCount - 1].rowAdvance;
    return bottom;
}

const PageRecord& FrameLayoutTest::Block(const TextFrameObject* frame) {
    return frame->flow->pageRecords[frame->blockIndex];
}
