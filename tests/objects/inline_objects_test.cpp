// Objects anchored in the text stand on the baseline of their line.
#include <gtest/gtest.h>

#include <string>

#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/objects/object_list.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/layout_records.h"
#include "objects/ole_object.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"

namespace {

// Anchors a 600 by 400 object in a line of text, lays the document out and checks the object's
// position against its line, with text unshifted, raised and lowered. The object joins the
// document's list before its anchor code is written, and layout then fills in its paragraph, line
// and coordinates.
TEST(InlineObjects, AnObjectInRaisedOrLoweredTextStandsOnTheShiftedBaseline) {
    OpenProgramResources();
    for (int offset : {0, 30, -25}) {
        SCOPED_TRACE(offset);
        LayoutDocument d;
        Document* doc = d.doc();
        auto* ole = static_cast<OleObject*>(DocumentAlloc(doc, sizeof(OleObject)));
        ole->kind = kObjectOle;
        ole->flags = kObjectInline;
        ole->width = 600;
        ole->height = 400;
        ole->page = -1;
        ole->orderNumber = -1;
        ASSERT_EQ(AddObject(doc, ole, kAddObjectNormal), 1);
        char anchor[kAnchorCodeLength];
        ASSERT_NE(WriteObjectAnchor(doc, 0, ole, anchor), nullptr);
        // The shift code stands before the anchor so that it covers the object; without an offset
        // no code is written.
        const std::string shift = offset ? AttributeCodeText(kKindOffset, offset) : std::string();
        Paragraph* p = d.Add("before " + shift + std::string(anchor, kAnchorCodeLength) + " after");
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(d.Layout(), 1);
        // Stays -1 if no line carries the object flag, which the assertion below catches before
        // the index is used.
        int at = -1;
        for (int i = 0; i < p->lineCount; ++i)
            if (p->lines[i].flags & kLineObject) at = i;
        ASSERT_GE(at, 0);
        const LineRecord& r = p->lines[at];
        const int32_t raise = GetBaselineShift(doc, r.charFormat);
        EXPECT_EQ(raise != 0, offset != 0);
        EXPECT_EQ(ole->anchorParagraph, p);
        EXPECT_EQ(ole->anchorLine, at);
        EXPECT_EQ(ole->x, r.x);
        // Y grows downwards. With a text top of 1000, an ascent of 200 and a raise of 30, the
        // object's top is 1000 + 200 - 400 - 30 = 770. The mask strips the other bits kept in the
        // ascent field.
        EXPECT_EQ(ole->y, r.textTop + (r.ascent & kAscentMask) - 400 - raise);
    }
}

}  // namespace
