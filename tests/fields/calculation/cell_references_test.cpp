// Formulas reading table cells and named objects: # reads a number, $ a
// text, a table's name qualifies a cell, SUM adds a rectangle in full.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "fields/calculation/engine/calc_references.h"
#include "fields/calculation/engine/calc_state.h"
#include "fields/calculation/engine/evaluate_expression.h"
#include "fields/calculation/references/calc_variables.h"
#include "objects/model/form_field_object.h"
#include "tables/model/table.h"
#include "tests/fields/calculation/calc_locale.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_table.h"

namespace {

// Formulas are evaluated against a 2 by 2 table and a check box that live in one document. SetUp
// fills the cells and registers the table as a named object; Evaluate then runs a formula either
// from inside that table or from outside it. One test goes past the parser and sums a rectangle
// directly, which needs the calculation state prepared first.
class CellReferences : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        Document* doc = d_.doc();
        Paragraph* p = d_.Add("");
        // A1 1.234,5   B1 12 apples   A2 (empty)   B2 0,1
        table_ = MakeTextTable(doc, 2, 2, "");
        Set(0, 0, "1.234,5");
        Set(0, 1, "12 apples");
        // This cell is marked empty by its flag instead of being given a text. In a sum it counts
        // as zero, so #A2+1 gives 1.
        table_->rows[1].firstCell[0].flags = kCellEmpty;
        Set(1, 1, "0,1");
        object_ = AnchorTable(doc, table_, p);
        // Formulas outside the table reach its cells through this name, and the case of the
        // letters does not matter: prices.$B1 finds it too.
        std::strcpy(object_->name, "Prices");
        ASSERT_NE(AddObject(doc, object_, kAddObjectBulk), 0);
    }
    // The variables hang on the document, so they are cleared before the fixture destroys it.
    void TearDown() override { ClearCalcVariables(d_.doc()); }
    void Set(int row, int column, const std::string& text) {
        table_->rows[row].firstCell[column].flow = MakeCellFlow(d_.doc(), table_, text);
    }
    std::pair<int, std::string> Evaluate(const std::string& formula, bool inTable = true) {
        std::string text = formula;
        char result[102] = {};
        int32_t span[2];
        // The table object in the context is what an unqualified #A1 refers to. Without it the
        // same formula ends in error 12.
        CalcContext context{d_.doc(), nullptr, inTable ? object_ : nullptr, nullptr, 0, 0};
        const int error = EvaluateExpression(&context, text.data(), result, sizeof result, span, 240, 0);
        return {error, result};
    }

    CalcLocale locale_{',', '.'};
    LayoutDocument d_;
    Table* table_ = nullptr;
    TableObject* object_ = nullptr;
};

TEST_F(CellReferences, ReadCellsAsNumbersOrTexts) {
    // Both sums span the whole table: 1234,5 + 12 + 0 + 0,1 = 1246,6. Column C and row 3 lie
    // outside the table and give error 12, while a bare A1 is an unknown name and gives 3. In a
    // qualified range both corners need the table's name, so SUM(Prices.A1;B2) fails with 3 as
    // well.
    const struct {
        const char* formula;
        bool inTable;
        int error;
        const char* text;
    } cases[] = {
        {"#A1", true, 0, "1234,5"},
        {"#B1", true, 0, "12"},
        {"$B1", true, 0, "12 apples"},
        {"$A2", true, 0, ""},
        {"#A2+1", true, 0, "1"},
        {"#C1", true, 12, ""},
        {"#A3", true, 12, ""},
        {"A1", true, 3, ""},
        {"#A1", false, 12, ""},
        {"Prices", false, 0, "1234,5"},
        {"prices.$B1", false, 0, "12 apples"},
        {"Prices.B1", false, 0, "12"},
        {"Prices.Z9", false, 12, ""},
        {"Nothing.A1", false, 3, ""},
        {"SUM(#A1;#B2)", true, 0, "1246,6"},
        {"SUM(Prices.A1;Prices.B2)", false, 0, "1246,6"},
        {"SUM(Prices.A1;B2)", false, 3, ""},
    };
    for (const auto& c : cases) {
        const auto [error, text] = Evaluate(c.formula, c.inTable);
        EXPECT_EQ(error, c.error) << c.formula;
        EXPECT_EQ(text, c.text) << c.formula;
    }
}

TEST_F(CellReferences, BlockSumsKeepEveryDecimal) {
    Set(0, 0, "0,1234567");
    Set(0, 1, "0,0000001");
    Set(1, 1, "2");
    const CalcContext context{d_.doc(), nullptr, object_, nullptr, 0, 0};
    // SumCellRange is called here without EvaluateExpression, so the state it works from has to be
    // set up by hand.
    PrepareCalcState(&context);
    // 0,1234567 + 0,0000001 + 2 = 2,1234568, with the empty cell adding nothing. The corners are
    // passed in reverse order.
    EXPECT_DOUBLE_EQ(SumCellRange(1, 1, 0, 0), 2.1234568);
}

TEST_F(CellReferences, FormFieldsGiveTheirStateOrText) {
    // The memory comes from the document's allocator and no constructor runs. The first check
    // below relies on value being zero in it.
    auto* box = static_cast<FormFieldObject*>(DocumentAlloc(d_.doc(), sizeof(FormFieldObject)));
    box->kind = kObjectCheckBox;
    std::strcpy(box->name, "Box");
    static char caption[] = "agreed";
    box->entries = caption;
    box->entriesSize = sizeof caption;
    ASSERT_NE(AddObject(d_.doc(), box, kAddObjectBulk), 0);
    EXPECT_EQ(Evaluate("Box", false).second, "0");
    EXPECT_EQ(Evaluate("Box.T", false).second, "");
    // Once the box is checked its name gives 1, and the T part gives the caption, which it
    // withholds while the box is unchecked.
    box->value = 1;
    EXPECT_EQ(Evaluate("Box", false).second, "1");
    EXPECT_EQ(Evaluate("Box.T", false).second, "agreed");
    // The caption is a static array, not document memory, so the pointer is dropped before the
    // document is destroyed.
    box->entries = nullptr;
}

}  // namespace
