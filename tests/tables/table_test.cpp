/*
 * Exercises the table records directly, without a window or a view. A table keeps its cells in one
 * array that its rows point into, and a cell is empty or holds a text flow or a nested table.
 * Links run both ways: cells lead down to their content, while owner fields lead back up to the
 * table or object that holds it. The tests build, resize and copy such tables, climb the owner
 * links and pass row heights outward along them. Each opens the program resources before it
 * creates a document.
 */
#include <gtest/gtest.h>

#include "document/formats/borders.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "tables/editing/table_copy.h"
#include "tables/model/table.h"
#include "tables/model/table_paragraph.h"
#include "tests/support/document_ptr.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_table.h"

namespace {

TEST(TableRecordsTest, RowsShareTheCellsAndTheAnchorParagraphNamesTheTableOncePerRow) {
    ASSERT_EQ(OpenProgramResources(), 1);
    DocumentPtr doc(CreateDocument(nullptr, 0));
    ASSERT_NE(doc, nullptr);
    Table* table = CreateTable(doc.get(), 2, 5);
    ASSERT_NE(table, nullptr);
    // Five cells do not divide evenly over two rows: the first row takes the odd one, 3 and 2, so
    // the second row starts at cell 3 of the shared array.
    EXPECT_EQ(table->rows[0].cellCount, 3);
    EXPECT_EQ(table->rows[1].cellCount, 2);
    EXPECT_EQ(table->rows[1].firstCell, table->cells + 3);

    TableObject object = {};
    object.kind = kObjectTable;
    object.table = table;
    object.anchorFlow = doc->mainFlow;
    Paragraph* paragraph = doc->mainFlow->firstParagraph;
    ASSERT_EQ(FillTableRowAnchors(paragraph, &object, 2), 1);
    ASSERT_EQ(paragraph->length, 2 * kAnchorCodeLength);
    for (int row = 0; row < 2; ++row) {
        const char* anchor = paragraph->text + row * kAnchorCodeLength;
        // The object is a local that was never put in the document's object list, yet its anchor
        // reads back as the same pointer.
        EXPECT_EQ(ReadObjectAnchor(doc.get(), anchor, kAnchorCodeLength), &object);
        EXPECT_EQ(AnchorOrdinal(anchor), row);
    }
}

// A full table's cell array is larger than one block of the document's pool:
// it must still be made, filled to its last cell and grown, and a table past
// the limits is refused.
TEST(TableRecordsTest, TablesReachTheirLimitsAndNoFurther) {
    ASSERT_EQ(OpenProgramResources(), 1);
    DocumentPtr doc(CreateDocument(nullptr, 0));
    ASSERT_NE(doc, nullptr);
    // Both limits are inclusive: 1000 rows and 2700 cells are made. 1001 rows fail on the rows,
    // 2701 cells on the cells, and a table with no rows is refused too.
    const struct {
        int rows, cells;
        bool made;
    } cases[] = {{1000, 1000, true},  {1000, 2700, true}, {100, 2700, true},
                 {1001, 1001, false}, {100, 2701, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.cells << " cells");
        Table* table = CreateTable(doc.get(), c.rows, c.cells);
        ASSERT_EQ(table != nullptr, c.made);
        if (!table) continue;
        TableRow& last = table->rows[c.rows - 1];
        // The last row must end exactly where the array ends, also when the cells do not divide
        // evenly, as with 2700 over 1000 rows.
        EXPECT_EQ(last.firstCell + last.cellCount, table->cells + c.cells);
        last.firstCell[last.cellCount - 1].width = 77;
        FreeTable(table);
    }
    Table* table = CreateTable(doc.get(), 1, 1);
    ASSERT_NE(table, nullptr);
    // The caller has to store the returned array and set the counts itself; the resize is given
    // only the array, not the table.
    TableCell* cells = ResizeTableCells(table->cells, kMaxTableCells);
    ASSERT_NE(cells, nullptr);
    cells[kMaxTableCells - 1].width = 5;
    table->cells = cells;
    table->cellCount = kMaxTableCells;
    table->rows[0].cellCount = kMaxTableCells;
    // Only the room for rows grows. rowCount stays 1, so the single row still holds every cell.
    TableRow* rows = ResizeTableRows(table->rows, kMaxTableRows);
    ASSERT_NE(rows, nullptr);
    table->rows = rows;
    // A refused resize returns null and leaves the old array usable, which the width read back
    // below confirms.
    EXPECT_EQ(ResizeTableCells(table->cells, kMaxTableCells + 1), nullptr);
    EXPECT_EQ(ResizeTableRows(table->rows, kMaxTableRows + 1), nullptr);
    EXPECT_EQ(table->cells[kMaxTableCells - 1].width, 5);
    // The row's firstCell was set for the array as it was before growing, so it is linked again
    // before the table is freed.
    RelinkRowCells(table);
    FreeTable(table);
}

// outer (2 x 2) holds middle in its cell at row 1, column 1; middle holds
// inner in its only cell. Every other cell has text, one is empty.
struct NestedTables {
    // Plain pointers to reach each level by. The tests pass only outer to FreeTable, since the
    // other two hang in its cells.
    Table *outer, *middle, *inner;
};

// Nesting needs both halves of the link: flags and nested in the holding cell, ownerKind and owner
// in the nested table. The owner of outer is left for the test to set.
NestedTables MakeNestedTables(Document* document) {
    NestedTables n{};
    n.outer = MakeTextTable(document, 2, 2, "outer");
    n.middle = CreateTable(document, 1, 2);
    n.inner = MakeTextTable(document, 1, 1, "inner");
    TableCell& holder = n.outer->rows[1].firstCell[1];
    // This cell was made with text, which must be released before the cell changes its kind. The
    // cells of middle come from CreateTable without content, so they need no such step.
    FreeCellContent(&holder);
    holder.flags = kCellNestedTable;
    holder.nested = n.middle;
    n.middle->ownerKind = kTableOwnedByCell;
    n.middle->owner = n.outer;
    n.middle->cells[0].flags = kCellNestedTable;
    n.middle->cells[0].nested = n.inner;
    n.inner->ownerKind = kTableOwnedByCell;
    n.inner->owner = n.middle;
    return n;
}

TEST(TableRecordsTest, NestedTablesAreCopiedFoundAndClimbed) {
    ASSERT_EQ(OpenProgramResources(), 1);
    DocumentPtr doc(CreateDocument(nullptr, 0));
    ASSERT_NE(doc, nullptr);
    NestedTables n = MakeNestedTables(doc.get());
    TableObject object = {};
    object.kind = kObjectTable;
    object.table = n.outer;
    n.outer->ownerKind = kTableOwnedByObject;
    n.outer->owner = &object;

    Table* copy = CopyTable(doc.get(), n.outer, doc.get(), kTableOwnedByObject, &object, 0);
    ASSERT_NE(copy, nullptr);
    TableCell& holder = copy->rows[1].firstCell[1];
    ASSERT_EQ(holder.flags & kCellKindMask, kCellNestedTable);
    Table* middle = holder.nested;
    ASSERT_NE(middle, nullptr);
    EXPECT_NE(middle, n.middle);
    // Owner links inside the copy must name copied tables; one left on the original would lead a
    // climb out of the copy.
    EXPECT_EQ(middle->owner, copy);
    Table* inner = middle->cells[0].nested;
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->owner, middle);
    EXPECT_EQ(middle->cells[1].flags & kCellKindMask, kCellEmpty);
    EXPECT_EQ(middle->cells[1].flow, nullptr);
    ASSERT_NE(inner->cells[0].flow, nullptr);
    EXPECT_NE(inner->cells[0].flow, n.inner->cells[0].flow);
    EXPECT_EQ(inner->cells[0].flow->owner, inner);

    int row = -1, column = -1;
    // The climb goes from inner through middle to copy. Row and column tell the place in the
    // outermost table, 1 and 1, not the place of inner within middle.
    EXPECT_EQ(OutermostTable(inner, &row, &column), copy);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(TableOwnerObject(inner), &object);
    row = column = -1;
    // A table that is already outermost is returned itself, and the row passed in stays untouched
    // at -1.
    EXPECT_EQ(OutermostTable(copy, &row, &column), copy);
    EXPECT_EQ(row, -1);
    // Content of another table, or a nested table's cell, is no cell of this one.
    EXPECT_EQ(FindCellOfContent(copy, inner, &row, &column), nullptr);
    EXPECT_EQ(FindCellOfContent(copy, n.outer->cells[0].flow, &row, &column), nullptr);
    EXPECT_EQ(row, -1);
    // With two cells in each row, cell 2 of the array is row 1, column 0.
    EXPECT_EQ(FindCellOfContent(copy, copy->cells[2].flow, &row, &column), &copy->cells[2]);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 0);
    // A broken parent link has no outermost table.
    inner->owner = n.middle;
    // The original middle holds the original inner, not this copy, so the parent has no cell for
    // the table climbed from.
    EXPECT_EQ(OutermostTable(inner, &row, &column), nullptr);
    inner->owner = middle;
    FreeTable(copy);
    FreeTable(n.outer);
}

// Equal border records share one entry of the pool: a copy into another
// document interns the cells' records there, one entry for equal cells.
TEST(TableRecordsTest, CellBordersAreInternedInTheDocumentACopyGoesTo) {
    ASSERT_EQ(OpenProgramResources(), 1);
    DocumentPtr source(CreateDocument(nullptr, 0)), target(CreateDocument(nullptr, 0));
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    CellBorders thin{}, thick{};
    InitCellBorders(&thin);
    InitCellBorders(&thick);
    thin.sides[0].kind = kBorderSingle;
    thin.sides[0].width = 10;
    thick.sides[1].kind = kBorderDouble;
    thick.sides[1].width = 40;
    const int thinIndex = InternCellBorders(source.get(), &thin);
    const int thickIndex = InternCellBorders(source.get(), &thick);
    ASSERT_GT(thickIndex, thinIndex);
    Table* table = MakeTextTable(source.get(), 1, 3, "x");
    // Three cells use two records, so the copy into the other document adds two entries, not
    // three.
    table->cells[0].borders = static_cast<int16_t>(thickIndex);
    table->cells[1].borders = static_cast<int16_t>(thickIndex);
    table->cells[2].borders = static_cast<int16_t>(thinIndex);

    Table* same = CopyTable(source.get(), table, source.get(), kTableOwnedByClipboard, source.get(), 0);
    ASSERT_NE(same, nullptr);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(same->cells[c].borders, table->cells[c].borders);
    FreeTable(same);

    const int32_t before = target->cellBorders.count;
    Table* copy = CopyTable(source.get(), table, target.get(), kTableOwnedByClipboard, target.get(), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(target->cellBorders.count, before + 2);
    EXPECT_EQ(copy->cells[0].borders, copy->cells[1].borders);
    // An index has meaning only in its own document's pool, so the copy is checked by the records
    // its indexes lead to.
    const CellBorders& got = target->cellBorders.records[copy->cells[0].borders];
    EXPECT_EQ(got.sides[1].kind, kBorderDouble);
    EXPECT_EQ(got.sides[1].width, 40);
    EXPECT_EQ(target->cellBorders.records[copy->cells[2].borders].sides[0].width, 10);
    EXPECT_EQ(copy->cells[0].flow->document, target.get());
    FreeTable(copy);
    FreeTable(table);
}

// A row is as tall as its tallest cell, and shrinks again with it; a nested
// table's rows make its parent cell and row as tall, up to the outermost table.
TEST(TableRecordsTest, RowHeightsFollowTheirCellsOutward) {
    ASSERT_EQ(OpenProgramResources(), 1);
    DocumentPtr doc(CreateDocument(nullptr, 0));
    ASSERT_NE(doc, nullptr);
    NestedTables n = MakeNestedTables(doc.get());
    TableCell& holder = n.outer->rows[1].firstCell[1];
    holder.margins[1] = 50;
    holder.margins[3] = 70;
    Table* middle = n.middle;
    middle->rows[0].minHeight = 300;
    middle->cells[0].height = 200;
    middle->cells[1].height = 900;
    n.outer->rows[1].minHeight = 360;
    // The left neighbour of the holding cell. Its 400 is below the smallest height the holder
    // reaches, 420, so the holder sets the row's height in each step.
    n.outer->cells[2].height = 400;
    // With a cell height of 100, the middle row takes its minimum of 300, above the other cell's
    // 200. The holder adds its margins of 50 and 70, which makes 420.
    const struct {
        int16_t tall;
        int16_t middleRow, outerRow;
    } steps[] = {{900, 900, 50 + 900 + 70}, {100, 300, 50 + 300 + 70}, {5000, 5000, 5120}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tall);
        middle->cells[1].height = s.tall;
        // Only middle is passed in; the same call must also bring the holding cell and the outer
        // row up to date.
        EXPECT_EQ(UpdateRowHeight(doc.get(), middle, 0), 1);
        EXPECT_EQ(middle->rows[0].height, s.middleRow);
        EXPECT_EQ(holder.height, s.outerRow);
        EXPECT_EQ(n.outer->rows[1].height, std::max<int16_t>(s.outerRow, 400));
        EXPECT_EQ(middle->cells[0].height, 200);  // the other cell keeps what its text needs
    }
    // A parent that does not hold its nested table.
    holder.nested = nullptr;
    middle->cells[1].height = 700;
    EXPECT_EQ(UpdateRowHeight(doc.get(), middle, 0), 0);
    // The link is restored so that freeing outer reaches the nested tables again.
    holder.nested = middle;
    FreeTable(n.outer);
}

}  // namespace
