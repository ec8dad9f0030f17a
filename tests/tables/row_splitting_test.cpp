#include "tables/layout/row_splitting.h"

#include <gtest/gtest.h>

#include <string>

#include "document/formats/column_layout.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "layout/formatter/object_layout.h"
#include "layout/formatter/page_breaking.h"
#include "tables/layout/row_splitting.h"
#include "tables/model/cell_selection.h"
#include "tables/model/table.h"
#include "tests/support/frame_chain_table.h"
#include "tests/support/host_folder.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/rtf_read.h"
#include "tests/support/test_flow.h"
#include "tests/support/test_table.h"

namespace {

class RowSplitting : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    // Lines of text of the given count in one paragraph, a line break after each but the last.
    static std::string Lines(int count) {
        std::string text;
        for (int i = 1; i <= count; ++i) text += (i > 1 ? "\n" : "") + std::string("L") + std::to_string(i);
        return text;
    }
    // Reads the RTF text and lays it out as the idle turns do; the first
    // table paragraph, NULL when there is none.
    const Paragraph* ReadLaidOut(const std::string& rtf) {
        read_ = ReadRtfText(folder_, rtf);
        Document* doc = read_.document.get();
        if (read_.result != 1 || !doc) return nullptr;
        if (!LayoutDevice()) SetCurrentPrinter(nullptr);
        doc->fontContext = LayoutDevice();
        view_ = MakeView(doc, doc->mainFlow);
        if (ReformatDocument(doc, &view_) != 1 || FormatQueuedFlows(doc, &view_) != 1) return nullptr;
        const Paragraph* rows = doc->mainFlow->firstParagraph;
        while (rows && !(rows->flags & kParaTable)) rows = rows->next;
        return rows;
    }
    static const Table* TableOf(Document* doc, const Paragraph* rows) {
        const DocObject* object = ReadObjectAnchor(doc, rows->text, rows->length);
        return object && object->kind == kObjectTable ? static_cast<const TableObject*>(object)->table : nullptr;
    }
    void TearDown() override {
        if (read_.document) FreeScreenFonts(read_.document.get());
    }
    HostFolder folder_;
    RtfReadResult read_;
    DocumentView view_{};

    // A table in the text of one row of two cells, the first `cellLines` lines tall.
    static TableObject* AddTallRowTable(LayoutDocument& d, int cellLines) {
        Table* table = MakeTextTable(d.doc(), 1, 2, "x");
        table->rows[0].firstCell[0].flow = MakeCellFlow(d.doc(), table, Lines(cellLines));
        TableObject* object = AnchorTable(d.doc(), table, d.Add(""));
        object->flags |= kObjectInline;
        return object;
    }
};

// The rows of a cell's text: each row on the block of its page, the blocks in
// order, the first row of each later block at its top, and every row inside
// the page's text. The block of the last row.
int CheckCellRows(const TextFlow* flow, int32_t pageBottom) {
    int block = 0;
    for (const Paragraph* p = flow->firstParagraph; p && p->next; p = p->next) {
        for (int i = 0; i < p->lineCount; ++i) {
            const LineRecord& line = p->lines[i];
            if (!(line.flags & kLineRowStart)) continue;
            const PageRecord& own = flow->pageRecords[LinePage(line)];
            EXPECT_GE(LinePage(line), block) << i;
            if (LinePage(line) > block) {
                EXPECT_EQ(line.rowTop, own.insets[1]) << i;
            }
            block = LinePage(line);
            EXPECT_LE(own.rect[1] + line.textTop + line.textHeight, pageBottom) << i;
        }
    }
    return block;
}

// A tall cell after some lines of text: a row that fits stays whole; a taller
// one fills the page and goes on at the top of the next pages, the text after
// the table below its last part; header rows come again above each part.
TEST_F(RowSplitting, ARowTallerThanTheRoomLeftGoesOnAtTheTopOfTheNextPages) {
    struct Case {
        const char* name;
        int linesBefore;  // exact lines of 1000 above the table
        int cellLines;    // lines of the tall cell
        bool header;      // a header row above the tall row
        uint16_t flags;   // of the tall row
        int rowPage;      // where the tall row starts
        int parts;        // pages it goes on over
    } cases[] = {
        {"a row that fits stays whole", 2, 5, false, 0, 0, 0},
        {"a row at the page foot goes on on the next page", 8, 30, false, 0, 0, 1},
        {"a row of three pages", 2, 110, false, 0, 0, 2},
        {"the header rows come again above the rest", 8, 30, true, 0, 0, 1},
        {"a row kept together moves to the next page whole", 8, 30, false, kRowNoBreak, 1, 0},
        {"a row kept together and taller than a page still goes on", 8, 80, false, kRowNoBreak, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutDocument fresh;
        ASSERT_NE(fresh.doc(), nullptr);
        Document* doc = fresh.doc();
        DocumentView freshView = MakeView(doc, doc->mainFlow);
        const int lineFormat = fresh.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 1000; });
        for (int i = 0; i < c.linesBefore; ++i) fresh.Add("line", lineFormat);
        const int rows = c.header ? 2 : 1;
        Table* table = MakeTextTable(doc, rows, 2, "x");
        if (c.header) table->rows[0].flags = kRowHeader;
        TableRow& tall = table->rows[rows - 1];
        tall.flags = c.flags;
        TableCell& cell = tall.firstCell[0];
        cell.flow = MakeCellFlow(doc, table, Lines(c.cellLines));
        TableObject* object = AnchorTable(doc, table, fresh.Add(""));
        object->flags |= kObjectInline;
        Paragraph* after = fresh.Add("after");
        // As the idle turns do: the cells laid out where their rows landed, and the text again after them.
        ASSERT_EQ(ReformatDocument(doc, &freshView), 1);
        ASSERT_EQ(FormatQueuedFlows(doc, &freshView), 1);
        const PageRecord& page = doc->mainFlow->pageRecords[0];
        const int32_t textTop = page.insets[1], textBottom = page.rect[3] - page.rect[1] - page.insets[3];
        const auto lines = fresh.Rows(object->anchorParagraph);
        ASSERT_EQ(lines.size(), static_cast<size_t>(rows));
        const LineRecord& rowLine = *lines[rows - 1];
        EXPECT_EQ(LinePage(rowLine), c.rowPage);
        EXPECT_EQ(tall.continuedParts, c.parts);
        EXPECT_EQ(CheckCellRows(cell.flow, textBottom), c.parts);
        ASSERT_GT(after->lineCount, 0);
        const LineRecord& next = after->lines[0];
        EXPECT_EQ(LinePage(next), c.rowPage + c.parts);
        if (c.parts == 0) {
            EXPECT_EQ(next.rowTop, rowLine.rowTop + rowLine.rowAdvance);
            continue;
        }
        int32_t headerHeight = 0;
        HeaderRowCount(table, &headerHeight);
        EXPECT_EQ(tall.height, textBottom - tall.position[0]);
        EXPECT_EQ(cell.flow->pageRecords[1].rect[1], textTop + headerHeight);
        EXPECT_EQ(next.rowTop, textTop + headerHeight + tall.continuedHeight);
        EXPECT_GE(doc->mainFlow->pageCount, c.rowPage + c.parts + 1);
    }
}

// A table in a section whose pages are of another size than the first
// page's: its rows break against their own page's text bottom, not the
// first page's. A row that fits its taller page stays whole; a longer one
// fills it and goes on at the top of the next page of its section.
TEST_F(RowSplitting, RowsBreakAgainstTheirOwnPageSize) {
    struct Case {
        const char* name;
        int16_t deeper;  // the section's page bottom beyond the first page's
        int cellLines;
        int parts;
    } cases[] = {
        {"a row that fits a taller page stays whole", 8000, 70, 0},
        {"a longer row fills the taller page first", 8000, 110, 1},
        {"a row fills a shorter page and goes on", -4000, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutDocument fresh;
        Document* doc = fresh.doc();
        DocumentView freshView = MakeView(doc, doc->mainFlow);
        fresh.Add("first section");
        Section section = doc->sections.records[0];
        section.flags = (section.flags & ~kSectionStartMask) | 2;  // the next page
        section.pageRect[3] = static_cast<int16_t>(section.pageRect[3] + c.deeper);
        const int index = AddSection(doc, &section);
        ASSERT_GT(index, 0);
        Paragraph* start = fresh.Add("second section");
        start->flags |= kParaSectionStart;
        start->section = static_cast<uint16_t>(index);
        TableObject* object = AddTallRowTable(fresh, c.cellLines);
        Table* table = object->table;
        TableRow& tall = table->rows[0];
        TableCell& cell = tall.firstCell[0];
        Paragraph* after = fresh.Add("after");
        ASSERT_EQ(ReformatDocument(doc, &freshView), 1);
        ASSERT_EQ(FormatQueuedFlows(doc, &freshView), 1);
        ASSERT_GE(doc->mainFlow->pageCount, 2);
        const PageRecord& page = doc->mainFlow->pageRecords[1];
        ASSERT_EQ(page.rect[3] - page.rect[1], section.pageRect[3] - section.pageRect[1]);
        const int32_t textBottom = page.rect[3] - page.rect[1] - page.insets[3];
        const auto lines = fresh.Rows(object->anchorParagraph);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(LinePage(*lines[0]), 1);
        EXPECT_EQ(tall.continuedParts, c.parts);
        EXPECT_EQ(CheckCellRows(cell.flow, textBottom), c.parts);
        if (c.parts > 0) {
            EXPECT_EQ(tall.height, textBottom - tall.position[0]);
        }
        ASSERT_GT(after->lineCount, 0);
        EXPECT_EQ(LinePage(after->lines[0]), 1 + c.parts);
    }
}

// In two columns filling the page, a row that does not fit its column goes
// on at the top of the next column, and from the last column at the first
// of the next page; its cells' later blocks stand there, and the text after
// the table goes on below the row's last part.
TEST_F(RowSplitting, InColumnsARowGoesOnInTheNextColumns) {
    struct Case {
        const char* name;
        int columnsBefore;  // whole columns of exact lines above the table
        int linesBefore;    // and lines of 1000 more
        int cellLines;
        int parts;
        int partColumns[2];  // the column of each part, 0 or 1
        int partBlocks[2];
        int afterBlock, afterColumn;
    } cases[] = {
        {"a row that fits its column stays whole", 0, 2, 5, 0, {}, {}, 0, 0},
        {"a row at the first column's foot goes on in the second", 0, 8, 30, 1, {1}, {0}, 0, 1},
        {"a row at the second column's foot goes on in the next page's first", 1, 8, 30, 1, {0}, {1}, 1, 0},
        {"a row over three columns", 0, 8, 110, 2, {1, 0}, {0, 1}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutDocument fresh;
        Document* doc = fresh.doc();
        DocumentView freshView = MakeView(doc, doc->mainFlow);
        ColumnLayout columns{};
        columns.columnCount = 2;
        columns.spacing = 400;
        columns.height = kColumnHeightToPageBottom;
        const int layout = AddColumnLayout(doc, &columns);
        ASSERT_GT(layout, 0);
        const int lineFormat = fresh.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 1000; });
        const PageRecord page = doc->mainFlow->pageRecords[0];
        const int32_t textTop = page.insets[1], textBottom = page.rect[3] - page.rect[1] - page.insets[3];
        const int columnLines = (textBottom - textTop) / 1000;
        for (int i = 0; i < c.columnsBefore * columnLines + c.linesBefore; ++i) fresh.Add("line", lineFormat);
        TableObject* object = AddTallRowTable(fresh, c.cellLines);
        Table* table = object->table;
        TableRow& tall = table->rows[0];
        TableCell& cell = tall.firstCell[0];
        Paragraph* after = fresh.Add("after");
        // The whole text in the region of two columns.
        doc->mainFlow->firstParagraph->flags |= kParaColumnRegion;
        for (Paragraph* p = doc->mainFlow->firstParagraph; p; p = p->next)
            p->columnLayout = static_cast<uint16_t>(layout);
        ASSERT_EQ(ReformatDocument(doc, &freshView), 1);
        ASSERT_EQ(FormatQueuedFlows(doc, &freshView), 1);
        const auto lines = fresh.Rows(object->anchorParagraph);
        ASSERT_EQ(lines.size(), 1u);
        const LineRecord& rowLine = *lines[0];
        EXPECT_EQ(LinePage(rowLine), c.columnsBefore / 2);
        EXPECT_EQ(LineColumn(rowLine), c.columnsBefore % 2);
        EXPECT_EQ(tall.continuedParts, c.parts);
        EXPECT_EQ(CheckCellRows(cell.flow, textBottom), c.parts);
        // Where the second column stands right of the first.
        int32_t spacing = columns.spacing;
        const int32_t pitch =
            ColumnWidth(page.rect[2] - page.rect[0] - page.insets[0] - page.insets[2], 2, &spacing) + spacing;
        for (int part = 1; part <= c.parts; ++part) {
            SCOPED_TRACE(part);
            ASSERT_GT(cell.flow->pageCount, part);
            const PageRecord& block = cell.flow->pageRecords[part];
            EXPECT_EQ(block.pageIndex, c.partBlocks[part - 1]);
            EXPECT_EQ(block.rect[0] - cell.flow->pageRecords[0].rect[0],
                      (c.partColumns[part - 1] - LineColumn(rowLine)) * pitch);
            RowPart area{};
            ASSERT_EQ(RowPartArea(table, 0, part, &area), 1);
            EXPECT_EQ(area.block, c.partBlocks[part - 1]);
            EXPECT_EQ(area.shift, block.rect[0] - cell.flow->pageRecords[0].rect[0]);
        }
        ASSERT_GT(after->lineCount, 0);
        EXPECT_EQ(LinePage(after->lines[0]), c.afterBlock);
        EXPECT_EQ(LineColumn(after->lines[0]), c.afterColumn);
        if (c.parts > 0) {
            EXPECT_EQ(tall.height, textBottom - tall.position[0]);
            EXPECT_EQ(after->lines[0].rowTop, textTop + tall.continuedHeight);
        }
    }
}

// A table in the text of two linked frames, the second taller: a row that
// fits the room left in the first frame stays whole; a longer one fills the
// first frame and goes on at the top of the second, against that frame's own
// text bottom, and the text after the table follows below its part there.
// Each block of the cell's text stands where its frame does.
TEST_F(RowSplitting, InLinkedFramesARowGoesOnInTheNextFrame) {
    struct Case {
        const char* name;
        int linesBefore, cellLines;
        int parts;
    } cases[] = {
        {"a row that fits the first frame stays whole", 2, 3, 0},
        {"a row at the first frame's foot goes on in the second", 2, 20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutDocument fresh;
        Document* doc = fresh.doc();
        DocumentView view = MakeView(doc, doc->mainFlow);
        FrameChainTable chain{};
        ASSERT_EQ(MakeFrameChainTable(doc, &view, c.linesBefore, c.cellLines, &chain), 1);
        const TableRow& tall = chain.table->rows[0];
        const TextFlow* cell = tall.firstCell[0].flow;
        const auto rows = fresh.Rows(chain.object->anchorParagraph);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(LinePage(*rows[0]), 0) << "the row starts in the first frame";
        EXPECT_EQ(tall.continuedParts, c.parts);
        const PageRecord* frames = chain.text->pageRecords;
        const auto textBottom = [](const PageRecord& b) { return b.rect[3] - b.rect[1] - b.insets[3]; };
        ASSERT_GT(chain.after->lineCount, 0);
        const LineRecord& after = chain.after->lines[0];
        EXPECT_EQ(LinePage(after), c.parts);
        if (c.parts == 0) continue;
        EXPECT_EQ(tall.height, textBottom(frames[0]) - tall.position[0]);
        ASSERT_EQ(cell->pageCount, 2);
        const PageRecord& part = cell->pageRecords[1];
        EXPECT_EQ(part.pageIndex, frames[1].pageIndex);
        EXPECT_EQ(part.rect[1], frames[1].insets[1]);
        EXPECT_EQ(part.rect[3], textBottom(frames[1])) << "the second frame's own bottom";
        EXPECT_EQ(part.rect[0], cell->pageRecords[0].rect[0]);
        for (const Paragraph* p = cell->firstParagraph; p && p->next; p = p->next)
            for (int i = 0; i < p->lineCount; ++i) {
                const LineRecord& line = p->lines[i];
                const PageRecord& own = cell->pageRecords[LinePage(line)];
                EXPECT_LE(own.rect[1] + line.textTop + line.textHeight, own.rect[3]) << i;
            }
        RowPart area{};
        ASSERT_EQ(RowPartArea(chain.table, 0, 1, &area), 1);
        EXPECT_EQ(area.block, 1);
        EXPECT_EQ(area.shift, 0);
        EXPECT_EQ(area.top, frames[1].insets[1]);
        EXPECT_EQ(after.rowTop, frames[1].insets[1] + tall.continuedHeight);
        // The cell's blocks stand in their frames: the caret and the pen find them there.
        for (int block = 0; block < 2; ++block) {
            SCOPED_TRACE(block);
            int32_t x = 0, y = 0;
            GetFlowBlockOrigin(const_cast<TextFlow*>(cell), block, &x, &y, kOriginWithBlock);
            EXPECT_EQ(x, frames[block].rect[0] + cell->pageRecords[block].rect[0]);
            EXPECT_EQ(y, frames[block].rect[1] + cell->pageRecords[block].rect[1]);
        }
    }
}

// Mirrored margins put the gutter inside: the part of a row on the next page
// stands as far right as that page's text does, not as the row's page's.
TEST_F(RowSplitting, OnMirroredPagesTheNextPagesPartTakesItsPagesGutter) {
    std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\paperw12240\\paperh15840"
        "\\margl1440\\margr1440\\margt1440\\margb1440\\margmirror\\gutter720\\sectd\n";
    for (int i = 0; i < 40; ++i) rtf += "\\pard Before\\par\n";
    std::string tall = "T1";
    for (int i = 2; i <= 30; ++i) tall += "\\par T" + std::to_string(i);
    rtf += "\\trowd\\trgaph108\\cellx3000\\cellx6000\\pard\\intbl " + tall + "\\cell B\\cell\\row\n";
    rtf += "\\pard After the table\\par}\n";
    const Paragraph* rows = ReadLaidOut(rtf);
    ASSERT_NE(rows, nullptr);
    Document* doc = read_.document.get();
    const Table* table = TableOf(doc, rows);
    ASSERT_NE(table, nullptr);
    const TableRow& row = table->rows[0];
    ASSERT_GT(rows->lineCount, 0);
    ASSERT_EQ(LinePage(rows->lines[0]), 0);
    ASSERT_EQ(row.continuedParts, 1);
    const PageRecord* pages = doc->mainFlow->pageRecords;
    const int32_t gutterShift = pages[1].insets[0] - pages[0].insets[0];
    ASSERT_EQ(gutterShift, -600) << "the first page has the gutter left, the second right";
    const TextFlow* cell = row.firstCell[0].flow;
    ASSERT_EQ(cell->pageCount, 2);
    EXPECT_EQ(cell->pageRecords[1].rect[0] - cell->pageRecords[0].rect[0], gutterShift);
    RowPart area{};
    ASSERT_EQ(RowPartArea(table, 0, 1, &area), 1);
    EXPECT_EQ(area.shift, gutterShift);
}

// A table read from an RTF file set in two columns: twelve rows of 3 to 12
// paragraphs in a cell and one of 89 after a line of text. Laid out as
// another word processor lays the same file out: the seventh row breaks
// after the first column's foot, the long last row starts in the second
// column and goes on over both columns of the second page, and the text after
// the table follows it there, on two pages.
TEST_F(RowSplitting, ATableReadFromRtfBreaksItsRowsOverTwoColumns) {
    std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\paperw12240\\paperh15840"
        "\\margl1440\\margr1440\\margt1440\\margb1440\\sectd\\cols2\\colsx360\n\\pard Before the table\\par\n";
    const auto cellText = [](const std::string& name, int count) {
        std::string text = name + "1";
        for (int i = 2; i <= count; ++i) text += "\\par " + name + std::to_string(i);
        return text;
    };
    const auto rowText = [](const std::string& first, const std::string& second) {
        return "\\trowd\\trgaph108\\cellx2000\\cellx4000\\pard\\intbl " + first + "\\cell " + second + "\\cell\\row\n";
    };
    for (int r = 1; r <= 12; ++r)
        rtf += rowText(cellText("R" + std::to_string(r) + "A", 3 + 3 * (r % 4)),
                       cellText("R" + std::to_string(r) + "B", 2));
    rtf += rowText(cellText("T", 89), "Short") + "\\pard After the table\\par}\n";
    const Paragraph* rows = ReadLaidOut(rtf);
    ASSERT_NE(rows, nullptr);
    Document* doc = read_.document.get();
    ASSERT_EQ(rows, doc->mainFlow->firstParagraph->next);
    const Table* table = TableOf(doc, rows);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount, 13);
    EXPECT_EQ(doc->mainFlow->pageCount, 2);
    struct Expected {
        int row, parts;
        int blocks[2];
    } expected[] = {{5, 0, {}}, {6, 1, {0}}, {7, 0, {}}, {12, 2, {1, 1}}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.row);
        EXPECT_EQ(table->rows[e.row].continuedParts, e.parts);
        for (int part = 1; part <= e.parts; ++part) {
            RowPart area{};
            ASSERT_EQ(RowPartArea(table, e.row, part, &area), 1);
            EXPECT_EQ(area.block, e.blocks[part - 1]);
        }
    }
    // Every line of every cell inside its page's text, the last row's in order over its parts.
    const PageRecord& page = doc->mainFlow->pageRecords[0];
    const int32_t textBottom = page.rect[3] - page.rect[1] - page.insets[3];
    for (int r = 0; r < table->rowCount; ++r)
        for (int c = 0; c < 2; ++c) CheckCellRows(table->rows[r].firstCell[c].flow, textBottom);
    const Paragraph* after = rows;
    while (after->next && (after->flags & kParaTable)) after = after->next;
    ASSERT_GT(after->lineCount, 0);
    EXPECT_EQ(LinePage(after->lines[0]), 1);
    EXPECT_EQ(LineColumn(after->lines[0]), 1);
}

// A row whose second cell holds a table, its first cell's text too tall for
// the room left: the nested table's rows cannot go on over pages with it, so
// the row stays whole and moves to the next page, every row of the nested
// table inside that page's text, instead of breaking and leaving the nested
// rows below the page's foot.
TEST_F(RowSplitting, ARowHoldingATableInACellStaysWhole) {
    LayoutDocument d;
    Document* doc = d.doc();
    DocumentView view = MakeView(doc, doc->mainFlow);
    const int exact = d.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 1000; });
    for (int i = 0; i < 8; ++i) d.Add("line", exact);
    TableObject* object = AddTallRowTable(d, 30);
    Table* table = object->table;
    Table* nested = MakeTextTable(doc, 25, 1, "n");
    TableCell& holder = table->rows[0].firstCell[1];
    FreeTextFlow(holder.flow);
    holder.flow = nullptr;
    holder.nested = nested;
    holder.flags = static_cast<uint16_t>((holder.flags & ~kCellKindMask) | kCellNestedTable);
    nested->ownerKind = kTableOwnedByCell;
    nested->owner = table;
    d.Add("After the table");
    ASSERT_EQ(ReformatDocument(doc, &view), 1);
    ASSERT_EQ(FormatQueuedFlows(doc, &view), 1);
    const TableRow& row = table->rows[0];
    EXPECT_EQ(row.continuedParts, 0);
    EXPECT_EQ(row.pageColumn & kLinePageIndexMask, 1);
    const PageRecord& page = doc->mainFlow->pageRecords[1];
    const int32_t textBottom = page.rect[3] - page.rect[1] - page.insets[3];
    for (int r = 0; r < nested->rowCount; ++r) {
        EXPECT_EQ(nested->rows[r].pageColumn & kLinePageIndexMask, 1) << r;
        EXPECT_LE(nested->rows[r].position[0] + nested->rows[r].height, textBottom) << r;
    }
}

}  // namespace

