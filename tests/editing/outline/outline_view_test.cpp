/*
 * Runs the outline commands through a view on a six-paragraph outline document and reads back
 * which paragraphs carry the hidden bit. ShowOutlineLevels works on the whole text, while
 * collapsing, expanding and toggling work on the branch at the caret. SetUp gives the levels, sets
 * the document kind and lays out before it makes the view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/outline/outline_levels.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"

namespace {

// Heading 1, body, heading 2, body, heading 1, body.
class OutlineView : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        // Made here and not as a plain member, because the resources have to be open before the
        // document is constructed.
        layout_ = std::make_unique<LayoutDocument>();
        const int levels[] = {1, 0, 2, 0, 1, 0};
        for (int level : levels) {
            Paragraph* p = layout_->Add(level ? "Heading" : "Body text");
            ASSERT_NE(p, nullptr);
            if (level) {
                ASSERT_EQ(SetParagraphOutlineLevel(layout_->doc(), p, level), 1);
            }
            paragraphs_.push_back(p);
        }
        layout_->doc()->kind = kDocumentOutline;
        ASSERT_EQ(layout_->Layout(), 1);
        view_ = MakeView(layout_->doc(), layout_->doc()->mainFlow);
        Caret(0);
    }
    void Caret(int i) {
        view_.cursor.position = PositionIn(paragraphs_[i], 0);
        view_.anchor.position = view_.cursor.position;
        view_.selectionKind = 0;
    }
    std::vector<int> Hidden() {
        std::vector<int> hidden;
        for (size_t i = 0; i < paragraphs_.size(); ++i)
            if (paragraphs_[i]->flags2 & kOutlineHidden) hidden.push_back(static_cast<int>(i));
        return hidden;
    }
    std::unique_ptr<LayoutDocument> layout_;
    // Pointers into layout_'s document in text order, so tests can name paragraphs by index.
    std::vector<Paragraph*> paragraphs_;
    DocumentView view_{};
};

using Indexes = std::vector<int>;

TEST_F(OutlineView, ShowingLevelsMovesTheCaretOutOfHiddenText) {
    Caret(3);
    ASSERT_EQ(ShowOutlineLevels(&view_, 1), 1);
    // Limit 1 leaves the headings at 0 and 4. The caret from index 3 goes back to 0, although 4 is
    // closer.
    EXPECT_EQ(Hidden(), (Indexes{1, 2, 3, 5}));
    EXPECT_EQ(layout_->doc()->outlineLevelShown, 1);
    // The caret went back to the nearest heading still shown.
    EXPECT_EQ(view_.cursor.position.paragraph, paragraphs_[0]);
    EXPECT_EQ(view_.anchor.position.paragraph, paragraphs_[0]);
    EXPECT_EQ(view_.selectionKind, 0);
    ASSERT_EQ(ShowOutlineLevels(&view_, 0), 1);
    EXPECT_EQ(Hidden(), Indexes{});
}

TEST_F(OutlineView, ABranchCollapsesAndExpandsOneLevelAtATime) {
    // The caret is at index 0, whose branch ends before index 4, so the body text at 5 stays
    // shown.
    ASSERT_EQ(CollapseOutline(&view_), 1);
    EXPECT_EQ(Hidden(), (Indexes{1, 3}));  // body text first; the next branch is untouched
    ASSERT_EQ(CollapseOutline(&view_), 1);
    EXPECT_EQ(Hidden(), (Indexes{1, 2, 3}));
    ASSERT_EQ(ExpandOutline(&view_), 1);
    EXPECT_EQ(Hidden(), (Indexes{1, 3}));
    ASSERT_EQ(ExpandOutline(&view_), 1);
    EXPECT_EQ(Hidden(), Indexes{});
}

TEST_F(OutlineView, TappingAHeadingsMarkerHidesAndShowsItsBranch) {
    // One toggle hides the whole branch, for which CollapseOutline needs two calls.
    ASSERT_EQ(ToggleOutlineBranch(&view_, 0), 1);
    EXPECT_EQ(Hidden(), (Indexes{1, 2, 3}));
    ASSERT_EQ(ToggleOutlineBranch(&view_, 0x10), 1);
    EXPECT_EQ(Hidden(), Indexes{});
    // Outside the main text there is no branch.
    DocumentView elsewhere = view_;
    TextFlow* other = MakeTextFlow(layout_->doc(), kFlowFrame, {"frame text"});
    // The cursor still names a main-text paragraph; the changed flow alone makes the toggle
    // refuse.
    elsewhere.currentFlow = other;
    EXPECT_EQ(ToggleOutlineBranch(&elsewhere, 0), 0);
    EXPECT_EQ(KeepSelectionVisible(&elsewhere), 0);  // no main-text paragraph holds the frame
    FreeTextFlow(other);
}

}  // namespace
