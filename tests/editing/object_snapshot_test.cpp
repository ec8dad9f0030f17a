// Undo steps of objects: a frame on a page and a table anchored in text are
// copied before they change; undo puts the copy in the document's place and
// keeps the changed object for redo, and other steps follow the exchange.
#include <gtest/gtest.h>

#include <string>

#include "base/memory/allocator.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "editing/text/typing.h"
#include "editing/undo/object_snapshots.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/layout_device.h"
#include "tables/model/table.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_table.h"
#include "views/cursor/selection.h"
#include "views/window/view_context.h"

namespace {

constexpr int32_t kObjectProperties = 30;  // undone with the object tool
constexpr int32_t kTableCells = 70;        // undone with the text tool

// Counts the matches instead of stopping at the first, so an object listed twice fails the check
// just as a missing one does.
bool Listed(Document* document, const DocObject* object) {
    int found = 0;
    for (int32_t i = 0; i < document->objectCount; ++i) found += document->objectList[i] == object;
    return found == 1;
}

// Compares addresses, not contents: a snapshot has the same contents as its object, and the tests
// must tell which of the two is on the page.
bool OnPage(Document* document, int page, const DocObject* object) {
    for (DocObject* o = document->pages[page].objects; o; o = o->next)
        if (o == object) return true;
    return false;
}

class ObjectSnapshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ASSERT_EQ(PrepareWindowlessEditing(), 1);
        d.Add("text");
        ASSERT_EQ(d.Layout(), 1);
        view = CreateView(nullptr, d.doc());
        ASSERT_NE(view, nullptr);
        view->tool = 1;
    }
    void TearDown() override {
        // The history holds the objects that were exchanged out of the document, so it is emptied
        // while the document still exists.
        ClearDocumentUndo(d.doc());
        UnlinkView(view);
    }
    LayoutDocument d;
    DocumentView* view = nullptr;
};

}  // namespace

TEST_F(ObjectSnapshot, PageFrameIsExchangedWithItsCopyBothWays) {
    const int16_t rect[4] = {1200, 1200, 3600, 2400};
    TextFrameObject* frame = CreateFrameObject(d.doc(), view, rect, nullptr, 0, 0, false, 0);
    ASSERT_NE(frame, nullptr);
    // The selection is set by hand in three places: the object's mark, the view's count and the
    // view's current object.
    frame->selected = 1;
    view->selectedObjectCount = 1;
    view->currentObject = frame;
    // The step has to be saved before the change, since it keeps a copy of the object as it is at
    // this moment.
    ASSERT_EQ(SaveSelectedObjectsUndo(view, kObjectProperties), 1);
    frame->x += 600;  // the change the step reverses
    const int32_t movedX = frame->x;

    ASSERT_EQ(PerformUndoEntry(LastUndoEntry(d.doc()), view), 1);
    // Undo makes the copy the current object. The changed frame stays alive in the history, so its
    // address can still be compared and its fields read.
    auto* restored = static_cast<TextFrameObject*>(view->currentObject);
    ASSERT_NE(restored, nullptr);
    EXPECT_NE(restored, frame);
    EXPECT_EQ(restored->x, movedX - 600);
    EXPECT_TRUE(OnPage(d.doc(), 0, restored));
    EXPECT_FALSE(OnPage(d.doc(), 0, frame));
    EXPECT_TRUE(Listed(d.doc(), restored));
    EXPECT_FALSE(Listed(d.doc(), frame));
    // The step's kind decides the tool: SetUp chose 1, and undoing an object properties step
    // switches to 6.
    EXPECT_EQ(view->tool, 6);

    ASSERT_EQ(PerformUndoEntry(FirstRedoEntry(d.doc()), view), 1);
    // Redo brings back the very object that was changed, not another copy, so its address and its
    // moved x are both as before the undo.
    EXPECT_TRUE(OnPage(d.doc(), 0, frame));
    EXPECT_TRUE(Listed(d.doc(), frame));
    EXPECT_FALSE(Listed(d.doc(), restored));
    EXPECT_EQ(frame->x, movedX);
}

TEST_F(ObjectSnapshot, InlineTableComesBackWithItsCellsAndOlderStepsFollow) {
    Paragraph* anchor = d.Add("");
    TableObject* table = AnchorTable(d.doc(), MakeTextTable(d.doc(), 1, 2, "cell"), anchor);
    // The inline flag and the link to the anchor paragraph are set before the object enters the
    // list and the document is laid out again with it.
    table->flags |= kObjectInline;
    table->anchorParagraph = anchor;
    ASSERT_EQ(AddObject(d.doc(), table, kAddObjectNormal), 1);
    ASSERT_EQ(d.Layout(), 1);
    // An older step typed into the first cell.
    TextFlow* cell = table->table->cells[0].flow;
    TextPosition start{};
    start.paragraph = cell->firstParagraph;
    ASSERT_EQ(SetSelection(cell, view, &start, &start), 1);
    // This step is recorded while the original table is in the document, so it refers to a cell
    // flow that the later exchange replaces.
    ASSERT_EQ(TypeCharacter(cell, view, 'z'), 1);
    ASSERT_EQ(std::string(cell->firstParagraph->text, cell->firstParagraph->length), "zcell");
    // The table is made current without a selected mark; the cell step is saved from the current
    // object.
    view->currentObject = table;

    ASSERT_EQ(SaveSelectedObjectsUndo(view, kTableCells), 1);
    table->table->cells[0].borders = 7;  // the cell change the step reverses
    ASSERT_EQ(PerformUndoEntry(LastUndoEntry(d.doc()), view), 1);

    Paragraph* p = d.doc()->mainFlow->firstParagraph;
    while (p && !(p->flags & kParaTable)) p = p->next;
    ASSERT_NE(p, nullptr);
    // The table is looked up through the anchor code in the text, which shows that the code itself
    // now leads to the copy.
    auto* now = static_cast<TableObject*>(ReadObjectAnchor(d.doc(), p->text, p->length));
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, table);
    EXPECT_EQ(now->table->cells[0].borders, 0);
    // The link has to hold in both directions: the text names the copy, and the copy names the
    // paragraph.
    EXPECT_EQ(now->anchorParagraph, p);
    EXPECT_EQ(view->currentObject, now);
    EXPECT_EQ(view->currentTable, now->table);
    EXPECT_TRUE(Listed(d.doc(), now));
    EXPECT_EQ(view->tool, 1);
    // The typing step now works on the copy's cell.
    TextFlow* nowCell = now->table->cells[0].flow;
    EXPECT_EQ(std::string(nowCell->firstParagraph->text, nowCell->firstParagraph->length), "zcell");
    // The table step has moved to the redo side, so the typing step is now the last one. It
    // removes the "z" from the copy's cell, although it was typed into the original.
    ASSERT_EQ(PerformUndoEntry(LastUndoEntry(d.doc()), view), 1);
    EXPECT_EQ(std::string(nowCell->firstParagraph->text, nowCell->firstParagraph->length), "cell");
    // Redo runs in the opposite order of the undos: first the typing in the copy's cell, then the
    // exchange that brings the original table back.
    ASSERT_EQ(PerformUndoEntry(FirstRedoEntry(d.doc()), view), 1);

    ASSERT_EQ(PerformUndoEntry(FirstRedoEntry(d.doc()), view), 1);
    p = d.doc()->mainFlow->firstParagraph;
    while (p && !(p->flags & kParaTable)) p = p->next;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ReadObjectAnchor(d.doc(), p->text, p->length), table);
    EXPECT_EQ(table->table->cells[0].borders, 7);
}

TEST_F(ObjectSnapshot, NothingSelectedMakesNoStep) {
    view->currentObject = nullptr;
    view->selectedObjectCount = 0;
    EXPECT_EQ(SaveSelectedObjectsUndo(view, kObjectProperties), 0);
    // Besides the 0 returned, no empty entry may be left behind for a later undo to find.
    EXPECT_EQ(LastUndoEntry(d.doc()), nullptr);
}
