/*
 * Checks how lines and shading given for a whole table are spread over its cells, how cells with
 * equal records share them, and how a cell's margins follow the widths of its lines. Each test
 * starts from a new table of two by two text cells, changes it with ApplyTableBorders or
 * SetCellBorders, and reads the record that the cell's index selects in the document's pool. Steps
 * within a test build on the borders set before them, so their order matters.
 */
#include <gtest/gtest.h>

#include "document/formats/borders.h"
#include "document/model/document.h"
#include "tables/interface/cell_borders.h"
#include "tables/model/table.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_table.h"

namespace {

// Border sides and margins are numbered differently: index 0 is the top line in a record but the
// left distance in a cell's margins.
constexpr int kTop = 0, kBottom = 1, kLeft = 2, kRight = 3;
constexpr int kMarginLeft = 0, kMarginTop = 1;

// With width, gap and outer width all equal, a single line of 17 takes 17 and a double one 17 + 17
// + 17 = 51.
Border Line(uint8_t kind, int16_t width) {
    Border b;
    InitBorders(&b, 1);
    b.kind = kind;
    b.width = b.gap = b.outerWidth = width;
    return b;
}

class CellBorderRecords : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        table_ = MakeTextTable(d_.doc(), 2, 2, "cell");
        ASSERT_NE(table_, nullptr);
    }
    TableCell& Cell(int row, int column) { return table_->rows[row].firstCell[column]; }
    const CellBorders& Record(int row, int column) { return d_.doc()->cellBorders.records[Cell(row, column).borders]; }
    uint8_t Kind(int row, int column, int side) { return Record(row, column).sides[side].kind; }

    LayoutDocument d_;
    Table* table_ = nullptr;
};

// An inner edge is stored once, as the right side of the cell to its left or the bottom of the
// cell above. So cell (0, 0) has a right line of 8 while the left side of (0, 1) stays
// kBorderNone.
TEST_F(CellBorderRecords, OuterAndInnerLinesGoToTheCellLeftOfOrAboveEachEdge) {
    const Border outer[4] = {Line(kBorderSingle, 17), Line(kBorderSingle, 25), Line(kBorderDouble, 17),
                             Line(kBorderSingle, 33)};
    const Border inner = Line(kBorderSingle, 8);
    ASSERT_EQ(ApplyTableBorders(d_.doc(), table_, outer, &inner, nullptr), 1);
    const struct {
        int row, column, side;
        uint8_t kind;
        int16_t width;
    } cases[] = {
        {0, 0, kTop, kBorderSingle, 17},   {0, 0, kLeft, kBorderDouble, 17},   {0, 0, kRight, kBorderSingle, 8},
        {0, 0, kBottom, kBorderSingle, 8}, {1, 1, kTop, kBorderNone, 0},       {1, 1, kLeft, kBorderNone, 0},
        {1, 1, kRight, kBorderSingle, 33}, {1, 1, kBottom, kBorderSingle, 25}, {0, 1, kLeft, kBorderNone, 0},
        {1, 0, kTop, kBorderNone, 0},
    };
    for (const auto& c : cases) {
        const Border& b = Record(c.row, c.column).sides[c.side];
        EXPECT_EQ(b.kind, c.kind) << c.row << "," << c.column << " side " << c.side;
        if (c.kind != kBorderNone) {
            EXPECT_EQ(b.width, c.width) << c.row << "," << c.column << " side " << c.side;
        }
    }
}

TEST_F(CellBorderRecords, WhatIsNotGivenStaysAsItWas) {
    const Border outer[4] = {Line(kBorderSingle, 17), Line(kBorderSingle, 17), Line(kBorderSingle, 17),
                             Line(kBorderSingle, 17)};
    const Border inner = Line(kBorderDouble, 17);
    ASSERT_EQ(ApplyTableBorders(d_.doc(), table_, outer, &inner, nullptr), 1);
    // Outer lines alone: the inner sides keep their double lines.
    const Border thicker[4] = {Line(kBorderSingle, 50), Line(kBorderSingle, 50), Line(kBorderSingle, 50),
                               Line(kBorderSingle, 50)};
    // A null argument means "leave alone": here the inner lines and the shading.
    ASSERT_EQ(ApplyTableBorders(d_.doc(), table_, thicker, nullptr, nullptr), 1);
    EXPECT_EQ(Kind(0, 0, kRight), kBorderDouble);
    EXPECT_EQ(Kind(0, 0, kBottom), kBorderDouble);
    EXPECT_EQ(Record(0, 0).sides[kTop].width, 50);
    // A shading alone: every cell is filled, every line stays.
    Shading shade;
    InitShading(&shade);
    shade.pattern = 1;
    shade.percent = 25;
    ASSERT_EQ(ApplyTableBorders(d_.doc(), table_, nullptr, nullptr, &shade), 1);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            EXPECT_EQ(Record(row, column).shading.percent, 25) << row << "," << column;
            EXPECT_EQ(Record(row, column).sides[kTop].kind, row == 0 ? kBorderSingle : kBorderNone);
        }
    EXPECT_EQ(Kind(0, 0, kRight), kBorderDouble);
    // Cells with equal records share one pool entry.
    EXPECT_NE(Cell(0, 0).borders, Cell(1, 1).borders);
    // Until now (0, 0) carried the outer top and left lines and (1, 1) the outer right and bottom
    // ones, so their records differed. With no lines and one shading they become equal.
    const Border same[4] = {Line(kBorderNone, 17), Line(kBorderNone, 17), Line(kBorderNone, 17), Line(kBorderNone, 17)};
    const Border none = Line(kBorderNone, 17);
    ASSERT_EQ(ApplyTableBorders(d_.doc(), table_, same, &none, &shade), 1);
    EXPECT_EQ(Cell(0, 0).borders, Cell(1, 1).borders);
    EXPECT_EQ(Cell(0, 1).borders, Cell(1, 0).borders);
}

TEST_F(CellBorderRecords, MarginsHoldTheLinesWidths) {
    TableCell& cell = Cell(0, 0);
    const int16_t margin = cell.margins[kMarginTop], left = cell.margins[kMarginLeft];
    CellBorders change{};
    // Sides and shading start as unset, so only the top line filled in below is changed.
    InitBordersUnset(change.sides, 4);
    InitShadingUnset(&change.shading);
    change.sides[kTop] = Line(kBorderSingle, 17);
    ASSERT_EQ(SetCellBorders(d_.doc(), &cell, &change), 1);
    EXPECT_EQ(cell.margins[kMarginTop], margin + 17);
    // The margin already contains the single line, so it grows by the difference, 51 - 17 = 34.
    change.sides[kTop] = Line(kBorderDouble, 17);
    ASSERT_EQ(SetCellBorders(d_.doc(), &cell, &change), 1);
    EXPECT_EQ(cell.margins[kMarginTop], margin + 17 + 34) << "a double line of 17 + 17 + 17";
    EXPECT_EQ(cell.margins[kMarginLeft], left) << "other sides keep theirs";

    // Without a distance the old line is taken off and the new one added: 60 + 17 = 77, and 111 -
    // 51 = 60. A given distance ignores the old margin: 40 + 51 = 91, whatever the 500 was. A line
    // of kind none counts as 0 despite its width of 17.
    const Border single = Line(kBorderSingle, 17), doubled = Line(kBorderDouble, 17), none = Line(kBorderNone, 17);
    const struct {
        int16_t distance;
        const Border *now, *before;
        int16_t margin, expected;
    } sides[] = {
        {kDistanceNotGiven, &single, &none, 60, 77},
        {kDistanceNotGiven, &none, &doubled, 111, 60},
        {40, &doubled, &single, 500, 91},  // a distance given: distance plus the new line
        {0, &none, &single, 77, 0},
    };
    for (const auto& s : sides) {
        int16_t margin = s.margin;
        AdjustMargin(s.distance, s.now, &margin, s.before);
        EXPECT_EQ(margin, s.expected) << s.distance << " " << s.margin;
    }
}

}  // namespace
