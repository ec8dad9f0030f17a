/*
 * Applies column layouts to the whole text, to a selection or from the cursor on, and reads the
 * layout at a selection. Each test builds a main flow and a view on it, applies a request for two
 * columns, and then checks where column regions begin and which layout record each paragraph
 * names. A region begins at a paragraph with the column region flag. Records may be added, changed
 * or released on the way, so the tests also check that no paragraph keeps a released one and that
 * layout 0 stays as it was.
 */
#include <gtest/gtest.h>

#include "base/memory/allocator.h"
#include "document/formats/column_layout.h"
#include "document/model/paragraph.h"
#include "editing/formatting/column_apply.h"
#include "tests/support/test_document.h"
#include "tests/support/test_flow.h"

namespace {

// A request that sets the column count and leaves everything else alone.
ColumnLayout ColumnsRequest(uint16_t columns) {
    // The "mixed" flags, the value 0x8000 and the unset borders all mean "keep what is there".
    // Without them the zeroed fields would count as settings and overwrite the spacing, the height
    // and the separator.
    ColumnLayout request{};
    request.flags = kColumnsRestartHeadingsMixed | kColumnsNewPageMixed | kColumnsBalancedMixed;
    request.columnCount = columns;
    request.spacing = request.height = 0x8000;
    InitBordersUnset(&request.separator, 1);
    return request;
}

const ColumnLayout& LayoutOf(Document* document, const Paragraph* paragraph) {
    return document->columnLayouts.records[paragraph->columnLayout];
}

// A document with a real main flow, which this struct owns. Its destructor body runs before that
// of the base, so the flow is freed while the document it belongs to still exists.
struct MainFlowDocument : TestDocument {
    TextFlow* flow;
    explicit MainFlowDocument(std::initializer_list<std::string> texts) {
        ReserveEmergencyMemory(0);  // as at start-up: copies for undo steps check it
        flow = MakeTextFlow(&doc, kFlowMain, texts, &doc);
        doc.mainFlow = flow;
    }
    ~MainFlowDocument() { FreeTextFlow(flow); }
};

}  // namespace

// The code tells the kind of choice: 0 for a caret and 1 for selected text in the main flow, 5 and
// 6 for the same in a frame. Once the text has a second region, a caret gives 2 instead of 0.
TEST(ColumnApply, SelectionCodesFollowTheDocumentAndTheFlow) {
    MainFlowDocument main({"one", "two"});
    DocumentView view = MakeView(main.get(), main.flow);
    ColumnLayout layout;
    EXPECT_EQ(ReadSelectionColumnLayout(&view, &layout), 0);  // caret, only layout 0
    EXPECT_EQ(layout.columnCount, 1);
    view.selectionKind = kSelectionText;
    view.cursor.position = PositionIn(NthParagraph(main.flow, 1), 2);
    EXPECT_EQ(ReadSelectionColumnLayout(&view, &layout), 1);

    TextFlow* frame = MakeTextFlow(main.get(), kFlowFrame, {"frame text"});
    DocumentView frameView = MakeView(main.get(), frame);
    EXPECT_EQ(ReadSelectionColumnLayout(&frameView, &layout), 5);
    frameView.selectionKind = kSelectionText;
    frameView.cursor.position.offset = 4;
    EXPECT_EQ(ReadSelectionColumnLayout(&frameView, &layout), 6);
    // Freed by hand, since the fixture frees only the main flow. The document must still exist at
    // this point.
    FreeTextFlow(frame);

    // Once a region of its own exists, the codes offer the region choices.
    ColumnLayout two = ColumnsRequest(2);
    ASSERT_EQ(ApplyColumnLayout(&view, &two, 1, 0), 1);
    view.selectionKind = kSelectionCaret;
    EXPECT_EQ(ReadSelectionColumnLayout(&view, &layout), 2);
}

// Two columns for a selection inside one paragraph of a one-column text: the
// paragraph is split at both ends and three regions result.
TEST(ColumnApply, SelectedTextBecomesARegionOfItsOwn) {
    MainFlowDocument main({"before", "abcdef", "after"});
    DocumentView view = MakeView(main.get(), main.flow);
    Paragraph* middle = NthParagraph(main.flow, 1);
    view.selectionKind = kSelectionText;
    view.anchor.position = PositionIn(middle, 4);  // anchor after the cursor
    view.cursor.position = PositionIn(middle, 2);
    const ColumnLayout two = ColumnsRequest(2);
    // The last two arguments choose the target: 1, 0 means the selected text, 0, 0 the whole text
    // and 0, 1 everything from the cursor on.
    ASSERT_EQ(ApplyColumnLayout(&view, &two, 1, 0), 1);

    // The selection from 2 to 4 cuts "abcdef" into "ab", "cd" and "ef". The empty sixth text is
    // the final paragraph of the flow.
    const char* texts[] = {"before", "ab", "cd", "ef", "after", ""};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ParagraphText(NthParagraph(main.flow, i)), texts[i]) << i;
    Paragraph* selected = NthParagraph(main.flow, 2);
    Paragraph* rest = NthParagraph(main.flow, 3);
    EXPECT_FALSE(NthParagraph(main.flow, 1)->flags & kParaColumnRegion);
    ASSERT_TRUE(selected->flags & kParaColumnRegion);
    // The rest must begin a region too, or the two columns would run on to the end of the text.
    ASSERT_TRUE(rest->flags & kParaColumnRegion);
    EXPECT_EQ(main.flow->firstParagraph->columnLayout, 0);
    EXPECT_EQ(LayoutOf(main.get(), selected).columnCount, 2);
    EXPECT_EQ(LayoutOf(main.get(), rest).columnCount, 1);
    EXPECT_NE(rest->columnLayout, 0);  // a copy the region owns
    EXPECT_NE(rest->columnLayout, selected->columnLayout);
    EXPECT_EQ(view.anchor.position.paragraph, selected);
    EXPECT_EQ(view.cursor.position.paragraph, selected);
    // The cursor started as the front end of the selection, at 2 in the old paragraph. It is now
    // at the end of "cd", so the ends have changed places but still enclose the same text.
    EXPECT_EQ(view.cursor.position.offset, 2);
    EXPECT_GE(main.flow->formatState, kFlowQueued);  // queued, or positioned at once
}

// The text starts with one column and then has a region with three. Setting two columns for the
// whole text makes both layouts equal, so the second region loses its flag, takes the layout of
// the first, and its record is released.
TEST(ColumnApply, EqualNeighbouringRegionsJoinAndFreeTheirRecord) {
    MainFlowDocument main({"one", "two", "three"});
    // A copy of layout 0 with only the count changed. Once the request has set the count to 2 in
    // both, no other field keeps them apart.
    ColumnLayout three = main->columnLayouts.records[0];
    three.columnCount = 3;
    const int own = AddColumnLayout(main.get(), &three);
    Paragraph* second = NthParagraph(main.flow, 1);
    // A region needs both the flag and a layout index of its own, so both are set by hand here.
    second->flags |= kParaColumnRegion;
    second->columnLayout = static_cast<uint16_t>(own);

    DocumentView view = MakeView(main.get(), main.flow);
    const ColumnLayout two = ColumnsRequest(2);
    ASSERT_EQ(ApplyColumnLayout(&view, &two, 0, 0), 1);  // whole text
    Paragraph* first = main.flow->firstParagraph;
    EXPECT_NE(first->columnLayout, 0);  // layout 0 itself never changes
    EXPECT_EQ(main->columnLayouts.records[0].columnCount, 1);
    EXPECT_EQ(LayoutOf(main.get(), first).columnCount, 2);
    EXPECT_FALSE(second->flags & kParaColumnRegion);
    EXPECT_EQ(second->columnLayout, first->columnLayout);
    EXPECT_TRUE(main->columnLayouts.records[own].flags & kColumnLayoutFree);
}

TEST(ColumnApply, FromHereSplitsAtTheCursor) {
    MainFlowDocument main({"one", "two words"});
    DocumentView view = MakeView(main.get(), main.flow);
    Paragraph* second = NthParagraph(main.flow, 1);
    view.cursor.position = view.anchor.position = PositionIn(second, 4);
    const ColumnLayout two = ColumnsRequest(2);
    ASSERT_EQ(ApplyColumnLayout(&view, &two, 0, 1), 1);
    // The old paragraph keeps the text before the cursor and the new one follows it: "two words"
    // cut at 4 gives "two " and "words". The cursor moves along to the start of the new one.
    Paragraph* from = second->next;
    EXPECT_EQ(ParagraphText(second), "two ");
    EXPECT_EQ(ParagraphText(from), "words");
    EXPECT_TRUE(from->flags & kParaColumnRegion);
    EXPECT_EQ(LayoutOf(main.get(), from).columnCount, 2);
    EXPECT_EQ(view.cursor.position.paragraph, from);
    EXPECT_EQ(view.cursor.position.offset, 0);
    EXPECT_EQ(LayoutOf(main.get(), main.flow->firstParagraph).columnCount, 1);
}

// A section start owns its layout: it never joins the region before it, so
// its record is never released while it still names it.
TEST(ColumnApply, SectionStartsKeepTheirOwnLayout) {
    MainFlowDocument main({"one", "two"});
    // The copy equals layout 0, so after the change both hold the same two columns. Only the
    // section start flag keeps them from being joined.
    ColumnLayout copy = main->columnLayouts.records[0];
    const int own = AddColumnLayout(main.get(), &copy);
    Paragraph* second = NthParagraph(main.flow, 1);
    second->flags |= kParaSectionStart;
    second->columnLayout = static_cast<uint16_t>(own);
    DocumentView view = MakeView(main.get(), main.flow);
    const ColumnLayout two = ColumnsRequest(2);
    ASSERT_EQ(ApplyColumnLayout(&view, &two, 0, 0), 1);
    EXPECT_EQ(second->columnLayout, own);
    EXPECT_FALSE(main->columnLayouts.records[own].flags & kColumnLayoutFree);
    // The record is changed in place: the section keeps its index and still gets the two columns.
    EXPECT_EQ(main->columnLayouts.records[own].columnCount, 2);
    second->flags &= ~kParaSectionStart;  // the test's document holds no real section
    second->flags |= kParaColumnRegion;
}
