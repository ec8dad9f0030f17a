// Tables drawn with the table tool: the size asked in the insert-table
// dialog, equal columns on the dragged width, rows stacked from the band's
// top, lines outside and between the cells, the cursor in the first cell,
// one undo step; and the cells' text keeping inside the margins that their
// lines widen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "base/resources/resource_file.h"
#include "dialogs/dialog_items.h"
#include "dialogs/message_boxes.h"
#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/frame_insertion.h"
#include "editing/objects/text_frames.h"
#include "editing/undo/undo_commands.h"
#include "objects/editing/object_text_cursor.h"
#include "objects/interface/border_commands.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "platform/windows/status_text.h"
#include "resources/resource_ids.h"
#include "tables/interface/cell_block_selection.h"
#include "tables/interface/cell_borders.h"
#include "tables/interface/table_cursor.h"
#include "tables/interface/table_insertion.h"
#include "tables/layout/cell_flows.h"
#include "tables/model/table.h"
#include "tests/support/dialog_frame_fixture.h"
#include "tests/support/dialog_host.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"
#include "tests/tables/table_dialog_fields.h"
#include "views/commands/command_table.h"
#include "views/cursor/selection.h"
#include "views/input/view_tools.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

constexpr int16_t kOuterLine = kBorderDefaultWidth, kInnerLine = 8, kCellMargin = 60, kObjectMargin = 120;

class TableInsertion : public DialogFrameTest {
protected:
    void SetUp() override {
        DocumentFrameTest::SetUp();
        const PageRecord& page = document->mainFlow->pageRecords[0];
        left = page.rect[0] + 1200;
        top = page.rect[1] + 1200;
        pageRight = page.rect[2];
    }

    // The table tool's band from (x, top) `width` wide, released; the dialog
    // gets the rows and columns (empty: as proposed) and then the keys.
    // Runs run(), which opens the insert-table dialog; the dialog gets the
    // rows and columns (empty: as proposed) and then the keys.
    int WithDialog(const char* rows, const char* columns, const std::u16string& keys, const std::function<int()>& run) {
        int result = -1;
        WhileDialogRuns(
            [&](HWND dialog) {
                if (rows[0]) SendItemMessage(dialog, kRowsField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(rows));
                if (columns[0])
                    SendItemMessage(dialog, kColumnsField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(columns));
                for (char16_t key : keys) QwkTestKey(key == u'\r' ? VK_RETURN : VK_ESCAPE, 0);
            },
            [&] { result = run(); });
        Drain();
        return result;
    }
    // The table tool's band from (x, top) `width` wide, released.
    int Draw(int32_t x, int32_t width, const char* rows, const char* columns, const std::u16string& keys = u"\r") {
        DraggedFrame* band = TheDraggedFrame();
        band->page = 0;
        band->rect[0] = static_cast<int16_t>(x);
        band->rect[1] = static_cast<int16_t>(top);
        band->rect[2] = static_cast<int16_t>(x + width);
        band->rect[3] = static_cast<int16_t>(top + 1000);
        SetViewTool(view, kToolTable, 0);
        return WithDialog(rows, columns, keys, [&] { return InsertTableObjectAtPoint(document, view); });
    }
    // Command 6021 at the cursor.
    int InsertAtCursor(const char* rows, const char* columns, const std::u16string& keys = u"\r") {
        return WithDialog(rows, columns, keys, [&] { return InsertTableAtCursor(view, nullptr); });
    }
    std::string Text(int paragraph) {
        const Paragraph* p = NthParagraph(document->mainFlow, paragraph);
        return std::string(p->text, p->length);
    }
    TableObject* TableOf(int paragraph) {
        const Paragraph* p = NthParagraph(document->mainFlow, paragraph);
        if (!(p->flags & kParaTable)) return nullptr;
        return static_cast<TableObject*>(ReadObjectAnchor(document, p->text, p->length));
    }
    TableObject* Newest() {
        DocObject* object = document->objectCount ? document->objectList[document->objectCount - 1] : nullptr;
        return object && object->kind == kObjectTable ? static_cast<TableObject*>(object) : nullptr;
    }
    bool OnFirstPage(const DocObject* object) {
        for (const DocObject* o = document->pages[0].objects; o; o = o->next)
            if (o == object) return true;
        return false;
    }
    const CellBorders& BordersOf(const TableCell& cell) { return document->cellBorders.records[cell.borders]; }

    int32_t left = 0, top = 0, pageRight = 0;
};

TEST_F(TableInsertion, TheToolMakesEqualColumnsOnTheBandAndEntersTheFirstCell) {
    struct Case {
        const char* name;
        int32_t x, width;
        const char *rows, *columns;
        int32_t rowCount, columnCount, tableWidth;
    } const cases[] = {
        {"as proposed", 0, 9001, "", "", 3, 3, 9001},  // integer division: 3000 each
        {"chosen", 0, 6000, "2", "4", 2, 4, 6000},
        {"a click", 0, 5, "1", "3", 1, 3, 1890},
        {"a click near the edge", -1, 0, "1", "2", 1, 2, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t x = c.x < 0 ? pageRight - 900 : left;
        const int before = document->objectCount;
        ASSERT_EQ(Draw(x, c.width, c.rows, c.columns), 1);
        ASSERT_EQ(document->objectCount, before + 1);
        TableObject* object = Newest();
        ASSERT_NE(object, nullptr);
        EXPECT_FALSE(object->flags & kObjectInline);
        EXPECT_EQ(object->page, 0);
        EXPECT_TRUE(OnFirstPage(object));
        EXPECT_EQ(object->x, x - kObjectMargin);
        EXPECT_EQ(object->y, top - kObjectMargin);
        const Table* table = object->table;
        ASSERT_EQ(table->rowCount, c.rowCount);
        ASSERT_EQ(table->cellCount, c.rowCount * c.columnCount);
        const int16_t cellWidth = static_cast<int16_t>(c.tableWidth / c.columnCount);
        int32_t rowTop = top, height = 0;
        for (int r = 0; r < table->rowCount; ++r) {
            const TableRow& row = table->rows[r];
            ASSERT_EQ(row.cellCount, c.columnCount);
            EXPECT_EQ(row.position[0], rowTop) << "row " << r;
            EXPECT_EQ(row.xOffset, x);
            EXPECT_EQ(row.minHeight, kNewTableRowHeight);
            EXPECT_GE(row.height, kNewTableRowHeight);
            for (int col = 0; col < row.cellCount; ++col) {
                EXPECT_EQ(row.firstCell[col].width, cellWidth);
                EXPECT_EQ(row.firstCell[col].x, x + col * cellWidth);
            }
            rowTop += row.height;
            height += row.height;
        }
        EXPECT_EQ(object->height, kObjectMargin + height + kObjectMargin);
        // The cursor waits in the first cell, whose text keeps inside the cell's margins.
        const TableCell& first = table->rows[0].firstCell[0];
        ASSERT_EQ(first.flags & kCellKindMask, kCellText);
        EXPECT_EQ(view->currentFlow, first.flow);
        EXPECT_EQ(view->currentTable, table);
        EXPECT_EQ(view->tool, kToolText);
        EXPECT_TRUE(object->selected & 1);
        EXPECT_TRUE(std::equal(first.margins, first.margins + 4, first.flow->pageRecords[0].insets));
    }
}

TEST_F(TableInsertion, ANewTableHasSingleLinesOutsideAndThinOnesBetweenItsCells) {
    ASSERT_EQ(Draw(left, 6000, "2", "2"), 1);
    const Table* table = Newest()->table;
    const TableCell &topLeft = table->rows[0].firstCell[0], &bottomRight = table->rows[1].firstCell[1];
    struct Side {
        const TableCell& cell;
        int side;  // top, bottom, left, right
        uint8_t kind;
        int16_t width;
    } const sides[] = {
        {topLeft, 0, kBorderSingle, kOuterLine},     {topLeft, 2, kBorderSingle, kOuterLine},
        {topLeft, 1, kBorderSingle, kInnerLine},     {topLeft, 3, kBorderSingle, kInnerLine},
        {bottomRight, 0, kBorderNone, kOuterLine},   {bottomRight, 2, kBorderNone, kOuterLine},
        {bottomRight, 1, kBorderSingle, kOuterLine}, {bottomRight, 3, kBorderSingle, kOuterLine},
    };
    for (const Side& s : sides) {
        SCOPED_TRACE(s.side);
        EXPECT_EQ(BordersOf(s.cell).sides[s.side].kind, s.kind);
        if (s.kind != kBorderNone) {
            EXPECT_EQ(BordersOf(s.cell).sides[s.side].width, s.width);
        }
    }
    // The margins hold the lines: left, top, right, bottom.
    const int16_t topLeftMargins[4] = {kCellMargin + kOuterLine, kCellMargin + kOuterLine, kCellMargin + kInnerLine,
                                       kCellMargin + kInnerLine};
    EXPECT_TRUE(std::equal(topLeftMargins, topLeftMargins + 4, topLeft.margins));
    const int16_t bottomRightMargins[4] = {kCellMargin, kCellMargin, kCellMargin + kOuterLine,
                                           kCellMargin + kOuterLine};
    EXPECT_TRUE(std::equal(bottomRightMargins, bottomRightMargins + 4, bottomRight.margins));
}

TEST_F(TableInsertion, DrawingATableIsOneUndoStep) {
    ASSERT_EQ(Draw(left, 6000, "", ""), 1);
    TableObject* object = Newest();
    ASSERT_TRUE(OnFirstPage(object));
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    EXPECT_FALSE(OnFirstPage(object));
    ASSERT_EQ(UndoRedoCommand(view, 0), 1);
    EXPECT_TRUE(OnFirstPage(object));
}

// Borders set as the default for new objects become a new table's outer
// lines; the lines between its cells stay thin single ones.
TEST_F(TableInsertion, ANewTableTakesDefaultObjectLinesOutside) {
    Border* defaults = DefaultObjectBorders();
    Border saved[4];
    std::copy(defaults, defaults + 4, saved);
    defaults[0].kind = kBorderDouble;  // the top only
    const int made = Draw(left, 6000, "2", "2");
    std::copy(saved, saved + 4, defaults);
    ASSERT_EQ(made, 1);
    const Table* table = Newest()->table;
    const CellBorders& topLeft = BordersOf(table->rows[0].firstCell[0]);
    EXPECT_EQ(topLeft.sides[0].kind, kBorderDouble);
    EXPECT_EQ(topLeft.sides[2].kind, kBorderNone) << "a default side without a line";
    EXPECT_EQ(topLeft.sides[3].kind, kBorderSingle);
    EXPECT_EQ(topLeft.sides[3].width, kInnerLine);
}

TEST_F(TableInsertion, ACancelledDialogOrTooManyCellsMakeNothing) {
    char tooLarge[256];
    LoadResString(nullptr, kTextTableTooLarge, tooLarge, sizeof tooLarge);
    struct Case {
        const char *rows, *columns;
        std::u16string keys;
        bool made, refused;
    } const cases[] = {
        {"", "", u"\x1b", false, false},
        {"30", "91", u"\r\r\x1b", false, true},  // 2730 cells: refused, the dialog stays open
        {"25", "60", u"\r", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rows) + "x" + c.columns);
        const int before = document->objectCount, shown = LastMessageBox()->count;
        EXPECT_EQ(Draw(left, 9000, c.rows, c.columns, c.keys), c.made ? 1 : 0);
        EXPECT_EQ(document->objectCount, before + (c.made ? 1 : 0));
        EXPECT_EQ(LastMessageBox()->count, shown + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_STREQ(LastMessageBox()->text, tooLarge);
        }
    }
}

// Lines that widen a cell's margins move its text in with them; the table
// on its page restacks its rows and grows with a row that grew, whether
// lines or typed text made it grow.
TEST_F(TableInsertion, ATableOnAPageGrowsWithItsRows) {
    ASSERT_EQ(Draw(left, 6000, "2", "2"), 1);
    TableObject* object = Newest();
    Table* table = object->table;
    const TableCell& first = table->rows[0].firstCell[0];
    const auto expectStacked = [&](const char* step) {
        SCOPED_TRACE(step);
        int32_t rows = 0;
        for (int r = 0; r < table->rowCount; ++r) {
            EXPECT_EQ(table->rows[r].position[0], top + rows) << r;
            rows += table->rows[r].height;
        }
        EXPECT_EQ(object->height, kObjectMargin + rows + kObjectMargin);
        EXPECT_EQ(object->y + kObjectMargin, top);
        EXPECT_TRUE(std::equal(first.margins, first.margins + 4, first.flow->pageRecords[0].insets));
    };
    int32_t rowHeight = table->rows[0].height;
    Border thick[4];
    InitBorders(thick, 4);
    for (Border& side : thick) {
        side.kind = kBorderSingle;
        side.width = 240;
    }
    ApplyTableObjectBorders(document, object, thick);
    Drain();
    EXPECT_EQ(first.margins[1], kCellMargin + 240);
    EXPECT_GT(table->rows[0].height, rowHeight);
    expectStacked("lines");
    rowHeight = table->rows[0].height;
    for (int line = 0; line < 3; ++line) QwkTestKey(VK_RETURN, 0);
    Drain();
    EXPECT_GT(table->rows[0].height, rowHeight);
    expectStacked("typed lines");
}

// Command 6021 in the text puts a table as wide as the cursor's line between
// the halves of its paragraph, the cursor in its first cell; one undo step
// takes it out again.
TEST_F(TableInsertion, ATableInTheTextSplitsTheParagraphAtTheCursor) {
    for (int i = 0; i < 2; ++i) QwkTestKey(VK_RIGHT, 0);
    Drain();
    EXPECT_EQ(IsCommandIdEnabled(view, 6021), 1);
    const std::string whole = Text(0);
    const LineRecord& line = document->mainFlow->firstParagraph->lines[0];
    const int32_t width = line.segmentRight - line.segmentLeft;
    const int listed = document->objectCount;
    ASSERT_EQ(InsertAtCursor("2", "3"), 1);
    EXPECT_EQ(Text(0), "0.");
    EXPECT_EQ(Text(2), whole.substr(2));
    TableObject* object = TableOf(1);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->flags & kObjectInline);
    EXPECT_EQ(document->objectCount, listed + 1);
    const Table* table = object->table;
    ASSERT_EQ(table->rowCount, 2);
    for (int r = 0; r < 2; ++r) {
        ASSERT_EQ(table->rows[r].cellCount, 3);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(table->rows[r].firstCell[c].width, width / 3);
    }
    EXPECT_EQ(view->currentFlow, table->rows[0].firstCell[0].flow);
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    EXPECT_EQ(Text(0), whole);
    EXPECT_EQ(TableOf(1), nullptr);
    EXPECT_EQ(document->objectCount, listed);
    ASSERT_EQ(UndoRedoCommand(view, 0), 1);
    EXPECT_EQ(Text(0), "0.");
    EXPECT_NE(TableOf(1), nullptr);
}

// A table inserted at the start of a paragraph leaves no empty paragraph
// before it: the empty first half gives way to the table. One undo step
// brings back the paragraph as it was.
TEST_F(TableInsertion, ATableAtTheStartOfAParagraphLeavesNoEmptyOneBeforeIt) {
    const std::string first = Text(0);
    ASSERT_EQ(InsertAtCursor("2", "2"), 1);
    ASSERT_NE(TableOf(0), nullptr);
    EXPECT_EQ(TableOf(0)->anchorParagraph, NthParagraph(document->mainFlow, 0));
    EXPECT_EQ(Text(1), first);
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    EXPECT_EQ(TableOf(0), nullptr);
    EXPECT_EQ(Text(0), first);
    ASSERT_EQ(UndoRedoCommand(view, 0), 1);
    ASSERT_NE(TableOf(0), nullptr);
    EXPECT_EQ(Text(1), first);
}

// Command 6021 in a cell makes the cell a nested table that keeps the
// cell's text in its first cell; a nested table of one cell is refused.
TEST_F(TableInsertion, ATableInACellNestsThereAndKeepsTheCellsText) {
    ASSERT_EQ(InsertAtCursor("1", "2"), 1);
    QwkTestText(u"abc");
    Drain();
    TableObject* object = TableOf(0);
    ASSERT_NE(object, nullptr);
    Table* table = object->table;
    TableCell& cell = table->rows[0].firstCell[0];
    TextFlow* text = cell.flow;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(InsertAtCursor("1", "1"), 0);
    EXPECT_EQ(cell.flags & kCellKindMask, kCellText);

    ASSERT_EQ(InsertAtCursor("", ""), 1);  // two rows of one cell, as proposed
    ASSERT_EQ(cell.flags & kCellKindMask, kCellNestedTable);
    const Table* nested = cell.nested;
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->ownerKind, kTableOwnedByCell);
    EXPECT_EQ(nested->owner, table);
    ASSERT_EQ(nested->rowCount, 2);
    const TableCell& first = nested->rows[0].firstCell[0];
    EXPECT_EQ(first.flow, text);
    EXPECT_EQ(text->owner, nested);
    EXPECT_EQ(NthParagraph(text, 0)->length, 3);
    EXPECT_EQ(std::string(NthParagraph(text, 0)->text, 3), "abc");
    // The nested table fills the cell inside its lines, which its margins hold.
    int16_t lines[4];
    CellBorderWidths(document, &cell, lines);
    EXPECT_TRUE(std::equal(lines, lines + 4, cell.margins));
    EXPECT_EQ(nested->width, cell.width - lines[0] - lines[2]);
    EXPECT_EQ(first.width, cell.width - lines[0] - lines[2]);
    EXPECT_EQ(cell.height, nested->rows[0].height + nested->rows[1].height + lines[1] + lines[3]);
    EXPECT_GE(table->rows[0].height, cell.height);
    EXPECT_EQ(view->currentFlow, text);
    EXPECT_EQ(view->currentTable, nested);
    // One undo step brings the cell of text back.
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    const TableCell& restored = TableOf(0)->table->rows[0].firstCell[0];
    EXPECT_EQ(restored.flags & kCellKindMask, kCellText);
}

TEST_F(TableInsertion, ATableIsRefusedInATextFrame) {
    const int16_t rectangle[4] = {static_cast<int16_t>(left), static_cast<int16_t>(top),
                                  static_cast<int16_t>(left + 2400), static_cast<int16_t>(top + 1200)};
    TextFrameObject* frame = CreateFrameObject(document, view, rectangle, nullptr, 0, 0, false, 0);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(EnterObjectText(view, frame, kEnterAtStart), 1);
    char text[256];
    LoadResString(nullptr, kTextTableOnlyInTextOrCell, text, sizeof text);
    const int shown = LastMessageBox()->count, listed = document->objectCount;
    QwkTestKey(VK_RETURN, 0);  // the message
    EXPECT_EQ(InsertTableAtCursor(view, nullptr), 0);
    EXPECT_EQ(LastMessageBox()->count, shown + 1);
    EXPECT_STREQ(LastMessageBox()->text, text);
    EXPECT_EQ(document->objectCount, listed);
}

// Keys in a table in the text: Tab goes to the next cell and Shift+Tab to the
// previous one, across row ends, selecting the whole text of the cell they
// reach; Ctrl+Tab types a tab; Shift+Tab in the first cell stays there.
TEST_F(TableInsertion, TabAndShiftTabMoveBetweenCellsAndCtrlTabTypesATab) {
    ASSERT_EQ(InsertAtCursor("2", "2"), 1);
    const Table* table = TableOf(0)->table;
    struct Step {
        BYTE key;
        UINT modifiers;
        const char16_t* typed;
        int row, column;
    };
    const Step steps[] = {
        {0, 0, u"a", 0, 0},
        {VK_TAB, 0, u"b", 0, 1},
        {VK_TAB, 0, u"c", 1, 0},
        {VK_TAB, QWK_MOD_SHIFT, u"", 0, 1},
        {VK_TAB, QWK_MOD_SHIFT, u"A", 0, 0},
        {VK_TAB, QWK_MOD_SHIFT, u"", 0, 0},
        {VK_END, 0, u"", 0, 0},
        {VK_TAB, QWK_MOD_CTRL, u"z", 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "key " << int(step.key) << " with " << step.modifiers);
        if (step.key) QwkTestKey(step.key, step.modifiers);
        QwkTestText(step.typed);
        Drain();
        EXPECT_EQ(view->cellRow, step.row);
        EXPECT_EQ(view->cellColumn, step.column);
        EXPECT_EQ(view->currentFlow, table->rows[step.row].firstCell[step.column].flow);
    }
    const struct {
        int row, column;
        const char* text;
    } cells[] = {{0, 0, "A\tz"}, {0, 1, "b"}, {1, 0, "c"}};
    for (const auto& cell : cells) {
        const Paragraph* text = table->rows[cell.row].firstCell[cell.column].flow->firstParagraph;
        EXPECT_EQ(std::string(text->text, text->length), cell.text) << cell.row << "," << cell.column;
    }
}

// Shift with an arrow at the edge of a cell's text starts a block of the cell;
// Shift and the arrows move its end (left and right within its row), and an
// arrow without Shift drops it, the caret at the start of the cursor cell.
TEST_F(TableInsertion, ShiftAndTheArrowsSelectABlockOfCells) {
    ASSERT_EQ(InsertAtCursor("3", "3"), 1);
    const Table* table = TableOf(0)->table;
    QwkTestKey(VK_DOWN, 0);  // into cell (1, 0)
    QwkTestText(u"x");
    Drain();
    ASSERT_EQ(view->cellRow, 1);
    struct Step {
        BYTE key;
        UINT modifiers;
        int kind;
        int row, column, endRow, endColumn;
    };
    const Step steps[] = {
        {VK_LEFT, QWK_MOD_SHIFT, kSelectionText, 1, 0, 1, 0},  // within the text first
        {VK_HOME, 0, kSelectionCaret, 1, 0, 1, 0},
        {VK_LEFT, QWK_MOD_SHIFT, kSelectionCells, 1, 0, 1, 0},  // at its edge: a block of the cursor cell
        {VK_LEFT, QWK_MOD_SHIFT, kSelectionCells, 1, 0, 1, 0},  // no cell to the left
        {VK_RIGHT, QWK_MOD_SHIFT, kSelectionCells, 1, 0, 1, 1},
        {VK_UP, QWK_MOD_SHIFT, kSelectionCells, 1, 0, 0, 1},
        {VK_RIGHT, QWK_MOD_SHIFT, kSelectionCells, 1, 0, 0, 2},
        {VK_RIGHT, QWK_MOD_SHIFT, kSelectionCells, 1, 0, 0, 2},  // the row's end: no wrap
        {VK_DOWN, QWK_MOD_SHIFT, kSelectionCells, 1, 0, 1, 2},
        {VK_DOWN, QWK_MOD_SHIFT, kSelectionCells, 1, 0, 2, 2},
        {VK_DOWN, QWK_MOD_SHIFT, kSelectionCells, 1, 0, 2, 2},  // the last row
        {VK_UP, 0, kSelectionCaret, 1, 0, 1, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "key " << int(step.key) << " with " << step.modifiers);
        QwkTestKey(step.key, step.modifiers);
        Drain();
        EXPECT_EQ(view->selectionKind, step.kind);
        EXPECT_EQ(view->currentTable, table);
        EXPECT_EQ(view->cellRow, step.row);
        EXPECT_EQ(view->cellColumn, step.column);
        EXPECT_EQ(view->cellEndRow, step.endRow);
        EXPECT_EQ(view->cellEndColumn, step.endColumn);
        if (step.kind == kSelectionCells) {
            char from[kCellNameSize], to[kCellNameSize];
            CellName(step.row, step.column, from, sizeof from);
            CellName(step.endRow, step.endColumn, to, sizeof to);
            EXPECT_EQ(std::string(CurrentStatusText(kStatusTableField)), std::string(from) + "-" + to);
        }
    }
    // The caret went back to the start of the cursor cell's text.
    EXPECT_EQ(view->currentFlow, table->rows[1].firstCell[0].flow);
    EXPECT_EQ(view->cursor.position.offset, 0);
}

// A block growing past the bottom of the window brings its end into sight.
TEST_F(TableInsertion, ABlockEndBeyondTheWindowIsScrolledIntoSight) {
    ASSERT_EQ(InsertAtCursor("60", "2"), 1);
    const Table* table = TableOf(0)->table;
    ASSERT_EQ(view->currentTable, table);
    const int32_t top = view->scrollY;
    QwkTestKey(VK_LEFT, QWK_MOD_SHIFT);  // a block of the first cell
    for (int row = 0; row < 50; ++row) QwkTestKey(VK_DOWN, QWK_MOD_SHIFT);
    Drain();
    ASSERT_EQ(view->selectionKind, kSelectionCells);
    ASSERT_EQ(view->cellEndRow, 50);
    EXPECT_GT(view->scrollY, top + table->rows[40].position[0] - table->rows[0].position[0]);
    QwkTestKey(VK_UP, 0);
    Drain();
}

// The table commands select the cursor cell's rows, its columns or the whole
// table as a block, with its range in the status field.
TEST_F(TableInsertion, RowsColumnsAndTheWholeTableAreSelectedAsBlocks) {
    ASSERT_EQ(InsertAtCursor("3", "4"), 1);
    const Table* table = TableOf(0)->table;
    QwkTestKey(VK_DOWN, 0);
    QwkTestKey(VK_TAB, 0);
    Drain();
    ASSERT_EQ(view->cellRow, 1);
    ASSERT_EQ(view->cellColumn, 1);
    struct Step {
        int (*command)(DocumentView*, int);
        int row, column, endRow, endColumn;
        const char* range;
    };
    const Step steps[] = {
        {SelectRowsCommand, 1, 0, 1, 3, "A2-D2"},
        {SelectColumnsCommand, 0, 0, 2, 3, "A1-D3"},
        {SelectTableCommand, 0, 0, 2, 3, "A1-D3"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.range);
        EXPECT_EQ(step.command(view, 0), 1);
        Drain();
        EXPECT_EQ(view->selectionKind, kSelectionCells);
        EXPECT_EQ(view->currentTable, table);
        EXPECT_EQ(view->cellRow, step.row);
        EXPECT_EQ(view->cellColumn, step.column);
        EXPECT_EQ(view->cellEndRow, step.endRow);
        EXPECT_EQ(view->cellEndColumn, step.endColumn);
        EXPECT_STREQ(CurrentStatusText(kStatusTableField), step.range);
    }
    // Columns keep the block's columns: from a block of one cell, that column.
    QwkTestKey(VK_UP, 0);
    Drain();
    ASSERT_EQ(view->selectionKind, kSelectionCaret);
    QwkTestKey(VK_TAB, 0);
    Drain();
    ASSERT_EQ(view->cellColumn, 1);
    EXPECT_EQ(SelectColumnsCommand(view, 0), 1);
    EXPECT_EQ(view->cellColumn, 1);
    EXPECT_EQ(view->cellEndColumn, 1);
    EXPECT_EQ(view->cellRow, 0);
    EXPECT_EQ(view->cellEndRow, 2);
    QwkTestKey(VK_UP, 0);
    Drain();
}

// Tab in the last cell appends a row like the last one, with an anchor of
// its own in the table paragraph, and enters it; one undo step takes it
// away. A form takes no new rows.
TEST_F(TableInsertion, TabInTheLastCellAppendsARowOutsideForms) {
    ASSERT_EQ(InsertAtCursor("2", "3"), 1);
    TableObject* object = TableOf(0);
    for (int i = 0; i < 5; ++i) QwkTestKey(VK_TAB, 0);
    Drain();
    ASSERT_EQ(object->table->rowCount, 2);
    EXPECT_EQ(view->cellRow, 1);
    EXPECT_EQ(view->cellColumn, 2);
    document->options |= kDocFormMode;
    QwkTestKey(VK_TAB, 0);
    Drain();
    document->options &= static_cast<uint16_t>(~kDocFormMode);
    EXPECT_EQ(object->table->rowCount, 2);
    EXPECT_EQ(NthParagraph(document->mainFlow, 0)->length, 2 * kAnchorCodeLength);
    // Without fields the form keeps the cursor in its cell.
    ASSERT_EQ(view->currentFlow, object->table->rows[1].firstCell[2].flow);
    QwkTestKey(VK_TAB, 0);
    Drain();
    const Table* table = object->table;
    ASSERT_EQ(table->rowCount, 3);
    EXPECT_EQ(view->cellRow, 2);
    EXPECT_EQ(view->cellColumn, 0);
    ASSERT_EQ(table->rows[2].cellCount, 3);
    for (int c = 0; c < 3; ++c) {
        const TableCell& cell = table->rows[2].firstCell[c];
        EXPECT_EQ(cell.width, table->rows[1].firstCell[c].width) << c;
        EXPECT_EQ(cell.borders, table->rows[1].firstCell[c].borders) << c;
        ASSERT_NE(cell.flow, nullptr) << c;
        EXPECT_EQ(cell.flow->firstParagraph->length, 0) << c;
    }
    EXPECT_EQ(view->currentFlow, table->rows[2].firstCell[0].flow);
    EXPECT_EQ(NthParagraph(document->mainFlow, 0)->length, 3 * kAnchorCodeLength);
    EXPECT_EQ(table->rows[2].position[0], table->rows[1].position[0] + table->rows[1].height);
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    EXPECT_EQ(TableOf(0)->table->rowCount, 2);
}

// The rows of a table in the text touch: each row's line is as high as the row.
TEST_F(TableInsertion, TheRowsOfATableInTheTextTouch) {
    ASSERT_EQ(InsertAtCursor("3", "2"), 1);
    QwkTestText(u"Taller");
    QwkTestKey(VK_RETURN, 0);
    QwkTestText(u"than one line");
    Drain();
    const Table* table = TableOf(0)->table;
    ASSERT_EQ(table->rowCount, 3);
    EXPECT_GT(table->rows[0].height, kNewTableRowHeight);
    for (int r = 1; r < 3; ++r)
        EXPECT_EQ(table->rows[r].position[0], table->rows[r - 1].position[0] + table->rows[r - 1].height) << r;
}

// Tables made without the dialog (from text, for labels): columns share the
// given width by integer division, cells have margins of 50 and no lines,
// rows keep the caller's minimum height, one anchor per row.
TEST_F(TableInsertion, ATableWithoutTheDialogSharesTheWidthAndDrawsNoLines) {
    struct Case {
        int32_t rows, columns, width;
        int16_t minHeight;
        int16_t cellWidth;
    } const cases[] = {{2, 3, 9000, 360, 3000}, {1, 4, 9001, 500, 2250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        const int16_t box[4] = {static_cast<int16_t>(left), static_cast<int16_t>(top),
                                static_cast<int16_t>(left + c.width), static_cast<int16_t>(top + 240)};
        ASSERT_EQ(InsertTableParagraph(document->mainFlow, view, c.rows, c.columns, c.minHeight, box), 1);
        TableObject* object = TableOf(0);
        ASSERT_NE(object, nullptr);
        const Paragraph* anchors = NthParagraph(document->mainFlow, 0);
        ASSERT_EQ(anchors->length, c.rows * kAnchorCodeLength);
        for (int r = 0; r < c.rows; ++r) EXPECT_EQ(AnchorOrdinal(anchors->text + r * kAnchorCodeLength), r);
        const Table* table = object->table;
        ASSERT_EQ(table->rowCount, c.rows);
        for (int r = 0; r < c.rows; ++r) {
            EXPECT_EQ(table->rows[r].minHeight, c.minHeight);
            ASSERT_EQ(table->rows[r].cellCount, c.columns);
            for (int col = 0; col < c.columns; ++col) {
                const TableCell& cell = table->rows[r].firstCell[col];
                EXPECT_EQ(cell.width, c.cellWidth);
                for (int side = 0; side < 4; ++side) {
                    EXPECT_EQ(cell.margins[side], 50);
                    EXPECT_EQ(BordersOf(cell).sides[side].kind, kBorderNone);
                }
            }
        }
        EXPECT_EQ(view->currentFlow, table->rows[0].firstCell[0].flow);
        ASSERT_EQ(UndoRedoCommand(view, 1), 1);
        ASSERT_EQ(TableOf(0), nullptr);
    }
}

TEST_F(TableInsertion, ATableWithoutTheDialogReplacesASelectionAndKeepsToTheMainText) {
    const std::string whole = Text(0);
    for (int i = 0; i < 3; ++i) QwkTestKey(VK_RIGHT, QWK_MOD_SHIFT);
    Drain();
    ASSERT_EQ(view->selectionKind, kSelectionText);
    ASSERT_EQ(InsertTableInMainText(view, 2, 2, kNewTableRowHeight), 1);
    ASSERT_NE(TableOf(0), nullptr);
    EXPECT_EQ(Text(1), whole.substr(3));

    // In a cell: no table paragraph there, and a nested table of one cell is refused.
    Table* table = TableOf(0)->table;
    ASSERT_EQ(view->currentFlow, table->rows[0].firstCell[0].flow);
    char text[256];
    LoadResString(nullptr, kTextLabelsNeedMainText, text, sizeof text);
    const int shown = LastMessageBox()->count, listed = document->objectCount;
    QwkTestKey(VK_RETURN, 0);  // the message
    EXPECT_EQ(InsertTableInMainText(view, 2, 2, kNewTableRowHeight), 0);
    EXPECT_EQ(LastMessageBox()->count, shown + 1);
    EXPECT_STREQ(LastMessageBox()->text, text);
    EXPECT_EQ(document->objectCount, listed);
    NewTableRequest one = {0, 0, 0, 1, 1, 1200, 0, 0};
    EXPECT_EQ(CreateObjectTable(document, view, kTableOwnedByCell, table, &one, kNewTableRowHeight), nullptr);
    NewTableRequest two = {0, 0, 0, 2, 1, 1200, 0, 0};
    Table* nested = CreateObjectTable(document, view, kTableOwnedByCell, table, &two, kNewTableRowHeight);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(two.height, 2 * kNewTableRowHeight);
    FreeTable(nested);
    view->currentTable = table;
}

}  // namespace
