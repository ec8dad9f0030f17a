// Undo steps of edits beside a table: the snapshot carries a copy of the
// table, so releasing the step never touches the table in the document, and
// undoing gives the table back with its cells.
#include <gtest/gtest.h>

#include <string>

#include "base/memory/allocator.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "document/objects/object_list.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "tables/editing/table_copy.h"
#include "tables/model/table.h"
#include "tests/support/cell_tables.h"
#include "tests/support/host_folder.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/rtf_read.h"
#include "tests/support/test_table.h"
#include "views/cursor/selection.h"
#include "views/window/view_context.h"

namespace {

class TableSnapshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ASSERT_EQ(PrepareWindowlessEditing(), 1);
        before = d.Add("before");
        tableParagraph = d.Add("");
        object = AnchorTable(d.doc(), MakeTextTable(d.doc(), 2, 2, "cell"), tableParagraph);
        ASSERT_EQ(AddObject(d.doc(), object, kAddObjectNormal), 1);
        object->anchorParagraph = tableParagraph;
        after = d.Add("after");
        ASSERT_EQ(d.Layout(), 1);
        flow = d.doc()->mainFlow;
        view = CreateView(nullptr, d.doc());
        ASSERT_NE(view, nullptr);
        view->tool = 1;
    }
    void TearDown() override {
        ClearDocumentUndo(d.doc());
        UnlinkView(view);
    }
    DocObject* AnchoredTable(Paragraph* p) { return ReadObjectAnchor(d.doc(), p->text, p->length); }
    LayoutDocument d;
    Paragraph *before = nullptr, *tableParagraph = nullptr, *after = nullptr;
    TableObject* object = nullptr;
    TextFlow* flow = nullptr;
    DocumentView* view = nullptr;
};

}  // namespace

TEST_F(TableSnapshot, ReleasingTheStepKeepsTheDocumentsTable) {
    TextPosition at{};
    at.paragraph = after;
    at.ordinal = after->ordinal;
    SetSelection(flow, view, &at, &at);
    ASSERT_EQ(TypeCharacter(flow, view, 'x'), 1);
    ASSERT_EQ(ClearDocumentUndo(d.doc()), 1);
    // The table paragraph still names a live table with its cells.
    Paragraph* p = flow->firstParagraph;
    while (p && !(p->flags & kParaTable)) p = p->next;
    ASSERT_NE(p, nullptr);
    DocObject* table = AnchoredTable(p);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->kind, kObjectTable);
    EXPECT_EQ(static_cast<TableObject*>(table)->table->cellCount, 4);
}

TEST_F(TableSnapshot, UndoGivesTheTableBackWithItsCells) {
    TextPosition at{};
    at.paragraph = after;
    at.ordinal = after->ordinal;
    SetSelection(flow, view, &at, &at);
    ASSERT_EQ(TypeCharacter(flow, view, 'x'), 1);
    ASSERT_EQ(PerformUndoEntry(LastUndoEntry(d.doc()), view), 1);
    Paragraph* p = flow->firstParagraph->next;
    ASSERT_TRUE(p->flags & kParaTable);
    auto* table = static_cast<TableObject*>(AnchoredTable(p));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->table->cellCount, 4);
    // The table in the document is on the document's object list, exactly once.
    int listed = 0;
    for (int32_t i = 0; i < d.doc()->objectCount; ++i) listed += d.doc()->objectList[i] == table;
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(std::string(p->next->text, p->next->length), "after");
}

// A copy of a table whose cell holds a table in its text (as an undo step
// takes one): the copied table stands in the copied text, so that laying the
// copy out never reaches back into the text it was copied from, which may be
// gone by then.
TEST(TableCopies, ATableInACellsTextIsAnchoredInTheCopiedText) {
    OpenProgramResources();
    HostFolder folder;
    RtfReadResult read = ReadRtfText(folder, kTextAroundNestedTableRtf);
    ASSERT_EQ(read.result, 1);
    Document* d = read.document.get();
    const Table* outer = AnchoredTable(d, d->mainFlow->firstParagraph);
    ASSERT_NE(outer, nullptr);
    Table* copy = CopyTable(d, outer, d, kTableOwnedByClipboard, nullptr, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(CellTexts(d, copy), CellTexts(d, outer));
    TextFlow* copiedText = copy->rows[0].firstCell[0].flow;
    const Paragraph* anchor = FlowParagraphs(copiedText)[1];
    const DocObject* object = ReadObjectAnchor(d, anchor->text, anchor->length);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object,
              ReadObjectAnchor(d, FlowParagraphs(outer->rows[0].firstCell[0].flow)[1]->text, kAnchorCodeLength));
    EXPECT_EQ(object->anchorFlow, copiedText);
    EXPECT_EQ(object->anchorParagraph, anchor);
    FreeTable(copy);
    EXPECT_EQ(CellTexts(d, outer), "[before/{[n|m]}/after|x]");
}
