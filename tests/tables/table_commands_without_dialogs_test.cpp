// The table commands while no table dialogs are registered (the commands'
// layer on its own, or before start-up): nobody is asked, each command ends
// as if its dialog were cancelled, and the table and the document stay as
// they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/undo/undo_history.h"
#include "tables/dialogs/tables_dialogs_hooks.h"
#include "tables/interface/cell_formats.h"
#include "tables/interface/row_column_insertion.h"
#include "tables/interface/table_cursor.h"
#include "tables/interface/table_dialog_hooks.h"
#include "tables/interface/table_insertion.h"
#include "tables/interface/table_row_sort.h"
#include "tables/interface/table_to_text.h"
#include "tables/model/table.h"
#include "tests/support/program_resources.h"
#include "tests/tables/page_table_fixture.h"

namespace {

using TableCommandsWithoutDialogs = PageTableTest;

// The rows, their cells' widths and flags, the objects and the last undo step.
std::string Snapshot(const Document* document, const Table* table) {
    std::string shot = std::to_string(document->objectCount) + " objects;";
    for (int r = 0; r < table->rowCount; ++r) {
        shot += " row";
        for (int c = 0; c < table->rows[r].cellCount; ++c) {
            const TableCell& cell = table->rows[r].firstCell[c];
            shot += " " + std::to_string(cell.width) + "/" + std::to_string(cell.flags);
        }
    }
    return shot + "; last step " + std::to_string(reinterpret_cast<uintptr_t>(LastUndoEntry(document)));
}

}  // namespace

TEST_F(TableCommandsWithoutDialogs, EachEndsAsCancelledAndTheTableStaysAsItWas) {
    TableObject* object = PageTable("2", "2");
    ASSERT_NE(object, nullptr);
    Table* table = object->table;
    ASSERT_EQ(EnterCell(view, table, 0, 0, kCellRight), 1);
    SetTableDialogHooks({});
    struct Restore {
        ~Restore() { RegisterTablesDialogsHooks(); }
    } restore;
    struct Case {
        const char* what;
        std::function<int()> run;
    } const cases[] = {
        {"insert rows", [&] { return InsertRowsCommand(view, 0); }},
        {"insert columns", [&] { return InsertColumnsCommand(view, 0); }},
        {"cell format", [&] { return CellFormatCommand(view, 0); }},
        {"row format", [&] { return RowFormatCommand(view, 0); }},
        {"sort", [&] { return SortTableRows(view, object); }},
        {"table to text", [&] { return ConvertTableToText(view, object); }},
        {"a table nested in the cell", [&] { return InsertTableAtCursor(view, nullptr); }},
    };
    for (const Case& c : cases) {
        const std::string before = Snapshot(document, table);
        EXPECT_EQ(c.run(), 0) << c.what;
        Drain();
        EXPECT_EQ(Snapshot(document, table), before) << c.what;
        EXPECT_EQ(object->table, table) << c.what;
    }
}

// The dialog of a nested table is asked before its undo step is saved: a
// cancelled one leaves the steps to redo as they were.
TEST_F(TableCommandsWithoutDialogs, ACancelledNestedTableKeepsTheStepsToRedo) {
    TableObject* object = PageTable("2", "2");
    ASSERT_NE(object, nullptr);
    Table* table = object->table;
    ASSERT_NE(NestTableByDialog(view, table, 0, 0, "2", "2"), nullptr);
    Drain();
    ASSERT_EQ(PerformDocumentStep(document, view, 1), 1);
    Drain();
    const UndoEntry* redo = FirstRedoEntry(document);
    ASSERT_NE(redo, nullptr);
    // The undo put the saved table object back in place of the changed one.
    object = NewestTableObject(document);
    ASSERT_NE(object, nullptr);
    table = object->table;
    ASSERT_EQ(table->rows[0].firstCell[0].flags & kCellKindMask, kCellText);
    ASSERT_EQ(EnterCell(view, table, 0, 0, kCellRight), 1);
    SetTableDialogHooks({});
    struct Restore {
        ~Restore() { RegisterTablesDialogsHooks(); }
    } restore;
    EXPECT_EQ(InsertTableAtCursor(view, nullptr), 0);
    EXPECT_EQ(FirstRedoEntry(document), redo);
    EXPECT_EQ(object->table->rows[0].firstCell[0].flags & kCellKindMask, kCellText);
}
