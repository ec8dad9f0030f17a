/*
 * Checks how table cells and rows get their sizes and how a nested table finds its owner. Each
 * test builds a small table in a fresh document, sets widths, heights, flags or owner links
 * directly in the model, then calls one layout entry point and reads the result from the same
 * structures. Only the test of a cell that fits its text reformats the whole document, so its
 * table must be anchored in a paragraph first.
 */
#include "tables/layout/table_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/formatter/object_layout.h"
#include "tables/layout/table_layout.h"
#include "tables/model/table.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"
#include "tests/support/test_table.h"

namespace {

class TableLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so the tests use the document
        // and view without checking them again.
        ASSERT_NE(d.doc(), nullptr);
        view = MakeView(d.doc(), d.doc()->mainFlow);
    }
    LayoutDocument d;
    DocumentView view{};
};

// The loop stops at the paragraph with no successor, so the flow's last paragraph is not measured;
// an empty flow or a lone paragraph gives 0.
int32_t WidestLine(const TextFlow* flow) {
    int32_t widest = 0;
    for (const Paragraph* p = flow->firstParagraph; p && p->next; p = p->next)
        for (int i = 0; i < p->lineCount; ++i) widest = std::max<int32_t>(widest, p->lines[i].width);
    return widest;
}

// A cell that fits its text starts as wide as its margins and grows to its
// widest line once that is laid out; its neighbour keeps its width.
TEST_F(TableLayout, ACellThatFitsItsTextTakesTheWidthOfItsWidestLine) {
    for (const std::string text : {"ab", "a longer line of words"}) {
        SCOPED_TRACE(text);
        Table* table = MakeTextTable(d.doc(), 1, 2, text);
        TableCell& fits = table->rows[0].firstCell[0];
        fits.flags |= kCellFitsText;
        fits.width = static_cast<int16_t>(fits.margins[0] + fits.margins[2]);
        AnchorTable(d.doc(), table, d.Add(""));
        ASSERT_EQ(ReformatDocument(d.doc(), &view), 1);
        const int32_t widest = WidestLine(fits.flow);
        // Without this check the next one would also hold for a cell that never grew beyond its
        // margins.
        EXPECT_GT(widest, 0);
        EXPECT_EQ(fits.width, fits.margins[0] + widest + fits.margins[2]);
        EXPECT_EQ(table->rows[0].firstCell[1].width, kTestCellWidth);
        EXPECT_EQ(table->rows[0].firstCell[1].x, table->rows[0].firstCell[0].x + fits.width);
    }
}

TEST_F(TableLayout, ARowLineIsAsWideAsTheObjectOrItsTableAndAsHighAsTheRow) {
    Table* table = MakeTextTable(d.doc(), 2, 1, "x");
    TableObject* object = AnchorTable(d.doc(), table, d.Add(""));
    table->rows[0].minHeight = 700;
    table->rows[0].firstCell[0].height = 900;
    table->rows[1].minHeight = 700;
    table->rows[1].firstCell[0].height = 900;
    // Both rows have a minimum of 700 and a cell of 900: the first row grows to 900, while the
    // exact height holds this one at 700.
    table->rows[1].flags = kRowExactHeight;
    object->width = table->width + 10;
    int32_t width = 0, height = 0;
    ASSERT_EQ(TableRowLineSize(object, 0, &width, &height), 1);
    EXPECT_EQ(width, table->width + 10);
    EXPECT_EQ(height, 900);
    object->width = table->width - 10;
    ASSERT_EQ(TableRowLineSize(object, 1, &width, &height), 1);
    EXPECT_EQ(width, table->width);
    EXPECT_EQ(height, 700);
    // The table has rows 0 and 1, so index 2 is the first one refused.
    EXPECT_EQ(TableRowLineSize(object, 2, &width, &height), 0);
}

// Cells laid out in a new width fill it to the unit, also where none of them scales to a whole number.
TEST_F(TableLayout, CellsScaledToANewWidthFillItExactly) {
    // 2000 does not divide by three: two cells of 667 and one of 666 fill it, where three rounded
    // alike would give 1998 or 2001.
    for (const int32_t width : {2000, 6001}) {
        SCOPED_TRACE(width);
        Table* table = MakeTextTable(d.doc(), 1, 3, "x");
        ASSERT_EQ(table->width, 3 * kTestCellWidth);
        ASSERT_NE(LayoutTableRows(d.doc(), table, 0, 1, 0, 0, 0, width, 0), kTableLayoutFailed);
        int32_t edge = 0;
        for (int c = 0; c < 3; ++c) {
            const TableCell& cell = table->rows[0].firstCell[c];
            EXPECT_EQ(cell.x, edge);
            EXPECT_NEAR(cell.width, width / 3, 1);
            edge += cell.width;
        }
        EXPECT_EQ(edge, width);
        EXPECT_EQ(table->width, width);
    }
    // A cell of negative width (a damaged file's) scales to none, and the cells after it keep their edges.
    Table* table = MakeTextTable(d.doc(), 1, 3, "x");
    table->rows[0].firstCell[1].width = -500;
    // Going from 2500 to 5000 doubles the edges. The first cell ends at 3000 and the last at 5000,
    // so with nothing between them the last is 2000 wide.
    table->width = 2500;
    ASSERT_NE(LayoutTableRows(d.doc(), table, 0, 1, 0, 0, 0, 5000, 0), kTableLayoutFailed);
    const TableCell* cells = table->rows[0].firstCell;
    EXPECT_EQ(cells[0].width, 3000);
    EXPECT_EQ(cells[1].width, 0);
    EXPECT_EQ(cells[2].width, 2000);
}

// A nested table whose parent no longer holds it has no owner to lay out.
TEST_F(TableLayout, RelayingANestedTableOutClimbsToTheCellThatHoldsIt) {
    Table* outer = MakeTextTable(d.doc(), 1, 1, "x");
    AnchorTable(d.doc(), outer, d.Add(""));
    Table* nested = MakeTextTable(d.doc(), 1, 1, "y");
    nested->ownerKind = kTableOwnedByCell;
    nested->owner = outer;
    // The owner link names the outer table, not a cell; while that table's only cell still holds
    // text, the link alone is not enough.
    EXPECT_EQ(RelayoutTableOwner(d.doc(), nested, 0), 0);
    TableCell& host = outer->rows[0].firstCell[0];
    FreeCellContent(&host);
    // Only the kind bits are replaced, so the cell's other flags survive.
    host.flags = static_cast<uint16_t>((host.flags & ~kCellKindMask) | kCellNestedTable);
    host.nested = nested;
    EXPECT_EQ(RelayoutTableOwner(d.doc(), nested, 0), 1);
}

}  // namespace
