#include <gtest/gtest.h>

#include <string>

#include "base/memory/pool.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/objects/doc_object.h"
#include "editing/paragraph_split.h"
#include "tests/support/test_document.h"
#include "tests/support/test_flow.h"

namespace {

std::string Attribute(int kind, int value) {
    char code[kAttributeCodeLength];
    WriteAttributeCode(kind, value, code);
    return std::string(code, sizeof code);
}

}  // namespace

// The new paragraph starts with the codes that give it the format in force
// at the split: the last style code and after it the last code of each kind.
TEST(ParagraphSplit, RestIsLedByTheFormatInForce) {
    struct Case {
        std::string text;
        uint16_t at;
        std::string before, after;
    };
    const std::string bold = Attribute(kKindWeight, 7), italic = Attribute(kKindItalic, 1);
    const std::string plain = Attribute(kKindWeight, 0x8000), size = Attribute(kKindSize, 200);
    const std::string style = Attribute(kKindStyle, 0x8000);
    const Case cases[] = {
        {"abcd", 2, "ab", "cd"},
        {"a" + bold + "bc" + italic + "de", 1 + 7 + 2 + 7 + 1, "a" + bold + "bc" + italic + "d", bold + italic + "e"},
        {bold + "x" + plain + "yz", 7 + 1 + 7 + 1, bold + "x" + plain + "y", plain + "z"},
        {size + style + bold + "xy", 7 * 3 + 1, size + style + bold + "x", style + bold + "y"},
        {"ab", 2, "ab", ""},
        {"ab", 0, "", "ab"},
    };
    for (const Case& c : cases) {
        TestDocument doc;
        TextFlow* flow = MakeTextFlow(doc.get(), kFlowFrame, {c.text});
        Paragraph* p = flow->firstParagraph;
        const TextPosition at = PositionIn(p, c.at);
        ASSERT_EQ(SplitParagraph(flow, &at, 0), 1) << c.at;
        EXPECT_EQ(ParagraphText(p), c.before) << c.at;
        ASSERT_NE(p->next, nullptr);
        EXPECT_EQ(ParagraphText(p->next), c.after) << c.at;
        EXPECT_EQ(p->text[p->length], 0);
        EXPECT_EQ(p->next->next->previous, p->next);  // the final paragraph follows
        EXPECT_EQ(p->next->paraFormat, p->paraFormat);
        EXPECT_GE(flow->formatState, kFlowQueued);  // queued, or positioned at once
        FreeTextFlow(flow);
    }
}

TEST(ParagraphSplit, RefusesInsideACodeAndInTables) {
    TestDocument doc;
    const std::string text = "a" + Attribute(kKindWeight, 7) + "b";
    TextFlow* flow = MakeTextFlow(doc.get(), kFlowFrame, {text});
    Paragraph* p = flow->firstParagraph;
    for (uint16_t inside : {2, 4, 7}) {
        const TextPosition at = PositionIn(p, inside);
        EXPECT_EQ(SplitParagraph(flow, &at, 0), 0) << inside;
    }
    const TextPosition past = PositionIn(p, 20);
    EXPECT_EQ(SplitParagraph(flow, &past, 0), 0);
    p->flags |= kParaTable;
    const TextPosition start = PositionIn(p, 1);
    EXPECT_EQ(SplitParagraph(flow, &start, 0), 0);
    p->flags &= ~kParaTable;
    EXPECT_EQ(ParagraphText(p), text);
    EXPECT_EQ(p->next->next, nullptr);
    FreeTextFlow(flow);
}

TEST(ParagraphSplit, AnchoredObjectsMoveWithTheirText) {
    TestDocument doc;
    auto* object = static_cast<DocObject*>(PoolAlloc(doc->textPool, sizeof(DocObject)));
    object->kind = kObjectPicture;
    char anchor[kAnchorCodeLength];
    WriteObjectAnchor(doc.get(), 0, object, anchor);
    TextFlow* flow = MakeTextFlow(doc.get(), kFlowFrame, {"ab" + std::string(anchor, sizeof anchor) + "c"});
    Paragraph* p = flow->firstParagraph;
    p->flags |= kParaHasAnchors;
    object->anchorParagraph = p;
    const TextPosition at = PositionIn(p, 1);
    ASSERT_EQ(SplitParagraph(flow, &at, 0), 1);
    EXPECT_EQ(object->anchorParagraph, p->next);
    EXPECT_TRUE(p->next->flags & kParaHasAnchors);
    p->next->flags &= ~kParaHasAnchors;  // the object is the test's, not the paragraph's
    FreeTextFlow(flow);
}
