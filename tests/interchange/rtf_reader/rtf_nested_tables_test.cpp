// Nested tables read as other programs write them: each cell of a row keeps
// the table the file puts in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/objects/doc_object.h"
#include "tables/model/table.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "tests/support/rtf_read.h"

namespace {

using Texts = std::vector<std::string>;

// The table a paragraph anchors.
const Table* TableOf(Document* document, const Paragraph* p) {
    const DocObject* object = ReadObjectAnchor(document, p->text, p->length);
    return object && object->kind == kObjectTable ? static_cast<const TableObject*>(object)->table : nullptr;
}

class RtfNestedTablesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(OpenProgramResources(), 1); }
    // The table the main text's first paragraph anchors in the file read; NULL when there is none.
    const Table* ReadFirstTable(const std::string& rtf) {
        read = ReadRtfText(folder, rtf);
        EXPECT_EQ(read.result, 1);
        if (read.result != 1) return nullptr;
        const std::vector<Paragraph*> paragraphs = FlowParagraphs(read.document->mainFlow);
        return paragraphs.empty() ? nullptr : TableOf(read.document.get(), paragraphs[0]);
    }
    HostFolder folder;
    RtfReadResult read;
};

// An empty nested cell that opens the cell after a cell holding a nested
// table: it was taken as the end of an outer cell, so its table was lost and
// the outer row split in two.
TEST_F(RtfNestedTablesTest, EmptyNestedCellAfterACellWithATableOpensItsOwnTable) {
    const Table* table = ReadFirstTable(
        "{\\rtf1\\trowd\\cellx1440\\cellx2880\\cellx4320\\pard\\intbl a\\cell"
        "\\pard\\intbl\\itap2 n\\nestcell m\\nestcell{\\*\\nesttableprops\\trowd\\cellx1440\\cellx2880\\nestrow}"
        "{\\nonesttables\\par}\\pard\\intbl\\cell"
        "\\pard\\intbl\\itap2\\nestcell{\\*\\nesttableprops\\trowd\\cellx1440\\nestrow}{\\nonesttables\\par}"
        "\\pard\\intbl\\cell\\row}");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount, 1);
    ASSERT_EQ(table->rows[0].cellCount, 3);
    EXPECT_EQ(FlowTexts(table->rows[0].firstCell[0].flow), Texts{"a"});
    for (int c : {1, 2}) {
        SCOPED_TRACE(c);
        const TableCell& host = table->rows[0].firstCell[c];
        EXPECT_EQ(host.flags & kCellKindMask, kCellNestedTable);
        ASSERT_NE(host.nested, nullptr);
        EXPECT_EQ(host.nested->rowCount, 1);
        EXPECT_EQ(host.nested->cellCount, c == 1 ? 2 : 1);
    }
}

// A damaged depth of two billion opened a table inside a table at every level and never finished; the
// text goes into the deepest table read, as deep as the table code walks.
TEST_F(RtfNestedTablesTest, ADamagedNestingDepthStopsAtTheDeepestTableRead) {
    const Table* table = ReadFirstTable(
        "{\\rtf1\\trowd\\cellx1440\\pard\\intbl\\itap2147483647 deep\\nestcell"
        "{\\*\\nesttableprops\\trowd\\cellx1440\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\cell\\row}");
    int depth = 1;
    while (table && table->cellCount > 0 && table->cells[0].nested) {
        table = table->cells[0].nested;
        ++depth;
    }
    EXPECT_EQ(depth, 64);
    ASSERT_NE(table, nullptr);
    ASSERT_GT(table->cellCount, 0);
    EXPECT_EQ(FlowTexts(table->cells[0].flow), Texts{"deep"});
}

}  // namespace
