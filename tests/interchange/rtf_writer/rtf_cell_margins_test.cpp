// Cell margins written as RTF and read back: the row's gap and each cell's
// padding on the sides that differ from it.
#include <vector>

#include "document/model/inline_codes.h"
#include "tables/model/table.h"
#include "tests/interchange/rtf_writer/rtf_writer_fixture.h"
#include "tests/support/cell_tables.h"
#include "tests/support/rtf_read.h"

namespace {

using Margins = std::vector<int16_t>;

Margins MarginsOf(const TableCell& cell) { return Margins(cell.margins, cell.margins + 4); }

void SetMargins(TableCell* cell, const Margins& margins) {
    for (int m = 0; m < 4; ++m) cell->margins[m] = margins[m];
}

// The margins of the first row's cells, and of the first row of each nested table in them after those.
std::vector<Margins> RowMargins(Document* document, const Table* table) {
    std::vector<Margins> out;
    for (int c = 0; table && c < table->rows[0].cellCount; ++c) {
        const TableCell& cell = table->rows[0].firstCell[c];
        out.push_back(MarginsOf(cell));
        for (const Margins& nested : RowMargins(document, CellTable(document, cell))) out.push_back(nested);
    }
    return out;
}

const Table* FirstTableOf(Document* document) {
    for (const Paragraph* p : FlowParagraphs(document->mainFlow)) {
        if (!(p->flags & kParaTable)) continue;
        const DocObject* object = ReadObjectAnchor(document, p->text, p->length);
        if (object && object->kind == kObjectTable) return static_cast<const TableObject*>(object)->table;
    }
    return nullptr;
}

class RtfCellMarginsTest : public RtfWriterTest {};

// A cell holding a nested table has no side margins of its own: the row's gap, all RTF carried of
// them, gave it the gap of the row's first cell, and the nested table narrowed with each save.
// Uneven margins of a text cell came back even.
TEST_F(RtfCellMarginsTest, EachCellKeepsItsMarginsThroughWritesAndReads) {
    SetFlowTexts(doc.get(), {"before", "", "after"});
    Table* outer = MakeTable(1, 3, "o");
    SetMargins(&outer->rows[0].firstCell[0], {60, 0, 60, 0});
    SetMargins(&outer->rows[0].firstCell[1], {30, 24, 90, 48});
    TableCell& host = outer->rows[0].firstCell[2];
    host.flags = kCellNestedTable;
    host.flow = nullptr;
    host.nested = MakeTable(1, 2, "n");
    for (int c = 0; c < 2; ++c) SetMargins(&host.nested->rows[0].firstCell[c], {50, 0, 50, 0});
    AnchorTable(outer);
    const std::vector<Margins> expected = {
        {60, 0, 60, 0}, {30, 24, 90, 48}, {0, 0, 0, 0}, {50, 0, 50, 0}, {50, 0, 50, 0}};
    ASSERT_EQ(RowMargins(doc.get(), outer), expected);

    // Read back twice: the second write gives the bytes of the first write of what was read.
    std::string written = Write();
    for (int pass = 0; pass < 2; ++pass) {
        RtfReadResult read = ReadRtfText(folder, written);
        ASSERT_EQ(read.result, 1);
        EXPECT_EQ(RowMargins(read.document.get(), FirstTableOf(read.document.get())), expected) << written;
        doc = std::move(read.document);
        const std::string again = Write();
        if (pass == 1) {
            EXPECT_EQ(again, written);
        }
        written = again;
    }
}

// Margins read from files: a side without padding keeps the row's gap but is never narrower than its
// line, so that what is written for it reads back the same. A gap narrower than the line came back
// as the line's width and moved the row's gap on the next write.
TEST_F(RtfCellMarginsTest, MarginsReadFromAFileAreWrittenTheSameTwice) {
    const char* rtf =
        "{\\rtf1\\trowd\\trgaph17\\clbrdrl\\brdrs\\brdrw25\\clpadr130\\cellx2138\\clbrdrl\\brdrs\\brdrw14"
        "\\cellx4075\\clbrdrt\\brdrs\\brdrw21\\clpadb187\\cellx5765\\pard\\intbl a\\cell b\\cell c\\cell\\row"
        "\\pard after\\par}";
    RtfReadResult first = ReadRtfText(folder, rtf);
    ASSERT_EQ(first.result, 1);
    const std::vector<Margins> margins = RowMargins(first.document.get(), FirstTableOf(first.document.get()));
    ASSERT_EQ(margins.size(), 3u);
    for (const Margins& cell : margins) EXPECT_GE(cell[0], 14) << "the gap, or the line where that is wider";
    doc = std::move(first.document);
    const std::string written = Write();
    RtfReadResult second = ReadRtfText(folder, written);
    ASSERT_EQ(second.result, 1);
    EXPECT_EQ(RowMargins(second.document.get(), FirstTableOf(second.document.get())), margins);
    doc = std::move(second.document);
    EXPECT_EQ(Write(), written);
}

// A row's gap given after its first cell reaches the cells placed after it: wider than padding may be, or
// below nothing, those cells' margins were written as padding that read back other margins.
TEST_F(RtfCellMarginsTest, AGapGivenAfterTheFirstCellIsBoundedAsPaddingIs) {
    const struct {
        const char* gap;
        Margins second;
    } cases[] = {{"30504", {14400, 0, 14400, 0}}, {"-300", {0, 0, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        const std::string rtf =
            std::string("{\\rtf1\\intbl a\\nestcell{\\*\\nesttableprops\\trgaph") + c.gap + "}b\\par}";
        RtfReadResult first = ReadRtfText(folder, rtf);
        ASSERT_EQ(first.result, 1);
        const std::vector<Margins> margins = RowMargins(first.document.get(), FirstTableOf(first.document.get()));
        ASSERT_EQ(margins.size(), 2u);
        EXPECT_EQ(margins[1], c.second);
        doc = std::move(first.document);
        RtfReadResult second = ReadRtfText(folder, Write());
        ASSERT_EQ(second.result, 1);
        EXPECT_EQ(RowMargins(second.document.get(), FirstTableOf(second.document.get())), margins);
    }
}

}  // namespace
