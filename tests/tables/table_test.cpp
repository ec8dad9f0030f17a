#include <gtest/gtest.h>

#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "tables/table.h"
#include "tests/support/document_ptr.h"
#include "tests/support/program_resources.h"

namespace {

TEST(TableRecordsTest, RowsShareTheCellsAndTheAnchorParagraphNamesTheTableOncePerRow) {
    ASSERT_EQ(OpenProgramResources(), 1);
    DocumentPtr doc(CreateDocument(nullptr, 0));
    ASSERT_NE(doc, nullptr);
    Table* table = CreateTable(doc.get(), 2, 5);
    ASSERT_NE(table, nullptr);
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
        EXPECT_EQ(ReadObjectAnchor(doc.get(), anchor, kAnchorCodeLength), &object);
        EXPECT_EQ(AnchorOrdinal(anchor), row);
    }
    table->cells[3].height = 500;
    table->rows[1].minHeight = 300;
    UpdateRowHeight(doc.get(), table, 1);
    EXPECT_EQ(table->cells[4].height, 500);
}

}  // namespace
