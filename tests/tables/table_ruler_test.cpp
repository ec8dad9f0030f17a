// The horizontal ruler over a table cell shows the cell's text column, and
// follows the cell when the table's width changes.
#include <gtest/gtest.h>

#include "document/apply/format_sync.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "layout/formatter/object_layout.h"
#include "tables/interface/column_drag.h"
#include "tables/model/table.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_tables.h"
#include "tests/support/program_resources.h"
#include "tests/support/ruler_frame.h"
#include "views/rulers/horizontal_ruler.h"
#include "views/rulers/ruler_sync.h"

namespace {

class TableRuler : public RulerFrame {
protected:
    static void SetUpTestSuite() {
        OpenProgramResources();
        PrepareDialogTests();
        SetUpSuite();
    }
};

// The cursor's cell made an inch narrower, as a column drag does: once laid
// out again, the ruler shows the cell's new text column.
TEST_F(TableRuler, FollowsTheCellWhenTheTableWidthChanges) {
    TableObject* object = InsertInlineTableByDialog(document, view, "2", "2");
    ASSERT_NE(object, nullptr);
    Drain();
    ASSERT_NE(view->currentFlow, document->mainFlow) << "the cursor stands in the first cell";
    const HorizontalRuler* r = RulerOfWindow(ruler);
    ASSERT_NE(r, nullptr);
    int32_t left = 0, width = 0;
    ASSERT_EQ(RulerColumnBounds(view, &left, &width), 1);
    EXPECT_EQ(r->columnWidth, width);
    const int32_t before = width;

    // The border after the first cell an inch to the left, as a drag ends.
    Table* table = object->table;
    const TableCell& first = table->rows[0].firstCell[0];
    ASSERT_EQ(ApplyColumnBorder(document, object, table, 1, 0, 1, first.x + first.width - 1200, table->rows[0].xOffset),
              1);
    FormatTableCells(table, view, false);
    RequestParaFormatSync(view);
    Drain();
    ASSERT_EQ(RulerColumnBounds(view, &left, &width), 1);
    ASSERT_EQ(width, before - 1200);
    EXPECT_EQ(r->columnWidth, width);
}

}  // namespace
