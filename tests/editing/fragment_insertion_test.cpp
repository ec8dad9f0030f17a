// Detached chains taken out of a flow and another document's text inserted
// at the cursor: where start and end land, what the flow keeps, and that the
// insertion is one undo step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/clipboard/fragment_insertion.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "views/cursor/selection.h"
#include "views/window/view_context.h"

namespace {

// Takes a flow's first paragraph or a detached chain and follows next to its end; null gives an
// empty list. The text is cut by length, so no terminator is needed.
std::vector<std::string> Texts(Paragraph* first) {
    std::vector<std::string> texts;
    for (Paragraph* p = first; p; p = p->next) texts.emplace_back(p->text, p->length);
    return texts;
}

// The ordinal is copied from the paragraph at the time of the call, so positions are built shortly
// before they are used.
TextPosition At(Paragraph* p, uint16_t offset) {
    TextPosition position{};
    position.paragraph = p;
    position.ordinal = p->ordinal;
    position.offset = offset;
    return position;
}

class FragmentInsertion : public ::testing::Test {
protected:
    // Runs once, before the first fixture object is made, so the resources are open when the
    // member document is constructed.
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ASSERT_EQ(PrepareWindowlessEditing(), 1);
        a = d.Add("alpha beta");
        b = d.Add("gamma delta");
        c = d.Add("epsilon");
        ASSERT_EQ(d.Layout(), 1);
        flow = d.doc()->mainFlow;
        view = CreateView(nullptr, d.doc());
        ASSERT_NE(view, nullptr);
        view->tool = 1;
    }
    void TearDown() override {
        // TearDown comes before the destruction of d, so the undo steps and the view are gone
        // while their document still exists.
        ClearDocumentUndo(d.doc());
        UnlinkView(view);
    }
    LayoutDocument d;
    Paragraph *a = nullptr, *b = nullptr, *c = nullptr;
    TextFlow* flow = nullptr;
    DocumentView* view = nullptr;
};

}  // namespace

TEST_F(FragmentInsertion, CopiedSelectionLeavesTheFlowAlone) {
    const std::vector<std::string> before = Texts(flow->firstParagraph);
    TextPosition start = At(a, 6), end = At(b, 5);
    // The positions are input and output: afterwards start.paragraph is the head of the detached
    // chain. The last argument is 0 for a copy and 1 for a cut.
    ASSERT_EQ(ExtractSelectedChain(flow, &start, &end, 0), 1);
    EXPECT_EQ(Texts(start.paragraph), (std::vector<std::string>{"beta", "gamma"}));
    EXPECT_EQ(start.paragraph->previous, nullptr);
    EXPECT_EQ(Texts(flow->firstParagraph), before);
    // The extracted chain belongs to the caller, who has to free it, whether it was copied or cut.
    FreeParagraphChain(d.doc(), start.paragraph);
}

TEST_F(FragmentInsertion, CutSelectionClosesTheGap) {
    TextPosition start = At(a, 6), end = At(b, 6);
    ASSERT_EQ(ExtractSelectedChain(flow, &start, &end, 1), 1);
    EXPECT_EQ(Texts(start.paragraph), (std::vector<std::string>{"beta", "gamma "}));
    // After a cut, end is rewritten to the place where the gap closed. "alpha " keeps its six
    // characters and "delta" joins behind them, so b is no longer in the flow and c follows a.
    EXPECT_EQ(end.paragraph, a);
    EXPECT_EQ(end.offset, 6);
    EXPECT_EQ(std::string(a->text, a->length), "alpha delta");
    EXPECT_EQ(a->next, c);
    FreeParagraphChain(d.doc(), start.paragraph);

    // Within one paragraph the chain is one paragraph.
    start = At(c, 1);
    // The end offset is exclusive: 1 to 4 in "epsilon" takes "psi" and leaves "e" and "lon".
    end = At(c, 4);
    ASSERT_EQ(ExtractSelectedChain(flow, &start, &end, 1), 1);
    EXPECT_EQ(Texts(start.paragraph), (std::vector<std::string>{"psi"}));
    EXPECT_EQ(std::string(c->text, c->length), "elon");
    FreeParagraphChain(d.doc(), start.paragraph);
}

TEST_F(FragmentInsertion, AnotherDocumentGoesInAtTheCursorAsOneStep) {
    LayoutDocument source;
    source.Add("one");
    source.Add("two");
    ASSERT_EQ(source.Layout(), 1);
    const std::vector<std::string> original = Texts(flow->firstParagraph);

    // Into the middle of a paragraph: its ends merge with the text around.
    const TextPosition caret = At(a, 6);
    SetSelection(flow, view, &caret, &caret);
    ASSERT_EQ(InsertFragment(flow, view, source.doc(), 0, 1), 1);
    ASSERT_NE(FormatFlowCompletely(flow, view), 0);
    std::vector<std::string> texts = Texts(flow->firstParagraph);
    texts.pop_back();  // the closing paragraph
    // "one" joins "alpha " in the old paragraph, "two" stands alone, and the source's closing
    // paragraph takes "beta", the rest of the split one.
    EXPECT_EQ(texts, (std::vector<std::string>{"alpha one", "two", "beta", "gamma delta", "epsilon"}));
    // The cursor ends right behind the inserted text, at the start of the old remainder "beta".
    EXPECT_EQ(view->cursor.position.paragraph, a->next->next);
    EXPECT_EQ(view->cursor.position.offset, 0);

    // A single undo has to rejoin the split paragraph and remove the inserted ones. The closing
    // paragraph was popped from a copy of the texts, so the comparison with the original covers it
    // too.
    ASSERT_EQ(PerformUndoEntry(LastUndoEntry(d.doc()), view), 1);
    EXPECT_EQ(Texts(flow->firstParagraph), original);
}

TEST_F(FragmentInsertion, ReplacesTheSelectionAndDropsTheSourcesEmptyLastBeforeTheEnd) {
    LayoutDocument source;
    source.Add("new");
    source.Add("");
    ASSERT_EQ(source.Layout(), 1);
    // A selection is replaced.
    const TextPosition from = At(b, 0), to = At(b, 5);
    // The later position is passed first, so this also covers a selection made backwards.
    SetSelection(flow, view, &to, &from);
    ASSERT_EQ(InsertFragment(flow, view, source.doc(), 0, 0), 1);
    // With "gamma" removed, b is empty before the insertion and takes the source's first
    // paragraph.
    EXPECT_EQ(std::string(b->text, b->length), "new");
    // The source's closing paragraph takes the rest of the old one.
    EXPECT_EQ(std::string(b->next->text, b->next->length), "");
    EXPECT_EQ(std::string(b->next->next->text, b->next->next->length), " delta");

    // At the end of the last ordinary paragraph the empty last one is left out.
    ASSERT_NE(FormatFlowCompletely(flow, view), 0);
    Paragraph* last = c;
    const TextPosition end = At(last, last->length);
    SetSelection(flow, view, &end, &end);
    // Taken after the first insertion. That one added two paragraphs, "" and " delta"; with the
    // empty last one left out, the same source adds one here.
    const int32_t count = static_cast<int32_t>(Texts(flow->firstParagraph).size());
    ASSERT_EQ(InsertFragment(flow, view, source.doc(), 0, 0), 1);
    std::vector<std::string> texts = Texts(flow->firstParagraph);
    EXPECT_EQ(static_cast<int32_t>(texts.size()), count + 1);
    EXPECT_EQ(std::string(c->text, c->length), "epsilonnew");
}
