// Blocks of cells cut, copied, deleted and pasted: the paste-cells dialog
// and its modes, rows and tables that lose their cells, nested tables that
// dissolve, the limits of a table, and one undo step for each change (none
// for a paste that did not happen).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/resources/resource_file.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/clipboard/clipboard.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "resources/resource_ids.h"
#include "tables/dialogs/paste_cells_dialog.h"
#include "tables/interface/cell_blocks.h"
#include "tables/interface/table_cursor.h"
#include "tables/interface/table_insertion.h"
#include "tables/layout/cell_flows.h"
#include "tables/model/table.h"
#include "tests/support/dialog_frame_fixture.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_tables.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"
#include "tests/tables/table_dialog_fields.h"
#include "views/clipboard/clipboard_commands.h"
#include "views/commands/command_table.h"
#include "views/input/view_tools.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Fixture for tests that make tables through their dialogs, type into the cells, run block
// commands and read the result back as one string. document and view come from the base fixture;
// the table helpers return null when no table was made, which the tests check before using it.
class CellBlocks : public DialogFrameTest {
protected:
    // The internal clipboard is reached without a document, so a block left by one test would
    // still be held in the next. It is emptied before the base fixture is torn down.
    void TearDown() override {
        ClearInternalClipboard();
        DocumentFrameTest::TearDown();
    }
    // Works on an insert-table dialog that is already open, so it belongs in the first callback of
    // WhileDialogRuns. Enter then closes the dialog with the two sizes.
    void TableSize(HWND dialog, const char* rows, const char* columns) {
        SendItemMessage(dialog, kRowsField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(rows));
        SendItemMessage(dialog, kColumnsField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(columns));
        QwkTestKey(VK_RETURN, 0);
    }
    // A table at the end of the text, its cells named by their row and
    // column ("a1" ... ) when named.
    TableObject* InlineTable(const char* rows, const char* columns, bool named = true) {
        TableObject* object = InsertInlineTableByDialog(document, view, rows, columns);
        Drain();
        if (object && named) Name(object->table);
        return object;
    }
    // Types into every cell through the view, so the cursor is left in the last cell and a test
    // must place it again. The names need rows 1 to 9 and columns a to z; larger tables are made
    // with named set to false.
    void Name(Table* table) {
        for (int r = 0; r < table->rowCount; ++r)
            for (int c = 0; c < table->rows[r].cellCount; ++c) {
                EnterCell(view, table, r, c, kCellRight);
                // Column letter, then row digit: row 1 and column 2, counted from zero, give "c2".
                const char16_t name[3] = {static_cast<char16_t>(u'a' + c), static_cast<char16_t>(u'1' + r), 0};
                QwkTestText(name);
                Drain();
            }
    }
    // The cells stay empty here; a test that needs text in them has to call Name itself.
    TableObject* PageTable(int32_t x, int32_t y, int32_t width, const char* rows, const char* columns) {
        TableObject* object = DrawTableByDialog(document, view, x, y, width, rows, columns);
        Drain();
        return object;
    }
    // Looks the table up afresh. Tests call it after a paste, cut or undo instead of relying on a
    // pointer taken before.
    TableObject* TableInText() { return TableInMainText(document); }
    // The cursor's cell is one corner and the end cell, which is included, the opposite one; the
    // end may lie above or left of the cursor. The selection fields are written after EnterCell,
    // directly into the view. A failed assertion leaves only this helper, not the calling test.
    void Select(Table* table, int row, int column, int endRow, int endColumn) {
        ASSERT_EQ(EnterCell(view, table, row, column, kCellRight), 1);
        view->selectionKind = kSelectionCells;
        view->cellEndRow = endRow;
        view->cellEndColumn = endColumn;
    }
    // OK ('\r', the button: the focused radio button takes Enter itself),
    // Enter for a message box that follows ('\n') or Escape.
    static void Answer(HWND dialog, const char16_t* keys) {
        // Keys are handled in order, and a character other than '\r' and '\n' counts as Escape. So
        // "\r\n" presses OK and then sends Enter for the message box that comes after the dialog.
        for (const char16_t* k = keys; *k; ++k) {
            if (*k == u'\r')
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
            else
                QwkTestKey(*k == u'\n' ? VK_RETURN : VK_ESCAPE, 0);
        }
    }
    // Runs run(), which may open the paste dialog: it gets the mode's button
    // (0: none) and then the keys.
    int WithPasteDialog(int mode, const std::u16string& keys, const std::function<int()>& run) {
        // Differs from the 0 and 1 that the tests expect of a paste, so a run() that was never
        // reached shows up.
        int result = -1;
        // The button of a mode has the item id 9 + mode, which puts the four modes at items 10 to
        // 13. Mode 0 touches no button and leaves the dialog's own proposal standing.
        WhileDialogRuns(
            [&](HWND dialog) {
                // A tap on the checked button of the group would leave it undefined.
                if (mode && !SendItemMessage(dialog, 9 + mode, BTM_GETCHECK, 0, 0))
                    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(9 + mode, 2), 0);
                Answer(dialog, keys.c_str());
            },
            [&] { result = run(); });
        Drain();
        return result;
    }
    // Pastes at the view's cursor, so a test enters the target cell first.
    int Paste(int mode) {
        return WithPasteDialog(mode, u"\r", [&] { return PasteCellBlock(document, view); });
    }
    // Only the first paragraph is read. A cell with a nested table and a text cell without a flow
    // both read as an empty string.
    static std::string TextOf(const TableCell& cell) {
        if ((cell.flags & kCellKindMask) != kCellText || !cell.flow) return "";
        const Paragraph* p = cell.flow->firstParagraph;
        return std::string(p->text, p->length);
    }
    // Each row is walked by its own cellCount, since cuts and pastes leave rows of different
    // lengths. Separators are written for empty cells too: a row with "b1" and an empty cell reads
    // "b1 ", with the space kept.
    static std::string Cells(const Table* table) {
        std::string out;
        for (int32_t r = 0; r < table->rowCount; ++r) {
            if (r) out += " / ";
            for (int32_t c = 0; c < table->rows[r].cellCount; ++c)
                out += (c ? " " : "") + TextOf(table->rows[r].firstCell[c]);
        }
        return out;
    }
    int CountParagraphs(const TextFlow* flow) {
        int n = 0;
        for (const Paragraph* p = flow->firstParagraph; p; p = p->next) ++n;
        return n;
    }
    // Entries that IsUndoType refuses are passed over, so the number stands for steps that can be
    // undone. Tests compare it before and after a change rather than with a fixed total.
    int UndoSteps() {
        int steps = 0;
        for (UndoEntry* e = NextDocumentUndoEntry(nullptr, document); e; e = NextDocumentUndoEntry(e, document))
            steps += IsUndoType(e->type) ? 1 : 0;
        return steps;
    }
    // Takes the expected wording from the program's own string resources, so a changed text does
    // not break the comparison.
    std::string Message(uint32_t number) {
        char text[256];
        LoadResString(nullptr, number, text, sizeof text);
        return text;
    }
};

}  // namespace

// The dialog proposes what fits, offers only what fits, and answers the
// chosen mode; cancelled, none.
TEST_F(CellBlocks, ThePasteDialogOffersWhatFits) {
    // When the proposed direction does not fit, the answer is the "before" mode of the other
    // direction: kPasteRowsAfter with rowsFit 0 comes back as kPasteColumnsBefore, not
    // kPasteColumnsAfter.
    struct Case {
        const char* name;
        int32_t proposed;
        int columnsFit, rowsFit;
        int click;  // a mode's button, 0 none
        const char16_t* keys;
        int32_t answer;
        bool columnButtons, rowButtons;
    } const cases[] = {
        {"as proposed", kPasteColumnsAfter, 1, 1, 0, u"\r", kPasteColumnsAfter, true, true},
        {"columns that do not fit become rows", kPasteColumnsBefore, 0, 1, 0, u"\r", kPasteRowsBefore, false, true},
        {"rows that do not fit become columns", kPasteRowsAfter, 1, 0, 0, u"\r", kPasteColumnsBefore, true, false},
        {"another mode chosen", kPasteRowsBefore, 1, 1, kPasteRowsAfter, u"\r", kPasteRowsAfter, true, true},
        {"cancelled", kPasteRowsBefore, 1, 1, 0, u"\x1b", kPasteNone, true, true},
        {"no proposal and no choice", kPasteNone, 1, 1, 0, u"\r", kPasteNone, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool columns = false, rows = false;
        int32_t answer = -1;
        WhileDialogRuns(
            [&](HWND dialog) {
                // Read while the dialog is still open and before any click, so the states are
                // those it opened with. A direction counts as offered only if both of its buttons
                // are enabled.
                columns = IsItemEnabled(dialog, 12) && IsItemEnabled(dialog, 13);
                rows = IsItemEnabled(dialog, 10) && IsItemEnabled(dialog, 11);
                if (c.click) SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(9 + c.click, 2), 0);
                Answer(dialog, c.keys);
            },
            [&] { answer = RunPasteCellsDialog(view, c.proposed, c.columnsFit, c.rowsFit); });
        Drain();
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(columns, c.columnButtons);
        EXPECT_EQ(rows, c.rowButtons);
    }
}

// Copying leaves the table; the block pasted as rows or columns goes where
// the mode says, each paste one undo step.
TEST_F(CellBlocks, ACopiedBlockIsPastedAsRowsOrColumns) {
    TableObject* object = InlineTable("2", "3");
    ASSERT_NE(object, nullptr);
    Table* table = object->table;
    const std::string before = "a1 b1 c1 / a2 b2 c2";
    ASSERT_EQ(Cells(table), before);
    Select(table, 1, 1, 0, 0);  // either corner first
    ASSERT_EQ(CopyOrCutCellBlock(document, view, 0), 1);
    EXPECT_EQ(Cells(table), before);
    const InternalClipboard* held = TheInternalClipboard();
    // The kind is asserted first because data may be cast to a Table only when the clipboard holds
    // cells.
    ASSERT_EQ(held->kind, kClipboardCells);
    EXPECT_EQ(Cells(static_cast<const Table*>(held->data)), "a1 b1 / a2 b2");

    // The held block is "a1 b1 / a2 b2". Columns after go to the end of each row, wherever the
    // cursor's column is. In the last case the cursor is in row 1, so the block's first row goes
    // in front of a2 and its second has no row to meet and becomes a new one.
    struct Case {
        const char* name;
        int row, column;
        int mode;
        const char* after;
    } const cases[] = {
        {"rows above the cursor's row", 0, 2, kPasteRowsBefore, "a1 b1 / a2 b2 / a1 b1 c1 / a2 b2 c2"},
        {"rows after the last", 0, 0, kPasteRowsAfter, "a1 b1 c1 / a2 b2 c2 / a1 b1 / a2 b2"},
        {"cells left of the cursor's column", 0, 1, kPasteColumnsBefore, "a1 a1 b1 b1 c1 / a2 a2 b2 b2 c2"},
        {"cells after each row's end", 0, 0, kPasteColumnsAfter, "a1 b1 c1 a1 b1 / a2 b2 c2 a2 b2"},
        {"a block below the last row adds rows", 1, 0, kPasteColumnsBefore, "a1 b1 c1 / a1 b1 a2 b2 c2 / a2 b2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table = object->table;
        ASSERT_EQ(EnterCell(view, table, c.row, c.column, kCellRight), 1);
        const int steps = UndoSteps();
        ASSERT_EQ(Paste(c.mode), 1);
        table = TableInText()->table;
        EXPECT_EQ(Cells(table), c.after);
        EXPECT_EQ(UndoSteps(), steps + 1);
        // Every row is anchored in the table paragraph.
        EXPECT_EQ(TableInText()->anchorParagraph->length, 10 * table->rowCount);
        // Argument 1 undoes and 0 redoes. The undo after the redo puts the original table back,
        // from which the next case starts.
        ASSERT_EQ(UndoRedoCommand(view, 1), 1);
        object = TableInText();
        EXPECT_EQ(Cells(object->table), before);
        ASSERT_EQ(UndoRedoCommand(view, 0), 1);
        EXPECT_EQ(Cells(TableInText()->table), c.after);
        ASSERT_EQ(UndoRedoCommand(view, 1), 1);
        object = TableInText();
    }
}

// Cut cells leave their rows, which go when they lose every cell; a table
// in the text that loses every cell goes with its paragraph. Each is undone.
TEST_F(CellBlocks, CutAndDeletedCellsLeaveTheirRowsAndTables) {
    TableObject* object = InlineTable("3", "3");
    ASSERT_NE(object, nullptr);
    const std::string before = "a1 b1 c1 / a2 b2 c2 / a3 b3 c3";
    // block holds the cursor's row and column, then the end row and column; {2, 2, 0, 0} selects
    // backwards. Mode 1 cuts to the clipboard, while mode 2 deletes and expects the clipboard to
    // stay empty, which held says with nullptr.
    struct Case {
        const char* name;
        int block[4];
        int mode;
        const char* after;  // nullptr: the table is gone
        const char* held;
    } const cases[] = {
        {"columns 1-2 of a row", {0, 1, 0, 2}, 1, "a1 / a2 b2 c2 / a3 b3 c3", "b1 c1"},
        {"a whole row", {1, 0, 1, 2}, 1, "a1 b1 c1 / a3 b3 c3", "a2 b2 c2"},
        {"a column, deleted", {0, 0, 2, 0}, 2, "b1 c1 / b2 c2 / b3 c3", nullptr},
        {"every cell", {2, 2, 0, 0}, 1, nullptr, "a1 b1 c1 / a2 b2 c2 / a3 b3 c3"},
        {"every cell, deleted", {0, 0, 2, 2}, 2, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a deletion could not be told from a cut, because the cells of an earlier
        // case would still be held.
        ClearInternalClipboard();
        const int paragraphs = CountParagraphs(document->mainFlow);
        const int steps = UndoSteps();
        Select(object->table, c.block[0], c.block[1], c.block[2], c.block[3]);
        // Deleting is the Delete Cells command.
        if (c.mode == 2)
            ExecuteCommand(document, view, 6104, 0);
        else
            ASSERT_EQ(CopyOrCutCellBlock(document, view, c.mode), 1);
        EXPECT_EQ(UndoSteps(), steps + 1);
        const InternalClipboard* held = TheInternalClipboard();
        if (c.held) {
            ASSERT_EQ(held->kind, kClipboardCells);
            EXPECT_EQ(Cells(static_cast<const Table*>(held->data)), c.held);
        } else {
            EXPECT_EQ(held->kind, kClipboardEmpty);
        }
        if (c.after) {
            ASSERT_NE(TableInText(), nullptr);
            EXPECT_EQ(Cells(TableInText()->table), c.after);
            // The paragraph's length follows the rows: 30 while three are left, 20 after a whole
            // row is cut.
            EXPECT_EQ(TableInText()->anchorParagraph->length, 10 * TableInText()->table->rowCount);
            EXPECT_EQ(view->currentTable, TableInText()->table);
        } else {
            EXPECT_EQ(TableInText(), nullptr);
            // The anchor paragraph goes with the table, hence exactly one paragraph fewer, and the
            // cursor must fall back to the main text.
            EXPECT_EQ(CountParagraphs(document->mainFlow), paragraphs - 1);
            EXPECT_EQ(view->currentFlow, document->mainFlow);
        }
        ASSERT_EQ(UndoRedoCommand(view, 1), 1);
        // The next case selects in this table, so the pointer is renewed after the undo.
        object = TableInText();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(Cells(object->table), before);
        EXPECT_EQ(CountParagraphs(document->mainFlow), paragraphs);
    }
}

// A nested table left with one cell gives that cell's text back to the cell
// that held it; the whole of a table on a page is copied as its object.
TEST_F(CellBlocks, ANestedTableDissolvesAndAWholePageTableIsItsObject) {
    TableObject* object = InlineTable("1", "2");
    ASSERT_NE(object, nullptr);
    EnterCell(view, object->table, 0, 1, kCellRight);
    WhileDialogRuns([&](HWND dialog) { TableSize(dialog, "1", "2"); }, [&] { InsertTableAtCursor(view, nullptr); });
    Drain();
    auto* nested = static_cast<Table*>(view->currentTable);
    ASSERT_EQ(nested->ownerKind, kTableOwnedByCell);
    // The new table took over the text of the cell it was inserted in: "b1" stands in its first
    // cell and the second is empty.
    EXPECT_EQ(Cells(nested), "b1 ");
    // Deleting the empty second cell leaves the nested table with one cell, which is what makes it
    // dissolve.
    Select(nested, 0, 1, 0, 1);
    ASSERT_EQ(CopyOrCutCellBlock(document, view, 2), 1);
    const TableCell& cell = object->table->rows[0].firstCell[1];
    ASSERT_EQ(cell.flags & kCellKindMask, kCellText);
    EXPECT_EQ(TextOf(cell), "b1");
    // The nested table is gone, so both the text's owner and the view's current table must now be
    // the outer one.
    EXPECT_EQ(cell.flow->owner, object->table);
    EXPECT_EQ(view->currentTable, object->table);
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    EXPECT_EQ(TableInText()->table->rows[0].firstCell[1].flags & kCellKindMask, kCellNestedTable);

    const PageRecord& page = document->mainFlow->pageRecords[0];
    TableObject* drawn = PageTable(page.rect[0] + 1200, page.rect[1] + 3000, 3000, "2", "2");
    ASSERT_NE(drawn, nullptr);
    Select(drawn->table, 0, 0, 1, 1);
    ASSERT_EQ(CopyOrCutCellBlock(document, view, 0), 1);
    // A table in the text is held as kClipboardCells even when every cell is taken; a drawn one
    // becomes an object.
    EXPECT_EQ(TheInternalClipboard()->kind, kClipboardObject);
}

// A paste that fits neither way, a cancelled one and one past 2700 cells
// change nothing and leave no undo step; a block pasted in a nested table
// goes into that table.
TEST_F(CellBlocks, APasteThatDoesNotHappenLeavesNoUndoStep) {
    TableObject* object = InlineTable("1", "2");
    ASSERT_NE(object, nullptr);
    // This block of one row, "a1 b1", stays on the clipboard for all the pastes below.
    Select(object->table, 0, 0, 0, 1);
    ASSERT_EQ(CopyOrCutCellBlock(document, view, 0), 1);
    EnterCell(view, object->table, 0, 0, kCellRight);

    const int steps = UndoSteps();
    EXPECT_EQ(WithPasteDialog(0, u"\x1b", [&] { return PasteCellBlock(document, view); }), 0);
    EXPECT_EQ(Cells(object->table), "a1 b1");
    EXPECT_EQ(UndoSteps(), steps);

    const PageRecord& page = document->mainFlow->pageRecords[0];
    // Drawn 3000 wide from 3100 left of rect[2], the table leaves only 100 beside it, and it
    // starts just 400 above rect[3]. Neither two more columns nor another row fit.
    TableObject* drawn = PageTable(page.rect[2] - 3100, page.rect[3] - 400, 3000, "1", "2");
    ASSERT_NE(drawn, nullptr);
    EnterCell(view, drawn->table, 0, 0, kCellRight);
    const int drawnSteps = UndoSteps(), shown = LastMessageBox()->count;
    // Sent ahead of the paste, because PasteCellBlock does not return until its message box is
    // closed.
    QwkTestKey(VK_RETURN, 0);  // the message
    EXPECT_EQ(PasteCellBlock(document, view), 0);
    Drain();
    EXPECT_EQ(LastMessageBox()->count, shown + 1);
    EXPECT_EQ(LastMessageBox()->text, Message(kTextCellsDoNotFit));
    EXPECT_EQ(drawn->table->cellCount, 2);
    EXPECT_EQ(UndoSteps(), drawnSteps);

    // 27 rows of 100 cells are exactly 2700, so the block's two cells would make 2702.
    TableObject* large = InlineTable("27", "100", false);
    ASSERT_NE(large, nullptr);
    ASSERT_EQ(large->table->cellCount, 2700);
    EnterCell(view, large->table, 0, 0, kCellRight);
    const int largeSteps = UndoSteps();
    // The paste dialog still opens and takes OK; the refusal follows as a message box, which the
    // '\n' closes.
    EXPECT_EQ(WithPasteDialog(kPasteRowsAfter, u"\r\n", [&] { return PasteCellBlock(document, view); }), 0);
    EXPECT_EQ(LastMessageBox()->text, Message(kTextTableTooLarge));
    EXPECT_EQ(large->table->cellCount, 2700);
    EXPECT_EQ(UndoSteps(), largeSteps);

    EnterCell(view, object->table, 0, 1, kCellRight);
    WhileDialogRuns([&](HWND dialog) { TableSize(dialog, "2", "2"); }, [&] { InsertTableAtCursor(view, nullptr); });
    Drain();
    auto* nested = static_cast<Table*>(view->currentTable);
    ASSERT_EQ(nested->ownerKind, kTableOwnedByCell);
    EnterCell(view, nested, 1, 0, kCellRight);
    ASSERT_EQ(Paste(kPasteRowsAfter), 1);
    // Row one is "b1" and an empty cell, row two is two empty cells, and the pasted row comes
    // third, after the cursor's row 1.
    EXPECT_EQ(Cells(nested), "b1  /   / a1 b1");
    EXPECT_EQ(Cells(object->table).substr(0, 2), "a1");
    EXPECT_EQ(object->table->rowCount, 1);
}

// The array work counts the rows and cells it would make without wrap and
// refuses beyond the limits, the table as it was.
TEST_F(CellBlocks, InsertingABlockKeepsWithinTheLimits) {
    TableObject* object = InlineTable("2", "2", false);
    ASSERT_NE(object, nullptr);
    // The block has 999 rows and 999 cells in all.
    Table* block = CreateTable(document, 999, 999);
    ASSERT_NE(block, nullptr);
    Table* table = object->table;
    // Both calls would make 1001 rows: 2 + 999 when whole rows are added, and again when the block
    // starts at row 2, just below the last row.
    EXPECT_EQ(InsertCellBlock(document, document, block, table, 0, 0, kPasteRowsBefore), 0);
    EXPECT_EQ(InsertCellBlock(document, document, block, table, 2, 0, kPasteColumnsBefore), 0);
    EXPECT_EQ(table->rowCount, 2);
    EXPECT_EQ(table->cellCount, 4);
    // Starting at row 1, the block's first row joins an existing row and 998 are new: 2 + 998 =
    // 1000 rows and 4 + 999 = 1003 cells.
    ASSERT_EQ(InsertCellBlock(document, document, block, table, 1, 0, kPasteColumnsAfter), 1);
    EXPECT_EQ(table->rowCount, 1000);
    EXPECT_EQ(table->cellCount, 1003);
    // The cells lie in one array in row order, so the end of the last row must be the end of the
    // array.
    EXPECT_EQ(table->rows[999].firstCell + table->rows[999].cellCount, table->cells + 1003);
    // InsertCellBlock does not take the block over; the caller still frees it.
    FreeTable(block);
}
