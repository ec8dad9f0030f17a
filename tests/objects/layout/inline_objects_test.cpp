// Objects anchored in the text stand on the baseline of their line.
#include <gtest/gtest.h>

#include <string>

#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "objects/layout/frame_text_area.h"
#include "objects/model/ole_object.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"

namespace {

// An inline object of the kind with its box, entered in the document's list.
template <typename Kind>
Kind* InlineObject(Document* doc, ObjectKind kind, int32_t width, int32_t height) {
    auto* object = static_cast<Kind*>(DocumentAlloc(doc, sizeof(Kind)));
    object->kind = kind;
    object->flags = kObjectInline;
    object->width = width;
    object->height = height;
    object->page = -1;
    object->orderNumber = -1;
    EXPECT_EQ(AddObject(doc, object, kAddObjectNormal), 1);
    return object;
}

// Lays out a paragraph of the texts around the object's anchor; the index of
// the line record that holds the anchor, -1 when none does.
int LaidOutAnchorLine(LayoutDocument& d, DocObject* object, const std::string& before, Paragraph** paragraph) {
    char anchor[kAnchorCodeLength];
    if (!WriteObjectAnchor(d.doc(), 0, object, anchor)) return -1;
    Paragraph* p = d.Add(before + std::string(anchor, kAnchorCodeLength) + " after");
    if (!p || d.Layout() != 1) return -1;
    *paragraph = p;
    int at = -1;
    for (int i = 0; i < p->lineCount; ++i)
        if (p->lines[i].flags & kLineObject) at = i;
    return at;
}

TEST(InlineObjects, AnObjectInRaisedOrLoweredTextStandsOnTheShiftedBaseline) {
    OpenProgramResources();
    for (int offset : {0, 30, -25}) {
        SCOPED_TRACE(offset);
        LayoutDocument d;
        Document* doc = d.doc();
        auto* ole = InlineObject<OleObject>(doc, kObjectOle, 600, 400);
        const std::string shift = offset ? AttributeCodeText(kKindOffset, offset) : std::string();
        Paragraph* p = nullptr;
        const int at = LaidOutAnchorLine(d, ole, "before " + shift, &p);
        ASSERT_GE(at, 0);
        const LineRecord& r = p->lines[at];
        const int32_t raise = GetBaselineShift(doc, r.charFormat);
        EXPECT_EQ(raise != 0, offset != 0);
        EXPECT_EQ(ole->anchorParagraph, p);
        EXPECT_EQ(ole->anchorLine, at);
        EXPECT_EQ(ole->x, r.x);
        EXPECT_EQ(ole->y, r.textTop + (r.ascent & kAscentMask) - 400 - raise);
    }
}

// An inline frame reaches below the baseline by its adjustment, which then
// becomes the depth of the frame's own first line; one that reaches down
// from the top of its line stands at the line's top.
TEST(InlineObjects, AnInlineFrameTakesTheDepthOfItsFirstLineBelowTheBaseline) {
    OpenProgramResources();
    for (int heightMode : {kFitKeepEnd, kFitKeepStart}) {
        SCOPED_TRACE(heightMode);
        LayoutDocument d;
        Document* doc = d.doc();
        auto* frame = InlineObject<TextFrameObject>(doc, kObjectTextFrame, 1200, 500);
        frame->baselineOffset = 48;
        SetFitModes(frame, kFitFixed, heightMode);
        frame->flow = MakeTextFlow(doc, kFlowFrame, {"In the frame"}, frame);
        ASSERT_NE(frame->flow, nullptr);
        ASSERT_EQ(ReformatFrameText(frame, true), 1);
        ASSERT_EQ(FormatFlowCompletely(frame->flow, nullptr), 1);
        Paragraph* p = nullptr;
        const int at = LaidOutAnchorLine(d, frame, "text ", &p);
        ASSERT_GE(at, 0);
        const LineRecord& r = p->lines[at];
        const LineRecord& own = frame->flow->firstParagraph->lines[0];
        const int32_t depth = own.textHeight - (own.ascent & kAscentMask);
        EXPECT_GT(depth, 0);
        EXPECT_EQ(frame->baselineOffset, depth);
        if (heightMode == kFitKeepStart) {
            EXPECT_EQ(frame->y, r.textTop);
        } else {
            // Placed with the adjustment it had when the line was laid out.
            EXPECT_EQ(frame->y, r.textTop + (r.ascent & kAscentMask) + 48 - frame->height);
        }
    }
}

}  // namespace
