/*
 * Runs the outline commands on a laid-out document of one level 1 heading and one body paragraph,
 * and reads the resulting level from each paragraph's format record. A test puts the caret in a
 * paragraph, issues a command and looks at the level. Between two ChangeOutlineLevel calls the
 * document is laid out again.
 */
#include <gtest/gtest.h>

#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/numbering/heading_styles.h"
#include "editing/outline/outline_levels.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"

namespace {

// The fixtures' documents are made before their SetUp: the resources open first.
const auto* const programResources = ::testing::AddGlobalTestEnvironment(new ProgramResourcesEnvironment);

class OutlineCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        heading_ = layout_.Add("Heading");
        body_ = layout_.Add("Body");
        // Set before the layout, since the formatter copies a paragraph's level into its second
        // flags word.
        ASSERT_EQ(SetParagraphOutlineLevel(layout_.doc(), heading_, 1), 1);
        ASSERT_EQ(layout_.Layout(), 1);
        view_ = MakeView(layout_.doc(), layout_.doc()->mainFlow);
    }
    void Caret(Paragraph* p) {
        // Cursor and anchor coincide, so the selection is empty and a command acts on this one
        // paragraph.
        view_.cursor.position = PositionIn(p, 0);
        view_.anchor.position = view_.cursor.position;
    }
    // Reads the format record, which is current without a new layout.
    int LevelOf(Paragraph* p) { return layout_.doc()->paraFormats.records[p->paraFormat].outlineLevel; }
    LayoutDocument layout_;
    Paragraph* heading_ = nullptr;
    Paragraph* body_ = nullptr;
    DocumentView view_{};
};

TEST_F(OutlineCommands, HeadingsMoveDownAndUpWithinTheLevels) {
    Caret(heading_);
    ASSERT_EQ(ChangeOutlineLevel(&view_, kCommandDemote), 1);
    EXPECT_EQ(LevelOf(heading_), 2);
    EXPECT_EQ(LevelOf(body_), 0);
    ASSERT_EQ(layout_.Layout(), 1);
    ASSERT_EQ(ChangeOutlineLevel(&view_, kCommandPromote), 1);
    ASSERT_EQ(layout_.Layout(), 1);
    // The heading has gone from 1 to 2 and back; this promotion changes no level yet still returns
    // 1.
    ASSERT_EQ(ChangeOutlineLevel(&view_, kCommandPromote), 1);
    EXPECT_EQ(LevelOf(heading_), 1) << "level 1 is the top";
    EXPECT_TRUE(layout_.doc()->modified);
}

TEST_F(OutlineCommands, BodyTextMovedUpBecomesAHeadingAtItsDepth) {
    Caret(body_);
    ASSERT_EQ(ChangeOutlineLevel(&view_, kCommandPromote), 1);
    EXPECT_EQ(LevelOf(body_), 1);
    ASSERT_EQ(layout_.Layout(), 1);
    ASSERT_EQ(ChangeOutlineLevel(&view_, kCommandDemoteToBodyText), 1);
    EXPECT_EQ(LevelOf(body_), 0);
}

TEST_F(OutlineCommands, HeadingStylesAreMadeForEveryLevelUpToTheOneApplied) {
    Caret(body_);
    ASSERT_EQ(ApplyHeadingStyle(layout_.doc(), &view_, layout_.doc()->mainFlow, 3), 1);
    EXPECT_EQ(LevelOf(body_), 3);
    EXPECT_GE(FindParaStyle(layout_.doc(), "Heading 2"), 0);
    // Level 0 restores the very format index of style 0, not just some format without a level.
    ASSERT_EQ(ApplyHeadingStyle(layout_.doc(), &view_, layout_.doc()->mainFlow, 0), 1);
    EXPECT_EQ(body_->paraFormat, layout_.doc()->paraStyles.records[0].paraFormat);
}

}  // namespace
