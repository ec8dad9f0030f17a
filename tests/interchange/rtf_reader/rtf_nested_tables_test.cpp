// Nested tables read as other programs write them: each cell of a row keeps
// the table the file puts in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/object_layout.h"
#include "tables/model/table.h"
#include "tests/support/cell_tables.h"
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
    EXPECT_EQ(CellTexts(read.document.get(), table), "[a|{[n|m]}|{[]}]");
}

// A damaged depth of two billion opened a table inside a table at every level and never finished; the
// text goes into the deepest table read, as deep as the table code walks.
TEST_F(RtfNestedTablesTest, ADamagedNestingDepthStopsAtTheDeepestTableRead) {
    const Table* table = ReadFirstTable(
        "{\\rtf1\\trowd\\cellx1440\\pard\\intbl\\itap2147483647 deep\\nestcell"
        "{\\*\\nesttableprops\\trowd\\cellx1440\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\cell\\row}");
    int depth = 1;
    for (const Table* nested = table; nested && nested->cellCount > 0;) {
        nested = CellTable(read.document.get(), nested->cells[0]);
        if (!nested) break;
        table = nested;
        ++depth;
    }
    EXPECT_EQ(depth, 64);
    ASSERT_NE(table, nullptr);
    ASSERT_GT(table->cellCount, 0);
    EXPECT_EQ(FlowTexts(table->cells[0].flow), Texts{"deep"});
}

// A nested cell's end given at the outer depth ends the nested table and the outer cell with it: the cell
// ends with its table, as it reads back when written, not with an empty paragraph after it (nor with one
// of format codes, which are not written where no text follows them). A shape group's word makes the rest
// of its group the shape's, where cells end nothing.
TEST_F(RtfNestedTablesTest, ACellEndAtTheOuterDepthEndsTheCellWithItsTable) {
    const struct {
        const char* cell;
        const char* texts;
    } cases[] = {
        {"\\itap2\\nestcell\\itap1\\nestcell", "[{[|]}|b]"},
        {"{\\i\\itap2 \\nestcell{1}}\\shpgrp\\nestcell", "[{[]}]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const Table* table = ReadFirstTable(std::string("{\\rtf1\\trowd\\cellx2880\\cellx5760\\pard\\intbl") + c.cell +
                                            "\\nestcell b\\cell\\row}");
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(CellTexts(read.document.get(), table), c.texts);
    }
}

// Where the lines of a cell's text and the rows of the table in it stand.
struct CellLayout {
    int32_t tableTop, tableBottom;  // of the nested table's rows
    int32_t beforeBottom;           // below the last line of the text before the table
    int32_t afterTop;               // of the first line of the text after it
    int32_t outerRowHeight;
    bool operator==(const CellLayout& o) const {
        return tableTop == o.tableTop && tableBottom == o.tableBottom && beforeBottom == o.beforeBottom &&
               afterTop == o.afterTop && outerRowHeight == o.outerRowHeight;
    }
};

CellLayout LayoutOfCell(Document* document, const Table* outer) {
    const TableCell& host = outer->rows[0].firstCell[0];
    const std::vector<Paragraph*> text = FlowParagraphs(host.flow);
    EXPECT_EQ(text.size(), 3u);
    CellLayout layout{};
    if (text.size() != 3u || text[0]->lineCount == 0 || text[2]->lineCount == 0) return layout;
    const Table* nested = AnchoredTable(document, text[1]);
    EXPECT_NE(nested, nullptr);
    if (!nested) return layout;
    const TableRow& first = nested->rows[0];
    const TableRow& last = nested->rows[nested->rowCount - 1];
    const LineRecord& before = text[0]->lines[text[0]->lineCount - 1];
    layout.tableTop = first.position[0];
    layout.tableBottom = last.position[0] + last.height;
    layout.beforeBottom = before.rowTop + before.rowAdvance;
    layout.afterTop = text[2]->lines[0].rowTop;
    layout.outerRowHeight = outer->rows[0].height;
    return layout;
}

// A cell's text stands around the table nested in it: the text before above
// the table's rows, the text after below them, each row as high as its
// tallest cell, and the outer row as high as all of it. Laid out as the file
// is read, it stands where a layout from scratch puts it.
TEST_F(RtfNestedTablesTest, TextAfterANestedTableStandsBelowItsRows) {
    read = ReadRtfText(folder,
                       "{\\rtf1\\trowd\\cellx4000\\cellx6000\\pard\\intbl before\\par"
                       "\\pard\\intbl\\itap2 one\\par two\\par three\\nestcell m\\nestcell"
                       "{\\*\\nesttableprops\\trowd\\cellx2000\\cellx3000\\nestrow}{\\nonesttables\\par}"
                       "\\pard\\intbl\\itap2 n\\nestcell o\\nestcell"
                       "{\\*\\nesttableprops\\trowd\\cellx2000\\cellx3000\\nestrow}{\\nonesttables\\par}"
                       "\\pard\\intbl after\\cell x\\cell\\row\\pard tail\\par}",
                       0, true);
    ASSERT_EQ(read.result, 1);
    Document* d = read.document.get();
    const Table* outer = AnchoredTable(d, FlowParagraphs(d->mainFlow)[0]);
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(CellTexts(d, outer), "[before/{[one/two/three|m][n|o]}/after|x]");
    const CellLayout asRead = LayoutOfCell(d, outer);
    const Table* nested = CellTable(d, outer->rows[0].firstCell[0]);
    ASSERT_NE(nested, nullptr);
    // The first row holds three lines of text, the second one.
    EXPECT_GT(nested->rows[0].height, 2 * nested->rows[1].height);
    EXPECT_GE(asRead.tableTop, asRead.beforeBottom);
    EXPECT_GE(asRead.afterTop, asRead.tableBottom);
    EXPECT_GT(asRead.outerRowHeight, asRead.afterTop);

    ASSERT_TRUE(ReformatDocument(d, nullptr));
    ASSERT_TRUE(FormatQueuedFlows(d, nullptr));
    EXPECT_EQ(LayoutOfCell(d, outer), asRead);
    FreeScreenFonts(d);
}

}  // namespace
