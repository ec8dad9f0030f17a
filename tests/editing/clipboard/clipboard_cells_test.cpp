// Blocks of table cells through the program's clipboard: copied and cut in
// one table, pasted as a table of their own into the text or into the cells
// of a table, offered to other programs as rich text; each edit one undo step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "document/objects/object_list.h"
#include "editing/clipboard/clipboard.h"
#include "editing/text/flow_cursor.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/format_queue.h"
#include "tables/model/table.h"
#include "tests/editing/clipboard/clipboard_owner.h"
#include "tests/support/layout_document.h"
#include "tests/support/test_table.h"
#include "views/clipboard/clipboard_commands.h"
#include "views/cursor/selection.h"

namespace {

std::string TextOf(const TextFlow* flow) {
    std::string text;
    for (const Paragraph* p = flow->firstParagraph; p && p->next; p = p->next) {
        if (p != flow->firstParagraph) text += "|";
        text.append(p->text, p->length);
    }
    return text;
}

// The cells' texts, row by row: "a1 b1 c1 / a2 b2 c2".
std::string Cells(const Table* table) {
    std::string out;
    for (int32_t r = 0; r < table->rowCount; ++r) {
        if (r) out += " / ";
        for (int32_t c = 0; c < table->rows[r].cellCount; ++c)
            out += (c ? " " : "") + TextOf(table->rows[r].firstCell[c].flow);
    }
    return out;
}

// "before", a table of two rows of three cells a1 b1 c1 / a2 b2 c2, "after".
struct TableDocument {
    LayoutDocument d;
    Table* table = nullptr;
    TableObject* object = nullptr;
    DocumentView* view = nullptr;
    TableDocument() {
        d.Add("before");
        Paragraph* anchor = d.Add("");
        table = CreateTable(d.doc(), 2, 6);
        table->width = 3 * kTestCellWidth;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                TableCell& cell = table->rows[r].firstCell[c];
                cell.flags = kCellText;
                cell.x = static_cast<int16_t>(c * kTestCellWidth);
                cell.width = kTestCellWidth;
                cell.flow = MakeCellFlow(d.doc(), table, std::string(1, static_cast<char>('a' + c)) + char('1' + r));
            }
        object = AnchorTable(d.doc(), table, anchor);
        object->flags |= kObjectInline;
        object->anchorParagraph = anchor;
        EXPECT_EQ(AddObject(d.doc(), object, kAddObjectNormal), 1);
        d.Add("after");
        EXPECT_EQ(d.Layout(), 1);
        view = CreateView(nullptr, d.doc());
        view->tool = 1;
    }
    ~TableDocument() {
        ClearDocumentUndo(d.doc());
        UnlinkView(view);
    }
    Document* doc() const { return d.doc(); }
    void SelectCells(int row, int column, int endRow, int endColumn) {
        AttachViewToFlow(table->rows[row].firstCell[column].flow, view);
        view->currentTable = table;
        view->selectionKind = kSelectionCells;
        view->cellRow = row;
        view->cellColumn = column;
        view->cellEndRow = endRow;
        view->cellEndColumn = endColumn;
    }
    void CaretInCell(int row, int column) {
        ASSERT_EQ(ResetViewToFlow(table->rows[row].firstCell[column].flow, view, true), 1);
        view->currentTable = table;
        view->cellRow = view->cellEndRow = row;
        view->cellColumn = view->cellEndColumn = column;
    }
    void CaretInText(Paragraph* p, uint16_t offset) {
        TextPosition at{};
        at.paragraph = p;
        at.ordinal = p->ordinal;
        at.offset = offset;
        ASSERT_EQ(AttachViewToFlow(doc()->mainFlow, view), 1);
        SetSelection(doc()->mainFlow, view, &at, &at);
        view->currentTable = nullptr;
    }
    int Undo() { return PerformUndoEntry(LastUndoEntry(doc()), view); }
    int Redo() { return PerformUndoEntry(FirstRedoEntry(doc()), view); }
    int Listed() const { return doc()->objectCount; }
};

Paragraph* Nth(TextFlow* flow, int n) {
    Paragraph* p = flow->firstParagraph;
    while (n-- > 0) p = p->next;
    return p;
}

using ClipboardCells = ClipboardFixture;

}  // namespace

TEST_F(ClipboardCells, ACopiedBlockBecomesATableInTheTextAndRichTextForOthers) {
    TableDocument t;
    t.SelectCells(1, 2, 0, 1);  // either corner first
    ASSERT_EQ(CutCopyCommand(t.view, 0), 1);
    const InternalClipboard* held = TheInternalClipboard();
    ASSERT_EQ(held->kind, kClipboardCells);
    const auto* block = static_cast<Table*>(held->data);
    EXPECT_EQ(Cells(block), "b1 c1 / b2 c2");
    // The block's columns start at its rows' left edge.
    EXPECT_EQ(block->rows[1].firstCell[0].x, 0);
    EXPECT_EQ(block->rows[1].firstCell[1].x, kTestCellWidth);
    EXPECT_EQ(block->width, 2 * kTestCellWidth);
    EXPECT_EQ(Cells(t.table), "a1 b1 c1 / a2 b2 c2");  // a copy leaves the cells

    // Other programs get a table of the block.
    const std::string rtf = ClipboardBytes(ClipboardRtfFormat());
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf;
    for (const char* cell : {"b1\\cell", "c1\\cell", "b2\\cell", "c2\\cell"})
        EXPECT_NE(rtf.find(cell), std::string::npos) << cell << "\n" << rtf;
    EXPECT_EQ(rtf.find("a1\\cell"), std::string::npos);

    // Pasted in the middle of "after": the table stands between its halves.
    TextFlow* main = t.doc()->mainFlow;
    t.CaretInText(Nth(main, 2), 2);
    const int listed = t.Listed();
    ASSERT_EQ(PasteCommand(t.view, 0), 1);
    Paragraph* pasted = Nth(main, 3);
    ASSERT_TRUE(pasted->flags & kParaTable);
    EXPECT_EQ(std::string(Nth(main, 2)->text, Nth(main, 2)->length), "af");
    EXPECT_EQ(std::string(Nth(main, 4)->text, Nth(main, 4)->length), "ter");
    auto* object = static_cast<TableObject*>(ReadObjectAnchor(t.doc(), pasted->text, pasted->length));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->table->owner, object);
    EXPECT_EQ(Cells(object->table), "b1 c1 / b2 c2");
    EXPECT_EQ(t.Listed(), listed + 1);

    ASSERT_EQ(t.Undo(), 1);
    EXPECT_EQ(std::string(Nth(main, 2)->text, Nth(main, 2)->length), "after");
    EXPECT_EQ(t.Listed(), listed);
    ASSERT_EQ(t.Redo(), 1);
    EXPECT_TRUE(Nth(main, 3)->flags & kParaTable);
    EXPECT_EQ(t.Listed(), listed + 1);
}

// Cut cells leave the table, one undo step. Without the paste dialog (no
// resources here) a paste into the table is not done unasked, and leaves no
// undo step behind.
TEST_F(ClipboardCells, ACutTakesTheCellsOutAndAPasteIsNotDoneUnasked) {
    TableDocument t;
    t.SelectCells(0, 0, 1, 1);
    ASSERT_EQ(CutCopyCommand(t.view, 1), 1);
    EXPECT_EQ(Cells(t.table), "c1 / c2");
    EXPECT_EQ(Cells(static_cast<Table*>(TheInternalClipboard()->data)), "a1 b1 / a2 b2");
    ASSERT_EQ(t.Undo(), 1);
    Table* back = static_cast<TableObject*>(
                      ReadObjectAnchor(t.doc(), Nth(t.doc()->mainFlow, 1)->text, Nth(t.doc()->mainFlow, 1)->length))
                      ->table;
    EXPECT_EQ(Cells(back), "a1 b1 c1 / a2 b2 c2");
    t.table = back;

    t.CaretInCell(1, 1);
    const UndoEntry* last = LastUndoEntry(t.doc());
    const int32_t lastType = last ? last->type : 0;
    PasteCommand(t.view, 0);
    EXPECT_EQ(Cells(t.table), "a1 b1 c1 / a2 b2 c2");
    last = LastUndoEntry(t.doc());
    EXPECT_EQ(last ? last->type : 0, lastType);
}

TEST_F(ClipboardCells, ABlockOutlivesItsDocumentAndPastesIntoAnother) {
    {
        TableDocument t;
        t.SelectCells(0, 2, 1, 2);
        ASSERT_EQ(CutCopyCommand(t.view, 0), 1);
    }
    const InternalClipboard* held = TheInternalClipboard();
    ASSERT_EQ(held->kind, kClipboardCells);
    EXPECT_EQ(held->ownsSource, 1);
    TableDocument other;
    TextFlow* main = other.doc()->mainFlow;
    other.CaretInText(main->firstParagraph, 6);
    ASSERT_EQ(PasteCommand(other.view, 0), 1);
    Paragraph* pasted = Nth(main, 1);
    ASSERT_TRUE(pasted->flags & kParaTable);
    auto* object = static_cast<TableObject*>(ReadObjectAnchor(other.doc(), pasted->text, pasted->length));
    ASSERT_NE(object, nullptr);
    // Pasted just before the other document's table, the block's rows merge into it as its first rows.
    EXPECT_EQ(Cells(object->table), "c1 / c2 / a1 b1 c1 / a2 b2 c2");
}
