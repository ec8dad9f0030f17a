// Undo steps recorded as references or small copies: dragged text, guide
// lines and the grid settings. Each is done, undone and redone, and must give
// back exactly the state before and after the change.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "document/objects/object_list.h"
#include "editing/clipboard/fragment_insertion.h"
#include "editing/text/text_units.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_database.h"
#include "editing/undo/undo_drag.h"
#include "editing/undo/undo_guides.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "views/cursor/selection.h"
#include "views/rulers/guide_lists.h"
#include "views/window/view_context.h"

namespace {

using TextList = std::vector<std::string>;

// Each test starts from the same three short paragraphs and one view without a window. The tests
// edit through that view and flow, then step back and forth with Undo and Redo, which perform the
// history entries directly, and compare what the document holds with literal values.
class UndoFamilies : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ASSERT_EQ(PrepareWindowlessEditing(), 1);
        for (const char* text : {"alpha beta", "gamma delta", "epsilon"}) d.Add(text);
        ASSERT_EQ(d.Layout(), 1);
        view = CreateView(nullptr, d.doc());
        ASSERT_NE(view, nullptr);
        view->tool = 1;
        flow = d.doc()->mainFlow;
    }
    void TearDown() override {
        // The steps are released while the document and the view still exist; the document itself
        // goes only with the fixture, after this.
        ClearDocumentUndo(d.doc());
        UnlinkView(view);
    }

    // Walks the flow's own list on every call, so the texts are right even when a step has
    // exchanged paragraphs for copies. The flow must hold at least its final paragraph, because
    // pop_back on an empty list is undefined.
    TextList Paragraphs() const {
        TextList texts;
        for (Paragraph* p = flow->firstParagraph; p; p = p->next) texts.emplace_back(p->text, p->length);
        texts.pop_back();  // the final paragraph mark
        return texts;
    }
    // Paragraph and unit both count from 0, and the unit is converted to an offset in the
    // paragraph's stored text. The result points into the current paragraph, so it is made anew
    // after each change rather than kept.
    TextPosition At(int32_t paragraph, int32_t unit) const {
        TextPosition position{};
        position.paragraph = ParagraphAtIndex(flow, paragraph);
        position.ordinal = position.paragraph->ordinal;
        position.offset = OffsetOfCharIndex(position.paragraph, unit);
        return position;
    }
    // Takes the document's newest undo step and lays the flow out again before anything is
    // compared. A failed assertion leaves only this helper, so the caller's own comparisons still
    // run.
    void Undo() {
        ASSERT_EQ(PerformUndoEntry(LastUndoEntry(d.doc()), view), 1);
        ASSERT_NE(FormatFlowCompletely(flow, view), 0);
    }
    void Redo() {
        ASSERT_EQ(PerformUndoEntry(FirstRedoEntry(d.doc()), view), 1);
        ASSERT_NE(FormatFlowCompletely(flow, view), 0);
    }

    // A drag as the pen makes it: the step begins before the text is taken
    // away, the drop paragraph is recorded with the caret there, then the
    // text goes in. The drop is given as it stands after the text was taken.
    void Drag(TextPosition from, TextPosition to, int32_t dropParagraph, int32_t dropUnit, bool move) {
        SetSelection(flow, view, &to, &from);
        UndoRecord* record = BeginDragUndo(flow, view, move ? 1 : 0);
        ASSERT_NE(record, nullptr);
        // On return from.paragraph is the first paragraph of the extracted chain, no longer the
        // place in the flow. Both positions are parameters by value, so the caller's copies keep
        // their old contents.
        ASSERT_EQ(ExtractSelectedChain(flow, &from, &to, move ? 1 : 0), 1);
        Paragraph* chain = from.paragraph;
        // Resolved only now, because the drop counts units in the text that remains: with "alpha "
        // taken out of "alpha beta", unit 4 is the end of "beta", which gives "betaalpha ".
        const TextPosition drop = At(dropParagraph, dropUnit);
        SetSelection(flow, view, &drop, &drop);
        ASSERT_EQ(CompleteDragUndo(flow, view, record), 1);
        ASSERT_EQ(InsertTextChain(flow, view, chain, 0), 1);
        ASSERT_NE(FormatFlowCompletely(flow, view), 0);
    }

    LayoutDocument d;
    DocumentView* view = nullptr;
    TextFlow* flow = nullptr;
};

// The dragged range runs from the first position up to, but not including, the second: units 0 to
// 6 of "alpha beta" are "alpha ". The last member lists the paragraphs expected after the drop.
struct DragCase {
    const char* name;
    int32_t fromParagraph, fromUnit, toParagraph, toUnit;
    int32_t dropParagraph, dropUnit;  // after the text was taken away
    bool move;
    TextList dragged;
};

TEST_F(UndoFamilies, DraggedTextIsUndoneAndRedoneExactly) {
    // The third case crosses a paragraph end: taking "beta", the break and "gamma " joins the rest
    // to "alpha delta", so "epsilon" becomes paragraph 1. Dropping at its start brings the break
    // along and gives "beta" and "gamma epsilon".
    const DragCase cases[] = {
        {"move on within its paragraph", 0, 0, 0, 6, 0, 4, true, {"betaalpha ", "gamma delta", "epsilon"}},
        {"move to a later paragraph", 0, 5, 0, 10, 2, 0, true, {"alpha", "gamma delta", " betaepsilon"}},
        {"move of a paragraph end", 0, 6, 1, 6, 1, 0, true, {"alpha delta", "beta", "gamma epsilon"}},
        {"move to an earlier paragraph", 2, 0, 2, 3, 0, 0, true, {"epsalpha beta", "gamma delta", "ilon"}},
        {"copy", 1, 0, 1, 5, 0, 5, false, {"alphagamma beta", "gamma delta", "epsilon"}},
    };
    const TextList original = Paragraphs();
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        Drag(At(c.fromParagraph, c.fromUnit), At(c.toParagraph, c.toUnit), c.dropParagraph, c.dropUnit, c.move);
        ASSERT_EQ(Paragraphs(), c.dragged);
        EXPECT_EQ(LastUndoEntry(d.doc())->type, c.move ? kUndoTypeDragMove : kUndoTypeDragCopy);
        Undo();
        EXPECT_EQ(Paragraphs(), original);
        Redo();
        EXPECT_EQ(Paragraphs(), c.dragged);
        // Undoing once more shows that a redone step can be taken back again, and restores the
        // text the next case's positions count on.
        Undo();
        ASSERT_EQ(Paragraphs(), original);
        ClearDocumentUndo(d.doc());
    }
}

// The step is begun but nothing is extracted or completed. Performing it must report 0, remove the
// entry and leave the text as it was.
TEST_F(UndoFamilies, DragThatNeverDroppedIsDroppedFromTheHistoryUntouched) {
    TextPosition from = At(0, 0), to = At(0, 5);
    SetSelection(flow, view, &to, &from);
    ASSERT_NE(BeginDragUndo(flow, view, 1), nullptr);
    // Called directly, since Undo would assert a result of 1.
    EXPECT_EQ(PerformUndoEntry(LastUndoEntry(d.doc()), view), 0);
    EXPECT_EQ(LastUndoEntry(d.doc()), nullptr);
    EXPECT_EQ(Paragraphs(), (TextList{"alpha beta", "gamma delta", "epsilon"}));
}

// A list holds its count in element 0 and the positions after it: {2, 1000, 2000} gives 1000 and
// 2000. A null list reads as empty, so a page without guides compares equal to an empty vector.
std::vector<int16_t> Guides(const int16_t* list) {
    return list ? std::vector<int16_t>(list + 1, list + 1 + list[0]) : std::vector<int16_t>{};
}

TEST_F(UndoFamilies, GuideLinesAreExchangedBothWays) {
    Document* document = d.doc();
    // The reference stays on the page while its list pointers are read afresh at each check, so
    // lists exchanged by a step are seen.
    PageObjectList& page = document->pages[0];
    // Each guide added keeps its list for undo first.
    ASSERT_EQ(AddHorizontalGuide(document, 0, 1000), 1);
    ASSERT_EQ(AddHorizontalGuide(document, 0, 2000), 1);
    ASSERT_EQ(AddVerticalGuide(document, 0, 1500), 1);

    // The vertical guide was added last, so it goes first and both horizontal ones stay.
    Undo();
    EXPECT_EQ(Guides(page.verticalGuides), std::vector<int16_t>{});
    EXPECT_EQ(Guides(page.horizontalGuides), (std::vector<int16_t>{1000, 2000}));
    Undo();
    EXPECT_EQ(Guides(page.horizontalGuides), std::vector<int16_t>{1000});
    Undo();
    EXPECT_EQ(Guides(page.horizontalGuides), std::vector<int16_t>{});
    Redo();
    Redo();
    EXPECT_EQ(Guides(page.horizontalGuides), (std::vector<int16_t>{1000, 2000}));
    Redo();
    EXPECT_EQ(Guides(page.verticalGuides), std::vector<int16_t>{1500});
    EXPECT_EQ(UndoTypeText(LastUndoEntry(document)->type), UndoTypeText(kUndoTypeAddGuide));
}

TEST_F(UndoFamilies, GuideStepOfAPageThatIsGoneFailsAndLeavesTheListsAlone) {
    ASSERT_EQ(AddHorizontalGuide(d.doc(), 0, 1000), 1);
    // The page number in the record is changed to one this short document does not have; the step
    // must then return 0 and the guide at 1000 must remain.
    static_cast<GuideLinesRecord*>(LastUndoEntry(d.doc())->record)->page = 500;
    EXPECT_EQ(PerformUndoEntry(LastUndoEntry(d.doc()), view), 0);
    EXPECT_EQ(Guides(d.doc()->pages[0].horizontalGuides), std::vector<int16_t>{1000});
}

TEST_F(UndoFamilies, GridStepTakesBackTheSettingsAndBothGuideLists) {
    Document* document = d.doc();
    // This guide has a step of its own, older than the grid step, so undoing the grid step must
    // leave 800 in place.
    ASSERT_EQ(AddVerticalGuide(document, 0, 800), 1);
    DocumentFileSettings& s = document->fileSettings;
    s.gridX = 0x10000;
    s.snapToGrid = 0;
    s.snapDistance = 4;
    // Has to come before the changes below, as it keeps the settings and lists that the undo puts
    // back.
    ASSERT_NE(SaveGridUndo(view, 0, 0), nullptr);
    s.gridX = 0x30000;
    s.snapToGrid = 1;
    s.snapDistance = 9;
    // The grid settings change the lists without steps of their own.
    PageObjectList& page = document->pages[0];
    // The returned list is stored back in the page, and the checks below make sure that neither
    // call gave null.
    page.horizontalGuides = AddGuide(document, page.horizontalGuides, 1200);
    page.verticalGuides = AddGuide(document, page.verticalGuides, 1600);
    ASSERT_NE(page.horizontalGuides, nullptr);
    ASSERT_NE(page.verticalGuides, nullptr);

    Undo();
    EXPECT_EQ(s.gridX, 0x10000);
    EXPECT_EQ(s.snapToGrid, 0);
    EXPECT_EQ(s.snapDistance, 4);
    EXPECT_EQ(Guides(document->pages[0].horizontalGuides), std::vector<int16_t>{});
    EXPECT_EQ(Guides(document->pages[0].verticalGuides), std::vector<int16_t>{800});
    // Redo can only succeed if the undo kept the newer settings and lists in exchange for the
    // older ones.
    Redo();
    EXPECT_EQ(s.gridX, 0x30000);
    EXPECT_EQ(s.snapToGrid, 1);
    EXPECT_EQ(s.snapDistance, 9);
    EXPECT_EQ(Guides(document->pages[0].horizontalGuides), std::vector<int16_t>{1200});
    EXPECT_EQ(Guides(document->pages[0].verticalGuides), (std::vector<int16_t>{800, 1600}));
}

TEST_F(UndoFamilies, DataSourceBindingIsExchangedBothWays) {
    Document* document = d.doc();
    std::strcpy(document->databasePath, "/data/old.dbf");
    document->databaseKind = 5;
    ASSERT_EQ(SaveDatabaseUndo(document, view), 1);
    std::strcpy(document->databasePath, "/data/new.csv");
    document->databaseKind = 1;
    // Set after the step was saved, so the undo must clear it along with restoring path and kind,
    // and the redo must set it again. The checks mask this one bit and ignore the other flags.
    document->flags |= kDocReadsDataRecord;

    Undo();
    EXPECT_STREQ(document->databasePath, "/data/old.dbf");
    EXPECT_EQ(document->databaseKind, 5);
    EXPECT_EQ(document->flags & kDocReadsDataRecord, 0);
    Redo();
    EXPECT_STREQ(document->databasePath, "/data/new.csv");
    EXPECT_EQ(document->databaseKind, 1);
    EXPECT_EQ(document->flags & kDocReadsDataRecord, kDocReadsDataRecord);
}

}  // namespace
