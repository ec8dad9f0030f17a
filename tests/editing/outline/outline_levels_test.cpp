/*
 * Checks the level arithmetic, the heading styles that follow from a level, and the hiding of
 * paragraphs, all without a layout. FlowOfLevels writes the levels straight into flags2, the word
 * in which HideOutlineLevels also sets the hidden bit. Within a test each call starts from the
 * hidden bits the previous one left, so the order of the calls matters.
 */
#include "editing/outline/outline_levels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/numbering/heading_styles.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_document.h"
#include "tests/support/test_flow.h"

namespace {

class OutlineLevels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        ParaStyle normal{};
        std::strcpy(normal.name, "Normal");
        ASSERT_EQ(AddParaStyle(doc.get(), &normal), 0);
    }
    // A flow whose paragraphs have these levels (as the formatter copies
    // them into the second flags word), before the final paragraph.
    TextFlow* FlowOfLevels(const std::vector<int>& levels) {
        // MakeTextFlow supplies the first paragraph and a final one, so the loop starts at 1 and
        // links the rest in between: three levels give four paragraphs.
        flow_ = MakeTextFlow(doc.get(), 0, {"x"});
        Paragraph* at = flow_->firstParagraph;
        for (size_t i = 1; i < levels.size(); ++i) {
            Paragraph* p = AllocParagraph(doc.get(), 0, 1);
            p->next = at->next;
            p->previous = at;
            // at->next is still the old successor here; its back link must be set before the next
            // line overwrites at->next.
            at->next->previous = p;
            at->next = p;
            at = p;
        }
        Paragraph* p = flow_->firstParagraph;
        for (int level : levels) {
            // Assigning the whole word also clears a hidden bit.
            p->flags2 = static_cast<uint16_t>(level);
            p = p->next;
        }
        return flow_;
    }
    Paragraph* P(int i) { return NthParagraph(flow_, i); }
    std::vector<int> HiddenOnes(int count) {
        std::vector<int> hidden;
        for (int i = 0; i < count; ++i)
            if (P(i)->flags2 & kOutlineHidden) hidden.push_back(i);
        return hidden;
    }
    TestDocument doc;
    TextFlow* flow_ = nullptr;
};

TEST_F(OutlineLevels, CommandsMoveBetweenLevelsWithinOneAndNine) {
    // Promotion stops at 1 and demotion at 9. Body text, level 0, stays 0 here, so the heading
    // that ChangeOutlineLevel makes of body text does not come from this function.
    const struct {
        int command, current, expected;
    } cases[] = {{kCommandPromote, 3, 2}, {kCommandPromote, 1, 1},         {kCommandPromote, 0, 0},
                 {kCommandDemote, 1, 2},  {kCommandDemote, 8, 9},          {kCommandDemote, 9, 9},
                 {kCommandDemote, 0, 0},  {kCommandDemoteToBodyText, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(OutlineLevelAfterCommand(c.command, c.current), c.expected) << c.command << " " << c.current;
}

TEST_F(OutlineLevels, AParagraphTakesTheHeadingStyleOfItsLevel) {
    FlowOfLevels({0});
    P(0)->paraFormat = 0;
    ASSERT_EQ(SetParagraphOutlineLevel(doc.get(), P(0), 2), 1);
    const ParaFormat& format = doc->paraFormats.records[P(0)->paraFormat];
    EXPECT_EQ(format.outlineLevel, 2);
    EXPECT_STREQ(doc->paraStyles.records[format.paraStyle].name, "Heading 2");
    EXPECT_EQ(doc->charFormats.records[format.charFormat].size, 267);
    // Comparing with the mask demands both bits, where a plain truth test would pass with one.
    EXPECT_EQ(P(0)->flags & 0x8800, 0x8800) << "laid out anew";
    ASSERT_EQ(SetParagraphOutlineLevel(doc.get(), P(0), 0), 1);
    EXPECT_EQ(doc->paraFormats.records[P(0)->paraFormat].outlineLevel, 0);
}

TEST_F(OutlineLevels, ShowingLevelsHidesBodyTextAndDeeperHeadings) {
    FlowOfLevels({1, 0, 2, 3, 0, 1});
    // A null stop runs to the end of the flow. Limit 2 hides the body text at 1 and 4 and the
    // level 3 heading at 3.
    HideOutlineLevels(flow_->firstParagraph, nullptr, 2, false);
    EXPECT_EQ(HiddenOnes(6), (std::vector<int>{1, 3, 4}));
    EXPECT_FALSE(P(6)->flags2 & kOutlineHidden) << "never the final paragraph";
    // Keeping hides more but shows nothing again.
    HideOutlineLevels(flow_->firstParagraph, nullptr, 1, true);
    EXPECT_EQ(HiddenOnes(6), (std::vector<int>{1, 2, 3, 4}));
    // Limit 2 would allow the level 2 heading at index 2, but with true as the last argument it
    // stays hidden.
    HideOutlineLevels(P(2), P(4), 2, true);
    EXPECT_EQ(HiddenOnes(6), (std::vector<int>{1, 2, 3, 4}));
    HideOutlineLevels(flow_->firstParagraph, nullptr, 0, false);
    EXPECT_TRUE(HiddenOnes(6).empty());
}

TEST_F(OutlineLevels, BranchesEndAtTheNextHeadingNoDeeperAndExpandAndCollapseByOneLevel) {
    FlowOfLevels({1, 2, 0, 3, 0, 2, 0, 1, 0});
    // The end is exclusive: from the level 1 heading at 0 the search passes levels 2, 3 and 2 and
    // stops at index 7.
    EXPECT_EQ(OutlineBranchEnd(P(0), P(0)), P(7));
    EXPECT_EQ(OutlineBranchEnd(P(1), P(1)), P(5));
    EXPECT_EQ(OutlineBranchEnd(P(7), P(7)), nullptr);
    EXPECT_EQ(OutlineBranchEnd(P(2), P(2)), P(3)) << "body text's branch ends at any heading";

    // All shown: collapsing hides body text, then level 3, then level 2.
    Paragraph* stop = OutlineBranchEnd(P(0), P(0));
    // The result is the limit for the next HideOutlineLevels call: 9 hides body text alone, and 2
    // would then hide the level 3 heading.
    EXPECT_EQ(CollapsedBranchLevel(P(0), stop), 9);
    HideOutlineLevels(P(0), stop, 9, true);
    EXPECT_EQ(HiddenOnes(9), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(CollapsedBranchLevel(P(0), stop), 2);
    // Expanding shows the shallowest hidden level again, or all.
    HideOutlineLevels(P(0), stop, 1, true);
    EXPECT_EQ(ExpandedBranchLevel(P(0), stop), 2);
    // Limit 3 shows the headings at 1, 3 and 5 again and leaves 2, 4 and 6 hidden.
    HideOutlineLevels(P(0), stop, 3, false);
    EXPECT_EQ(ExpandedBranchLevel(P(0), stop), 0) << "only body text is left to show";
}

}  // namespace
