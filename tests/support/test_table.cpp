/*
 * Makes tables whose cells each own a text flow, and ties a table to a paragraph of the main text.
 * Cells come first, then the anchoring, and the caller lays the document out afterwards.
 */
#include "tests/support/test_table.h"

#include <gtest/gtest.h>

#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "tables/model/table.h"
#include "tables/model/table_paragraph.h"
#include "tests/support/test_flow.h"

TextFlow* MakeCellFlow(Document* document, Table* table, const std::string& text) {
    TextFlow* flow = MakeTextFlow(document, kFlowCell, {text}, table);
    PageRecord& block = flow->pageRecords[0];
    // The flow starts with the wide geometry of MakeTextFlow; rectangle and text width are
    // narrowed together so that they agree.
    block.rect[2] = kTestCellWidth;
    block.textWidth = kTestCellWidth;
    for (int16_t& inset : block.insets) inset = kTestCellMargin;
    return flow;
}

Table* MakeTextTable(Document* document, int rows, int columns, const std::string& text) {
    Table* table = CreateTable(document, rows, rows * columns);
    // Must equal the sum of the cell widths: four columns give 6000.
    table->width = kTestCellWidth * columns;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            TableCell& cell = table->rows[r].firstCell[c];
            cell.flags = kCellText;
            cell.width = kTestCellWidth;
            cell.flow = MakeCellFlow(document, table, text);
        }
    return table;
}

TableObject* AnchorTable(Document* document, Table* table, Paragraph* paragraph) {
    auto* object = static_cast<TableObject*>(DocumentAlloc(document, sizeof(TableObject)));
    object->kind = kObjectTable;
    object->page = -1;
    object->table = table;
    object->anchorFlow = document->mainFlow;
    // Table and object point at each other, so either can be reached from the other.
    table->ownerKind = kTableOwnedByObject;
    table->owner = object;
    // A failure here is recorded, but the object is still returned.
    EXPECT_EQ(FillTableRowAnchors(paragraph, object, table->rowCount), 1);
    paragraph->flags |= kParaTable;
    return object;
}
