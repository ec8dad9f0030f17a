// A table paragraph split between rows and two table paragraphs joined: the
// rows move between tables and objects, the anchors are rewritten and views
// keep their cell cursors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/resources/resource_file.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/text_position.h"
#include "document/objects/object_list.h"
#include "editing/text/paragraph_edits.h"
#include "resources/resource_ids.h"
#include "tables/editing/table_joins.h"
#include "tables/model/table.h"
#include "tables/model/table_paragraph.h"
#include "tests/support/document_frame_fixture.h"
#include "tests/support/program_resources.h"
#include "tests/support/rtf_read.h"
#include "tests/support/test_flow.h"
#include "tests/support/test_table.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// The helpers write each cell's starting row and column into its text, so a test can still tell
// which cell it is looking at after the row has moved to another table.
class TableParagraphs : public DocumentFrameTest {
protected:
    static void SetUpTestSuite() {
        OpenProgramResources();
        SetUpSuite();
    }
    // A table of rows x 2 cells named "r<row>c<column>", anchored in the
    // paragraph and entered in the object list.
    TableObject* TableIn(Paragraph* paragraph, int rows) {
        Table* table = MakeTextTable(document, rows, 2, "");
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 2; ++c) {
                TextFlow* flow = table->rows[r].firstCell[c].flow;
                // MakeTextTable has already given the cell a flow. It is freed before the pointer
                // is replaced, as nothing else here would free it.
                FreeTextFlow(flow);
                table->rows[r].firstCell[c].flow =
                    MakeCellFlow(document, table, "r" + std::to_string(r) + "c" + std::to_string(c));
            }
        TableObject* object = AnchorTable(document, table, paragraph);
        EXPECT_EQ(AddObject(document, object, kAddObjectRenumber), 1);
        object->anchorParagraph = paragraph;
        return object;
    }
    // The object and row each anchor of the paragraph names.
    std::vector<std::pair<DocObject*, int>> Anchors(const Paragraph* p) {
        std::vector<std::pair<DocObject*, int>> out;
        // Reads the paragraph as a plain run of anchor codes of equal length, one per table row,
        // and stops when less than a whole code is left. Three rows give reads at 0, 1 and 2 times
        // kAnchorCodeLength.
        for (int at = 0; at + kAnchorCodeLength <= p->length; at += kAnchorCodeLength)
            out.emplace_back(ReadObjectAnchor(document, p->text + at, kAnchorCodeLength), AnchorOrdinal(p->text + at));
        return out;
    }
    static std::string CellText(const Table* table, int row, int column) {
        return FlowTexts(table->rows[row].firstCell[column].flow).at(0);
    }
};

TEST_F(TableParagraphs, ASplitBetweenRowsMakesASecondTableUnderANewName) {
    Paragraph* p = document->mainFlow->firstParagraph;
    TableObject* object = TableIn(p, 5);
    view->currentTable = object->table;
    // The selection runs backwards, from row 4 up to row 3, and both ends lie in the part that
    // will be split off.
    view->cellRow = 4;
    view->cellEndRow = 3;
    view->cellColumn = view->cellEndColumn = 1;
    TextPosition at{};
    at.paragraph = p;
    at.ordinal = p->ordinal;
    // The offset counts text, not rows: three whole anchor codes lie before it, so rows 0 to 2
    // stay and rows 3 and 4 move.
    at.offset = 3 * kAnchorCodeLength;
    ASSERT_EQ(SplitParagraph(document->mainFlow, &at, 0), 1);

    Paragraph* n = p->next;
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(n->flags & kParaTable);
    const Table* first = object->table;
    ASSERT_EQ(first->rowCount, 3);
    EXPECT_EQ(first->cellCount, 6);
    EXPECT_EQ(Anchors(p), (std::vector<std::pair<DocObject*, int>>{{object, 0}, {object, 1}, {object, 2}}));
    // The new object is taken from the new paragraph's own anchor, which also proves that the
    // anchors were rewritten to name it. Their ordinals start again at 0.
    auto* split = static_cast<TableObject*>(Anchors(n).at(0).first);
    ASSERT_NE(split, nullptr);
    ASSERT_NE(split, object);
    EXPECT_EQ(Anchors(n), (std::vector<std::pair<DocObject*, int>>{{split, 0}, {split, 1}}));
    Table* second = split->table;
    ASSERT_EQ(second->rowCount, 2);
    // Both upward links must follow the move: the table's to its new object, and each moved flow's
    // to its new table.
    EXPECT_EQ(second->owner, split);
    EXPECT_EQ(CellText(second, 0, 0), "r3c0");
    EXPECT_EQ(CellText(second, 1, 1), "r4c1");
    EXPECT_EQ(second->rows[1].firstCell[1].flow->owner, second);
    EXPECT_EQ(CellText(first, 2, 1), "r2c1");
    EXPECT_NE(std::strcmp(split->name, object->name), 0);
    EXPECT_EQ(FindObjectByName(document, split->name), split);
    EXPECT_EQ(split->page, -1);
    // The cursor stood in row 4: it goes with its row.
    EXPECT_EQ(view->currentTable, second);
    EXPECT_EQ(view->cellRow, 1);
    EXPECT_EQ(view->cellEndRow, 0);

    // Joined again: one table of five rows in the first object, the second object gone.
    const int objects = document->objectCount;
    // The objects count was taken with both tables present, so the join must remove exactly one.
    // The checks after it go only through object and first, because the split-off half has been
    // merged away.
    ASSERT_EQ(JoinParagraphs(document->mainFlow, p, kJoinMergeTables, nullptr), p);
    ASSERT_EQ(object->table, first);
    ASSERT_EQ(first->rowCount, 5);
    EXPECT_EQ(first->cellCount, 10);
    EXPECT_EQ(document->objectCount, objects - 1);
    EXPECT_EQ(FindObjectByName(document, "no such"), nullptr);
    const std::vector<std::pair<DocObject*, int>> anchors = Anchors(p);
    ASSERT_EQ(anchors.size(), 5u);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(anchors[r], (std::pair<DocObject*, int>{object, r}));
        EXPECT_EQ(CellText(first, r, 1), "r" + std::to_string(r) + "c1");
        EXPECT_EQ(first->rows[r].firstCell[1].flow->owner, first);
    }
    // The cursor moves back with its rows, past the three rows of the first table: 1 + 3 = 4 and 0
    // + 3 = 3.
    EXPECT_EQ(view->currentTable, first);
    EXPECT_EQ(view->cellRow, 4);
    EXPECT_EQ(view->cellEndRow, 3);
}

// Two tables of too many rows or cells together stay apart.
TEST_F(TableParagraphs, TablesPastTheLimitsTogetherAreNotJoined) {
    Paragraph* p = document->mainFlow->firstParagraph;
    Paragraph* q = p->next;
    ASSERT_NE(q, nullptr);
    TableObject* a = TableIn(p, 2);
    TableObject* b = TableIn(q, 2);
    // Table a has 2 x 2 = 4 cells, so together they come to kMaxTableCells + 1, one too many. The
    // rows add up to only 3, so the cell limit alone decides.
    Table* big = CreateTable(document, 1, kMaxTableCells - 3);
    ASSERT_NE(big, nullptr);
    FreeTable(b->table);
    b->table = big;
    big->ownerKind = kTableOwnedByObject;
    big->owner = b;
    // The paragraph still held two anchors for the table just freed. It must have one for each row
    // of the new one.
    ASSERT_EQ(FillTableRowAnchors(q, b, 1), 1);
    const int shown = LastMessageBox()->count;
    // The key is queued before the join, because the message box waits inside that call for an
    // answer.
    QwkTestKey(VK_RETURN, 0);  // the message
    // A refused join also returns p, so the result alone cannot tell the outcome. The message
    // count, the table sizes and p->next do.
    EXPECT_EQ(JoinParagraphs(document->mainFlow, p, kJoinMergeTables, nullptr), p);
    EXPECT_EQ(LastMessageBox()->count, shown + 1);
    char text[256];
    LoadResString(nullptr, kTextTableTooLarge, text, sizeof text);
    EXPECT_STREQ(LastMessageBox()->text, text);
    EXPECT_EQ(a->table->rowCount, 2);
    EXPECT_EQ(big->cellCount, kMaxTableCells - 3);
    EXPECT_EQ(p->next, q);
}

}  // namespace
