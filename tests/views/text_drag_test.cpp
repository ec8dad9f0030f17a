// Dragging selected text with the pen: the release moves it (or with Ctrl
// copies it) to the place under the pen, the dropped text is selected, and
// one undo step puts everything back; a release on the selection itself or
// outside the page moves nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/undo/undo_commands.h"
#include "layout/formatter/format_queue.h"
#include "tests/support/layout_document.h"
#include "tests/support/painted_view.h"
#include "tests/support/program_resources.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/selection.h"
#include "views/input/pen_pointer.h"

namespace {

using Texts = std::vector<std::string>;

// The fixture leads from places in the text to a pen release and back: At names a place, Drag
// selects and turns the drop place into view coordinates, DropAt releases there, and Paragraphs
// and Selected read the outcome. view_ and flow_ are borrowed from screen_ and d_.
class TextDrag : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ReserveEmergencyMemory(0);  // as at start-up: undo steps check it
        d_.Add("Alpha beta gamma");
        d_.Add("Delta epsilon");
        d_.Add("Zeta");
        ASSERT_EQ(d_.Layout(), 1);
        screen_ = std::make_unique<PaintedView>(d_.doc());
        view_ = screen_->view();
        view_->tool = 1;
        // The painted context stays the view's across the drag, as within one message.
        ++view_->lockCount;
        flow_ = d_.doc()->mainFlow;
        original_ = Paragraphs();
    }
    // The key flags are global, so a Ctrl left from a copying case would reach the next test. The
    // lock taken in SetUp is given back here.
    void TearDown() override {
        --view_->lockCount;
        ClearDocumentUndo(d_.doc());
        ThePointerState().keyFlags = 0;
    }

    // The walk stops before the paragraph that has no successor, so the three added texts give
    // three strings and the closing paragraph is left out.
    Texts Paragraphs() const {
        Texts texts;
        for (const Paragraph* p = flow_->firstParagraph; p && p->next; p = p->next)
            texts.emplace_back(p->text, p->length);
        return texts;
    }
    // The paragraph must exist, as the loop doesn't check for the end of the chain. The position
    // holds a plain pointer and the ordinal of this moment, so the tests take new ones for each
    // drag.
    TextPosition At(int paragraph, uint16_t offset) const {
        Paragraph* p = flow_->firstParagraph;
        for (int i = 0; i < paragraph; ++i) p = p->next;
        TextPosition position{};
        position.paragraph = p;
        position.ordinal = p->ordinal;
        position.offset = offset;
        return position;
    }
    // Selects from..to, presses on the selection and releases the pen at the place.
    int Drag(const TextPosition& from, const TextPosition& to, const TextPosition& place, uint32_t keyFlags) {
        // The coordinates below come from the layout, and an earlier drop or undo may have changed
        // the text since it was last formatted.
        EXPECT_EQ(FormatFlowCompletely(flow_, view_), 1);
        CursorState target{};
        target.position = place;
        ComputeCursorCoordinates(flow_, view_, &target);
        // The cursor is passed before the anchor, so the selection is anchored at from and its
        // cursor stands at to.
        EXPECT_EQ(SetSelection(flow_, view_, &to, &from), 1);
        ThePointerState().keyFlags = keyFlags;
        // No pen press is played; setting the flag stands for the drag under way, and DropAt
        // checks that the release clears it.
        SelectionDragActive() = 1;
        // Half the line height down keeps the point inside the line: a top of 100 and a height of
        // 20 give 110.
        return DropAt(target.x, target.lineTop + target.lineHeight / 2);
    }
    int DropAt(int32_t x, int32_t y) {
        const int dropped = DropDraggedSelection(flow_, view_, x, y, 0);
        EXPECT_EQ(SelectionDragActive(), 0);
        return dropped;
    }
    // An empty string means no text selection or one that spans paragraphs. The offsets are sorted
    // first, since the cursor may lie before the anchor: anchor 11 and cursor 6 still give
    // characters 6 to 10.
    std::string Selected() const {
        const TextPosition& a = view_->anchor.position;
        const TextPosition& c = view_->cursor.position;
        if (view_->selectionKind != kSelectionText || a.paragraph != c.paragraph) return "";
        const uint16_t lo = a.offset < c.offset ? a.offset : c.offset, hi = a.offset < c.offset ? c.offset : a.offset;
        return std::string(a.paragraph->text + lo, hi - lo);
    }

    LayoutDocument d_;
    std::unique_ptr<PaintedView> screen_;
    DocumentView* view_ = nullptr;
    TextFlow* flow_ = nullptr;
    Texts original_;
};

// Drop offsets count in the text before the move. Dropping "Alpha " (0 to 6) at 11 takes six
// characters out ahead of the target, so it lands at 5, behind "beta ". The selection across
// paragraphs carries its paragraph break along: "Ze" takes "beta gamma", and "Delta " takes the
// remaining "ta".
TEST_F(TextDrag, ADroppedSelectionMovesOrCopiesAndOneUndoPutsItBack) {
    const struct {
        const char* what;
        int fromParagraph, fromOffset, toParagraph, toOffset, dropParagraph, dropOffset;
        uint32_t keys;
        Texts expected;
        const char* selected;
    } cases[] = {
        {"into another paragraph", 0, 6, 0, 11, 1, 6, 0, {"Alpha gamma", "Delta beta epsilon", "Zeta"}, "beta "},
        {"behind the end, same paragraph",
         0,
         0,
         0,
         6,
         0,
         11,
         0,
         {"beta Alpha gamma", "Delta epsilon", "Zeta"},
         "Alpha "},
        {"before the start, same paragraph",
         0,
         11,
         0,
         16,
         0,
         0,
         0,
         {"gammaAlpha beta ", "Delta epsilon", "Zeta"},
         "gamma"},
        {"copied with Ctrl", 2, 0, 2, 4, 0, 0, kPenCtrl, {"ZetaAlpha beta gamma", "Delta epsilon", "Zeta"}, "Zeta"},
        {"across paragraphs, behind them", 0, 6, 1, 6, 2, 2, 0, {"Alpha epsilon", "Zebeta gamma", "Delta ta"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Drag(At(c.fromParagraph, c.fromOffset), At(c.toParagraph, c.toOffset),
                       At(c.dropParagraph, c.dropOffset), c.keys),
                  1);
        const Texts dragged = Paragraphs();
        EXPECT_EQ(dragged, c.expected);
        // The case across paragraphs has no expected selection, because Selected can't express
        // one.
        if (*c.selected) {
            EXPECT_EQ(Selected(), c.selected);
        }
        // An argument of 1 undoes and 0 redoes. The redo must give the dragged text again, and the
        // last undo restores the text on which the next case's offsets rest.
        ASSERT_EQ(UndoRedoCommand(view_, 1), 1);
        EXPECT_EQ(Paragraphs(), original_);
        ASSERT_EQ(UndoRedoCommand(view_, 0), 1);
        EXPECT_EQ(Paragraphs(), dragged);
        ASSERT_EQ(UndoRedoCommand(view_, 1), 1);
        ASSERT_EQ(Paragraphs(), original_);
        ClearDocumentUndo(d_.doc());
    }
}

TEST_F(TextDrag, ADropOnTheSelectionOrOffThePageMovesNothing) {
    // On the selection: the caret goes to the drop point.
    ASSERT_EQ(Drag(At(0, 6), At(0, 16), At(0, 8), 0), 0);
    EXPECT_EQ(Paragraphs(), original_);
    EXPECT_EQ(view_->selectionKind, kSelectionCaret);
    EXPECT_EQ(view_->cursor.position.offset, 8);
    // Off the page: the selection stays as it was.
    const TextPosition from = At(0, 6), to = At(0, 16);
    ASSERT_EQ(SetSelection(flow_, view_, &to, &from), 1);
    SelectionDragActive() = 1;
    // No text position lies off the page, so the point goes straight to DropAt and Drag is
    // bypassed.
    EXPECT_EQ(DropAt(-30000, -30000), 0);
    EXPECT_EQ(Paragraphs(), original_);
    EXPECT_EQ(Selected(), "beta gamma");
}

TEST_F(TextDrag, TheScreenShowsNoSelectionAfterADropOnItBecameTheCaret) {
    ASSERT_EQ(FormatFlowCompletely(flow_, view_), 1);
    // The unselected words have to be painted before their ink is counted, as that count is the
    // measure for the end of the test.
    screen_->PaintInBands();
    CursorState start{}, end{};
    start.position = At(0, 6);
    end.position = At(0, 16);
    ComputeCursorCoordinates(flow_, view_, &start);
    ComputeCursorCoordinates(flow_, view_, &end);
    // Both places are on one line, so the start's top and height serve for the whole rectangle
    // from offset 6 to 16.
    const RECT words = screen_->OnScreen(0, {start.x, start.lineTop, end.x, start.lineTop + start.lineHeight});
    const int plain = screen_->Ink(words);
    ASSERT_EQ(Drag(start.position, end.position, At(0, 8), 0), 0);
    EXPECT_EQ(screen_->Ink(words), plain) << "the words are drawn as before the selection";
}

}  // namespace
