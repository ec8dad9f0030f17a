// Edits that arrive faster than the idle steps: the rows a command reads
// after an edit must describe the edited text, or a command acts on the
// wrong characters.
#include <gtest/gtest.h>

#include <string>

#include "base/memory/allocator.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/text/paragraph_edits.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_commands.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "views/cursor/cursor_movement.h"
#include "views/cursor/selection.h"
#include "views/window/view_context.h"

namespace {

class EditRelayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ReserveEmergencyMemory(0);  // as at start-up: undo steps check it
        if (!ReferenceContext()) {
            ASSERT_EQ(CreateReferenceDC(LayoutDevice(), 640, kReferenceContextHeight), 1);
        }
        first_ = d_.Add("Opening paragraph.");
        std::string words;
        for (int i = 0; i < 60; ++i) words += "word" + std::to_string(i) + " ";
        second_ = d_.Add(words + "end");
        third_ = d_.Add("Third.");
        ASSERT_EQ(d_.Layout(), 1);
        ASSERT_GT(d_.Rows(second_).size(), 2u);
        view_ = CreateView(nullptr, d_.doc());
        ASSERT_NE(view_, nullptr);
        view_->tool = 1;
        flow_ = d_.doc()->mainFlow;
    }
    void TearDown() override {
        ClearDocumentUndo(d_.doc());
        UnlinkView(view_);
    }

    void PlaceCaret(Paragraph* p, uint16_t offset) {
        TextPosition at{};
        at.paragraph = p;
        at.ordinal = p->ordinal;
        at.offset = offset;
        ASSERT_EQ(SetSelection(flow_, view_, &at, &at), 1);
    }

    std::string Text(const Paragraph* p) const { return std::string(p->text, p->length); }

    LayoutDocument d_;
    DocumentView* view_ = nullptr;
    TextFlow* flow_ = nullptr;
    Paragraph *first_ = nullptr, *second_ = nullptr, *third_ = nullptr;
};

// Typed characters at a paragraph's start, then Backspace at the next
// paragraph's start with no idle step in between: the paragraphs join and
// no letter is lost, whether the caret is placed there or moved there.
TEST_F(EditRelayout, BackspaceAfterFastTypingJoinsParagraphs) {
    const std::string expected = "abc" + Text(second_) + Text(third_);
    for (bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "moved by keys" : "caret placed");
        PlaceCaret(second_, 0);
        for (char c : std::string("abc")) ASSERT_EQ(TypeCharacter(flow_, view_, static_cast<uint8_t>(c)), 1);
        if (byKeys) {
            while (view_->cursor.position.paragraph == second_) ASSERT_EQ(CursorDown(view_, 0), 1);
            ASSERT_EQ(view_->cursor.position.paragraph, third_);
            CursorHome(view_, 0);
        } else {
            PlaceCaret(third_, 0);
        }
        ASSERT_EQ(view_->cursor.position.offset, 0);
        ASSERT_EQ(DeleteBackward(flow_, view_), 1);
        EXPECT_EQ(Text(second_), expected);
        EXPECT_EQ(second_->next->next, nullptr);  // only the final mark follows
        ASSERT_EQ(FormatFlowCompletely(flow_, view_), 1);
        // Back to three paragraphs for the second round.
        PlaceCaret(second_, static_cast<uint16_t>(expected.size() - Text(third_).size()));
        ASSERT_EQ(BreakParagraph(flow_, view_, kParagraphBreakEnter), 1);
        third_ = second_->next;
        PlaceCaret(second_, 0);
        for (int i = 0; i < 3; ++i) ASSERT_EQ(DeleteForward(flow_, view_, nullptr), 1);
        ASSERT_EQ(FormatFlowCompletely(flow_, view_), 1);
    }
}

// A relayout of the whole text (as a change of view mode asks) stops where
// the rows stand as before, short of the caret's paragraph: the caret keeps
// its place, and typing there is laid out and moves it on.
TEST_F(EditRelayout, CaretBehindARelayoutThatStopsEarlyKeepsItsPlaceAndTypingReflows) {
    for (int32_t kind : {kDocumentContinuous, kDocumentPageLayout}) {
        SCOPED_TRACE(kind);
        PlaceCaret(third_, 6);
        ASSERT_EQ(FormatUntilSelection(view_), 1);
        const CursorState before = view_->cursor;
        ASSERT_NE(before.state, 0);
        d_.doc()->kind = kind;
        SetDocumentViewModeSpacing(d_.doc());
        ASSERT_EQ(InvalidateFlowLayout(flow_, nullptr, kInvalidatePosition), 1);
        ASSERT_EQ(FormatFlowCompletely(flow_, view_), 1);
        EXPECT_NE(view_->cursor.state, 0);
        EXPECT_EQ(view_->cursor.pageRecord, before.pageRecord);
        EXPECT_EQ(view_->cursor.x, before.x);
        EXPECT_EQ(view_->cursor.lineTop, before.lineTop);
        ASSERT_EQ(TypeCharacter(flow_, view_, '!'), 1);
        ASSERT_EQ(FormatFlowCompletely(flow_, view_), 1);
        EXPECT_EQ(Text(third_), "Third.!");
        EXPECT_NE(view_->cursor.state, 0);
        EXPECT_GT(view_->cursor.x, before.x) << "the typed mark is laid out before the caret";
        PlaceCaret(third_, 7);
        ASSERT_EQ(DeleteBackward(flow_, view_), 1);
        ASSERT_EQ(FormatFlowCompletely(flow_, view_), 1);
    }
}

}  // namespace
