#include "tests/interchange/rtf_reader/rtf_objects_fixture.h"

#include "document/objects/text_frames.h"
#include "objects/model/form_field_object.h"
#include "objects/model/object_placement.h"
#include "objects/model/ole_object.h"
#include "objects/model/shape_objects.h"
#include "tests/support/cell_tables.h"

namespace {

TEST_F(RtfObjectsTest, ARowOfCellsBecomesATableWithAFlowPerCell) {
    const std::vector<Paragraph*> paragraphs = Read(
        "{\\rtf1 before\\par\\trowd\\clcbpat2\\cellx1440\\cellx2880\\cellx4320"
        "\\pard\\intbl one\\cell two\\cell three\\cell four\\cell\\row\\pard after}");
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_EQ(VisibleText(paragraphs[0]), "before");
    EXPECT_TRUE(paragraphs[1]->flags & kParaTable);
    EXPECT_EQ(VisibleText(paragraphs[2]), "after");
    Table* table = TableOf(doc(), paragraphs[1]);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount, 1);
    ASSERT_EQ(table->rows[0].cellCount, 4);
    const int widths[] = {1200, 1200, 1200, 1200};  // the fourth cell has no boundary
    const char* texts[] = {"one", "two", "three", "four"};
    for (int c = 0; c < 4; ++c) {
        const TableCell& cell = table->rows[0].firstCell[c];
        EXPECT_EQ(cell.width, widths[c]);
        ASSERT_NE(cell.flow, nullptr);
        EXPECT_EQ(FlowTexts(cell.flow), Texts{texts[c]});
    }
    EXPECT_EQ(table->width, 4800);
    // A cell colour without a pattern is a full tint.
    const CellBorders& shaded = doc()->cellBorders.records[table->rows[0].firstCell[0].borders];
    EXPECT_EQ(shaded.shading.pattern, 1);
}

// A cell's alignment given before the word that puts it in the table (as
// other programs write their cells) aligns the cell's text, not the table.
TEST_F(RtfObjectsTest, ACellsAlignmentBeforeItsTableWordLeavesTheTableAtItsLeftEdge) {
    const std::vector<Paragraph*> paragraphs = Read(
        "{\\rtf1 before\\par\\trowd\\cellx1440\\cellx2880\\pard\\qc\\intbl one\\cell\\pard\\intbl two\\cell\\row"
        "\\pard after}");
    ASSERT_EQ(paragraphs.size(), 3u);
    ASSERT_TRUE(paragraphs[1]->flags & kParaTable);
    EXPECT_EQ(doc()->paraFormats.records[paragraphs[1]->paraFormat].flags & kParaAlignMask, 0);
    Table* table = TableOf(doc(), paragraphs[1]);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows[0].cellCount, 2);
    const Paragraph* first = FlowParagraphs(table->rows[0].firstCell[0].flow)[0];
    EXPECT_EQ(doc()->paraFormats.records[first->paraFormat].flags & kParaAlignMask, 2);
}

TEST_F(RtfObjectsTest, MergedCellsAndManyRowsAndBoundaries) {
    std::string boundaries;
    for (int i = 1; i <= 250; ++i) boundaries += "\\clbrdrt\\brdrs\\cellx" + std::to_string(i * 20);
    const std::vector<Paragraph*> paragraphs = Read(
        "{\\rtf1\\trowd\\clmgf\\cellx1440\\clmrg\\cellx2880\\cellx4320\\pard\\intbl a\\cell\\cell b\\cell\\row"
        "\\trowd" +
        boundaries + "\\pard\\intbl c\\cell\\row}");
    ASSERT_FALSE(paragraphs.empty());
    Table* table = TableOf(doc(), paragraphs[0]);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount, 2);
    ASSERT_EQ(table->rows[0].cellCount, 2);
    EXPECT_EQ(table->rows[0].firstCell[0].width, 2400);
    EXPECT_EQ(FlowTexts(table->rows[0].firstCell[1].flow), Texts{"b"});
    EXPECT_EQ(FlowTexts(table->rows[1].firstCell[0].flow), Texts{"c"});
}

TEST_F(RtfObjectsTest, ARowDefinedAfterItsCellsTakesItsWidths) {
    const std::vector<Paragraph*> paragraphs = Read(
        "{\\rtf1\\pard\\intbl one\\cell two\\cell\\trowd\\cellx3000\\cellx7200\\row"
        "\\pard\\intbl three\\cell four\\cell\\trowd\\cellx3000\\cellx7200\\row\\pard after}");
    ASSERT_FALSE(paragraphs.empty());
    Table* table = TableOf(doc(), paragraphs[0]);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount, 2);
    for (int r = 0; r < 2; ++r) {
        ASSERT_EQ(table->rows[r].cellCount, 2);
        EXPECT_EQ(table->rows[r].firstCell[0].width, 2500) << r;
        EXPECT_EQ(table->rows[r].firstCell[1].width, 3500) << r;
    }
    EXPECT_EQ(table->width, 6000);
}

// A row definition without cell edges takes those of the row before, as other word processors read it (the
// edges stay where they were when the row's left edge moves); a first row without any shares the text width
// (8640 twips between the default margins) out among its cells.
TEST_F(RtfObjectsTest, ARowWithoutCellEdgesTakesThoseOfTheRowBefore) {
    const struct {
        const char* rtf;
        std::vector<int16_t> first, second;
    } cases[] = {
        {"{\\rtf1\\trowd\\cellx2400\\cellx8400\\pard\\intbl a\\cell b\\cell\\row"
         "\\trowd\\trgaph108\\pard\\intbl c\\cell d\\cell\\row\\pard after\\par}",
         {2000, 5000},
         {2000, 5000}},
        {"{\\rtf1\\trowd\\pard\\intbl a\\cell b\\cell\\row"
         "\\trowd\\pard\\intbl c\\cell d\\cell\\row\\pard after\\par}",
         {3600, 3600},
         {3600, 3600}},
        {"{\\rtf1\\trowd\\trleft720\\cellx2400\\cellx8400\\pard\\intbl a\\cell b\\cell\\row"
         "\\trowd\\pard\\intbl c\\cell d\\cell\\row\\pard after\\par}",
         {1400, 5000},
         {2000, 5000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        const std::vector<Paragraph*> paragraphs = Read(c.rtf);
        ASSERT_FALSE(paragraphs.empty());
        const Table* table = TableOf(doc(), paragraphs[0]);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rowCount, 2);
        for (int r = 0; r < 2; ++r) {
            ASSERT_EQ(table->rows[r].cellCount, 2);
            const std::vector<int16_t> widths{table->rows[r].firstCell[0].width, table->rows[r].firstCell[1].width};
            EXPECT_EQ(widths, r == 0 ? c.first : c.second) << "row " << r;
        }
        EXPECT_EQ(FlowTexts(table->rows[1].firstCell[1].flow), Texts{"d"});
    }
}

// Cell padding widens the margins inside the cells' lines. Word processors write clpadt for the left
// padding and clpadl for the top one; a side without padding keeps the row's gap, and a padding of 0 is
// no gap at all.
TEST_F(RtfObjectsTest, CellPaddingWidensTheCellsMarginsOnEachSide) {
    const std::vector<Paragraph*> paragraphs = Read(
        "{\\rtf1\\trowd\\trgaph90\\clbrdrt\\brdrs\\brdrw15\\clbrdrl\\brdrs\\brdrw15\\clpadfl3\\clpadl72"
        "\\clpadft3\\clpadt144\\clpadr24\\clpadb144\\cellx3000\\clpadt0\\clpadft3\\cellx6000"
        "\\pard\\intbl a\\cell b\\cell\\row\\pard after\\par}");
    ASSERT_FALSE(paragraphs.empty());
    const Table* table = TableOf(doc(), paragraphs[0]);
    ASSERT_NE(table, nullptr);
    const TableCell& padded = table->rows[0].firstCell[0];
    const TableCell& plain = table->rows[0].firstCell[1];
    const int16_t line = doc()->cellBorders.records[padded.borders].sides[0].width;
    EXPECT_GT(line, 0);
    EXPECT_EQ(std::vector<int16_t>(padded.margins, padded.margins + 4),
              (std::vector<int16_t>{int16_t(line + 120), int16_t(line + 60), 20, 120}));
    EXPECT_EQ(std::vector<int16_t>(plain.margins, plain.margins + 4), (std::vector<int16_t>{0, 0, 75, 0}));
}

TEST_F(RtfObjectsTest, CellsMergedDownShowNoLineBetweenThem) {
    const std::string row =
        "\\trowd\\clbrdrt\\brdrs\\clbrdrb\\brdrs%s\\cellx2000\\clbrdrt\\brdrs\\clbrdrb\\brdrs\\cellx4000"
        "\\pard\\intbl %s\\cell x\\cell\\row";
    const auto make = [&](const char* merge, const char* text) {
        std::string out = row;
        out.replace(out.find("%s"), 2, merge);
        out.replace(out.find("%s"), 2, text);
        return out;
    };
    const std::vector<Paragraph*> paragraphs = Read("{\\rtf1" + make("\\clvmgf", "merged") + make("\\clvmrg", "") +
                                                    make("\\clvmrg", "") + make("", "own") + "\\pard after}");
    ASSERT_FALSE(paragraphs.empty());
    Table* table = TableOf(doc(), paragraphs[0]);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount, 4);
    const auto sides = [&](int r, int c) {
        const CellBorders& b = doc()->cellBorders.records[table->rows[r].firstCell[c].borders];
        return std::pair<int, int>{b.sides[0].kind != 0, b.sides[1].kind != 0};  // top, bottom
    };
    const std::pair<int, int> expected[4] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(sides(r, 0), expected[r]) << r;
        EXPECT_EQ(sides(r, 1), (std::pair<int, int>{1, 1})) << r;  // the column beside keeps its lines
    }
}

// A line a merge takes away leaves its side as one given no line, without the line's colour or width, as
// does a colour given without a line: a side without a line is not written, and would read back other
// than it was read.
TEST_F(RtfObjectsTest, ASideWithoutALineKeepsNothingOfOne) {
    // Each cell looked at has a line, which gives it borders of its own.
    const std::vector<Paragraph*> paragraphs =
        Read("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}"
             "\\trowd\\clbrdrl\\brdrs\\clbrdrb\\brdrdb\\brdrw30\\brdrcf1\\clvmgf\\cellx2000\\cellx4000"
             "\\pard\\intbl a\\cell b\\cell\\row"
             "\\trowd\\clbrdrl\\brdrs\\clbrdrt\\brdrdb\\brdrw30\\brdrcf1\\clvmrg\\cellx2000"
             "\\brdrcf1\\clbrdrr\\brdrs\\cellx4000"  // the colour goes to the second cell's top, which has no line
             "\\pard\\intbl\\cell c\\cell\\row\\pard after}");
    ASSERT_FALSE(paragraphs.empty());
    const Table* table = TableOf(doc(), paragraphs[0]);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount, 2);
    const auto side = [&](int row, int cell, int which) {
        const Border& b = doc()->cellBorders.records[table->rows[row].firstCell[cell].borders].sides[which];
        return std::vector<int>{b.kind, b.width, b.gap, b.outerWidth, b.colour};
    };
    EXPECT_EQ(side(0, 0, 1), side(0, 0, 0));  // the first one's bottom as its top, given no line
    EXPECT_EQ(side(1, 0, 0), side(1, 0, 1));  // the top of the one merged with it as its bottom
    EXPECT_EQ(side(1, 1, 0), side(1, 1, 1));  // a top of a colour alone as the bottom
}

// The row's padding (trpadd words, named for their sides) serves the cells
// that give none of their own, in place of the row's gap: 0 is no gap at all.
TEST_F(RtfObjectsTest, RowPaddingServesTheCellsWithoutTheirOwn) {
    const std::vector<Paragraph*> paragraphs = Read(
        "{\\rtf1\\trowd\\trgaph90\\trpaddl0\\trpaddr48\\trpaddt24\\trpaddfl3\\trpaddfr3\\trpaddft3\\cellx3000"
        "\\clpadt144\\clpadft3\\cellx6000\\pard\\intbl a\\cell b\\cell\\row"
        "\\trowd\\trgaph90\\cellx3000\\pard\\intbl c\\cell\\row\\pard after\\par}");
    ASSERT_FALSE(paragraphs.empty());
    const Table* table = TableOf(doc(), paragraphs[0]);
    ASSERT_NE(table, nullptr);
    const auto margins = [&](int row, int cell) {
        const TableCell& c = table->rows[row].firstCell[cell];
        return std::vector<int16_t>(c.margins, c.margins + 4);
    };
    EXPECT_EQ(margins(0, 0), (std::vector<int16_t>{0, 20, 40, 0}));
    EXPECT_EQ(margins(0, 1), (std::vector<int16_t>{120, 20, 40, 0}));  // its own left padding
    EXPECT_EQ(margins(1, 0), (std::vector<int16_t>{75, 0, 75, 0}));    // a new row definition has none
}

// Cells merged across and down: the words of a cell folded into the one
// before it (\\clmrg) are its own, not those of the cell after the merge.
TEST_F(RtfObjectsTest, ACellAfterCellsMergedBothWaysKeepsItsOwnLines) {
    // The folded cell has shading and padding; the cell after the merge has lines only.
    const std::string folded = "\\clshdng5000\\clcbpat2\\clpadb200\\clpadfb3\\cellx6000";
    const std::string after = "\\clbrdrt\\brdrs\\clbrdrb\\brdrs\\cellx8000";
    const auto make = [&](const char* first, const char* second, const char* text) {
        return std::string("\\trowd\\cellx2000") + first + "\\cellx4000" + second + folded + after +
               "\\pard\\intbl a\\cell " + text + "\\cell\\cell b\\cell\\row";
    };
    const std::vector<Paragraph*> paragraphs =
        Read("{\\rtf1{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}" +
             make("\\clmgf\\clvmgf", "\\clmrg\\clvmgf", "merged") + make("\\clmgf\\clvmrg", "\\clmrg\\clvmrg", "") +
             "\\pard after}");
    ASSERT_FALSE(paragraphs.empty());
    Table* table = TableOf(doc(), paragraphs[0]);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount, 2);
    for (int r = 0; r < 2; ++r) {
        ASSERT_EQ(table->rows[r].cellCount, 3) << r;
        EXPECT_EQ(table->rows[r].firstCell[1].width, 3333) << r;
        const TableCell& last = table->rows[r].firstCell[2];
        const CellBorders& b = doc()->cellBorders.records[last.borders];
        EXPECT_NE(b.sides[0].kind, 0) << r;  // its top line, though the merged cell before it goes on down
        EXPECT_EQ(b.shading.pattern, 0) << r;
        EXPECT_EQ(last.margins[3], b.sides[1].width) << r;
    }
    // Nor does the cell above it lose its bottom line.
    EXPECT_NE(doc()->cellBorders.records[table->rows[0].firstCell[2].borders].sides[1].kind, 0);
}

// A row of more cells than the rows before it does not take a full table
// past 2700 cells: its row definition counts, and it starts the second table.
TEST_F(RtfObjectsTest, AWiderRowAtTheCellLimitStartsTheSecondTable) {
    std::string rows;
    for (int r = 0; r < 899; ++r)
        rows += "\\trowd\\cellx1440\\cellx2880\\cellx4320\\pard\\intbl a\\cell b\\cell c\\cell\\row\n";
    rows +=
        "\\trowd\\cellx1000\\cellx2000\\cellx3000\\cellx4000\\cellx5000\\pard\\intbl 1\\cell 2\\cell 3\\cell 4\\cell "
        "5\\cell\\row\n";
    const std::vector<Paragraph*> paragraphs = Read("{\\rtf1 before\\par " + rows + "\\pard after}");
    ASSERT_EQ(paragraphs.size(), 4u);
    Table* first = TableOf(doc(), paragraphs[1]);
    Table* second = TableOf(doc(), paragraphs[2]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->rowCount, 899);
    EXPECT_EQ(first->cellCount, 2697);
    ASSERT_EQ(second->rowCount, 1);
    EXPECT_EQ(second->cellCount, 5);
    EXPECT_EQ(FlowTexts(second->rows[0].firstCell[4].flow), Texts{"5"});
}

// A table holds 1000 rows and 2700 cells: the rows that fit, then the rest
// as a second table with the same row definition.
TEST_F(RtfObjectsTest, ATableOfMoreThanTheLimitsGoesOnAsASecondTable) {
    const struct { int rows, columns, firstRows; } cases[] = {{1000, 3, 900}, {1200, 1, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows of " << c.columns);
        std::string rows;
        for (int r = 0; r < c.rows; ++r) {
            const std::string n = std::to_string(r);
            rows += "\\trowd";
            for (int k = 1; k <= c.columns; ++k) rows += "\\cellx" + std::to_string(1440 * k);
            rows += "\\pard\\intbl";
            for (int k = 0; k < c.columns; ++k) rows += " " + std::string(1, static_cast<char>('a' + k)) + n + "\\cell";
            rows += "\\row\n";
        }
        const std::vector<Paragraph*> paragraphs = Read("{\\rtf1 before\\par " + rows + "\\pard after}");
        ASSERT_EQ(paragraphs.size(), 4u);
        EXPECT_EQ(VisibleText(paragraphs[3]), "after");
        Table* first = TableOf(doc(), paragraphs[1]);
        Table* second = TableOf(doc(), paragraphs[2]);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        ASSERT_EQ(first->rowCount, c.firstRows);
        EXPECT_EQ(first->cellCount, c.firstRows * c.columns);
        EXPECT_EQ(second->rowCount, c.rows - c.firstRows);
        EXPECT_EQ(second->cellCount, (c.rows - c.firstRows) * c.columns);
        const int split = first->rowCount;
        const std::string lastColumn(1, static_cast<char>('a' + c.columns - 1));
        EXPECT_EQ(FlowTexts(first->rows[split - 1].firstCell[c.columns - 1].flow),
                  Texts{lastColumn + std::to_string(split - 1)});
        EXPECT_EQ(FlowTexts(second->rows[0].firstCell[0].flow), Texts{"a" + std::to_string(split)});
        EXPECT_EQ(FlowTexts(second->rows[second->rowCount - 1].firstCell[c.columns - 1].flow),
                  Texts{lastColumn + std::to_string(c.rows - 1)});
        EXPECT_EQ(second->rows[0].firstCell[0].width, 1200);  // the row definition goes on
    }
}

// The flow of a frame, note, table cell, header or footer whose first
// paragraph holds the text.
TextFlow* FlowWithText(Document* d, const std::string& text) {
    std::vector<TextFlow*> flows;
    std::vector<const Table*> tables;
    for (int i = 0; i < d->objectCount; ++i) {
        DocObject* o = d->objectList[i];
        if (o->kind == kObjectTextFrame) flows.push_back(static_cast<TextFrameObject*>(o)->flow);
        if (o->kind == kObjectTable) tables.push_back(static_cast<TableObject*>(o)->table);
    }
    // Nested tables join the list as they are found.
    for (size_t t = 0; t < tables.size(); ++t) {
        for (int c = 0; c < tables[t]->cellCount; ++c) {
            flows.push_back(tables[t]->cells[c].flow);
            if (tables[t]->cells[c].nested) tables.push_back(tables[t]->cells[c].nested);
        }
    }
    for (int section = 0; section < d->sections.count; ++section)
        for (uint32_t which : {kObjectHeaderFrame, kObjectFooterFrame})
            if (TextFrameObject* frame = FindSectionHeaderFooter(d, section, which)) flows.push_back(frame->flow);
    for (TextFlow* flow : flows)
        if (flow && !FlowTexts(flow).empty() && FlowTexts(flow).front() == text) return flow;
    return nullptr;
}

// Every paragraph of the flow, the final one too, has its rows, one below the other.
void ExpectRowsOneBelowTheOther(const TextFlow* flow) {
    EXPECT_EQ(flow->formatState, kFlowFormatted);
    int32_t top = -1;
    for (const Paragraph* p = flow->firstParagraph; p; p = p->next) {
        ASSERT_GT(p->lineCount, 0) << VisibleText(p);
        EXPECT_GT(p->lines[0].rowTop, top) << VisibleText(p);
        top = p->lines[0].rowTop;
    }
}

// A text laid out as it is read, as in the program.
struct LaidOutCase {
    const char* what;
    const char* rtf;
    std::vector<std::string> text;  // of the flow that starts with the first text
};

void ExpectLaidOutAsRead(const HostFolder& folder, const LaidOutCase& c, const char* first) {
    SCOPED_TRACE(c.what);
    RtfReadResult read = ReadRtfText(folder, c.rtf, 0, true);
    ASSERT_EQ(read.result, 1);
    TextFlow* flow = FlowWithText(read.document.get(), first);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(FlowTexts(flow), c.text);
    ExpectRowsOneBelowTheOther(flow);
    FreeScreenFonts(read.document.get());
}

TEST_F(RtfObjectsTest, AFramesTextIsLaidOutWhereTheFrameEnds) {
    const LaidOutCase cases[] = {
        {"on the page, ended by a plain paragraph",
         "{\\rtf1 one\\par\\pard\\phpg\\pvpg\\posx1440\\posy720\\absw2880\\absh1440 framed\\par more\\par\\pard "
         "after\\par}",
         {"framed", "more"}},
        {"on the page, ended by a frame placed elsewhere",
         "{\\rtf1 one\\par\\pard\\phpg\\pvpg\\posx1440\\posy720\\absw2880 framed\\par"
         "\\pard\\phpg\\pvpg\\posx1440\\posy4000\\absw2880 other\\par\\pard after\\par}",
         {"framed"}},
        {"in a header",
         "{\\rtf1{\\header\\pard\\phpg\\pvpg\\posx1440\\posy720\\absw2880 framed\\par\\pard Head\\par} one\\par}",
         {"framed"}},
        {"in a header waiting for its section",
         "{\\rtf1 one\\sect\\sectd\\pghsxn15840{\\header\\pard\\phpg\\pvpg\\posx1440\\posy720\\absw2880 framed\\par"
         "\\pard Head\\par} two\\par}",
         {"framed"}},
        {"relative to its paragraph: a table of one cell",
         "{\\rtf1 before\\par\\pard\\pvpara\\posx720\\absw2880 framed\\par more\\par\\pard after\\par}",
         {"framed", "more"}},
    };
    for (const LaidOutCase& c : cases) ExpectLaidOutAsRead(folder, c, "framed");
}

TEST_F(RtfObjectsTest, CellNoteHeaderAndFooterTextIsLaidOutAsItIsRead) {
    const LaidOutCase cases[] = {
        {"a table cell",
         "{\\rtf1 before\\par\\trowd\\cellx2880\\cellx5760\\pard\\intbl one\\cell first\\par second\\cell\\row"
         "\\pard after\\par}",
         {"first", "second"}},
        {"a cell of a nested table",
         "{\\rtf1\\trowd\\cellx5760\\pard\\intbl\\itap2 first\\par second\\nestcell{\\*\\nesttableprops"
         "\\trowd\\cellx2880\\nestrow}\\cell\\row\\pard after\\par}",
         {"first", "second"}},
        {"a note", "{\\rtf1 Text{\\super\\chftn}{\\footnote\\pard first\\par second} end\\par}", {"first", "second"}},
        {"a header", "{\\rtf1{\\header\\pard first\\par second\\par} one\\par}", {"first", "second"}},
        // A footer's frame has room for one row above the final paragraph.
        {"a footer", "{\\rtf1{\\footer\\pard first\\par} one\\par}", {"first"}},
        {"a header held until its section starts",
         "{\\rtf1 one\\sect\\sectd\\pghsxn15840{\\header\\pard first\\par second\\par} two\\par}",
         {"first", "second"}},
    };
    for (const LaidOutCase& c : cases) ExpectLaidOutAsRead(folder, c, "first");
}

TEST_F(RtfObjectsTest, ARowIsAsTallAsItsTallestCellsText) {
    // Both rows are taller than their least height; the second by the row of its third paragraph.
    read = ReadRtfText(folder,
                       "{\\rtf1\\trowd\\cellx2880\\cellx5760\\pard\\intbl a\\cell b\\par more\\cell\\row"
                       "\\trowd\\cellx2880\\cellx5760\\pard\\intbl a\\cell tall\\par taller\\par tallest\\cell\\row"
                       "\\pard after\\par}",
                       0, true);
    ASSERT_EQ(read.result, 1);
    TextFlow* tall = FlowWithText(doc(), "tall");
    ASSERT_NE(tall, nullptr);
    const Table* table = static_cast<const Table*>(tall->owner);
    ASSERT_EQ(table->rowCount, 2);
    const std::vector<Paragraph*> paragraphs = FlowParagraphs(tall);
    ASSERT_EQ(paragraphs.size(), 3u);
    ASSERT_GT(paragraphs[2]->lineCount, 0);
    EXPECT_GT(table->rows[0].height, table->rows[0].minHeight);
    EXPECT_EQ(table->rows[1].height - table->rows[0].height, paragraphs[2]->lines[0].rowAdvance);
    // The row is as tall as its tallest cell; the other cell keeps the height
    // its own text needs, so that the row can shrink with the tall text.
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(table->rows[r].firstCell[1].height, table->rows[r].height) << r;
        EXPECT_LT(table->rows[r].firstCell[0].height, table->rows[r].height) << r;
    }
    FreeScreenFonts(doc());
}

// The first baselines of a row's cells line up: the cell of small type moves
// down by the difference of the first lines' ascents, and its row grows.
TEST_F(RtfObjectsTest, TheFirstBaselinesOfARowLineUp) {
    read = ReadRtfText(folder,
                       "{\\rtf1\\trowd\\cellx2880\\cellx5760\\cellx8640\\pard\\intbl\\fs20 small\\cell"
                       "\\fs56 Big\\cell\\fs20 also\\par small\\cell\\row\\pard after\\par}",
                       0, true);
    ASSERT_EQ(read.result, 1);
    TextFlow* big = FlowWithText(doc(), "Big");
    ASSERT_NE(big, nullptr);
    Table* table = static_cast<Table*>(big->owner);
    const TableRow& row = table->rows[0];
    ASSERT_EQ(row.cellCount, 3);
    auto baseline = [&](int column) {
        const Paragraph* first = row.firstCell[column].flow->firstParagraph;
        EXPECT_GT(first->lineCount, 0);
        return first->lines[0].textTop + (first->lines[0].ascent & kAscentMask);
    };
    const int32_t shift = (big->firstParagraph->lines[0].ascent & kAscentMask) -
                          (row.firstCell[0].flow->firstParagraph->lines[0].ascent & kAscentMask);
    ASSERT_GT(shift, 0);
    EXPECT_EQ(baseline(0), baseline(1));
    EXPECT_EQ(baseline(2), baseline(1));
    EXPECT_EQ(row.firstCell[0].flow->pageRecords[0].insets[1], row.firstCell[0].margins[1] + shift);
    EXPECT_EQ(big->pageRecords[0].insets[1], row.firstCell[1].margins[1]);
    // A moved cell is as tall as its moved lines need, and its row with it.
    const Paragraph* second = row.firstCell[2].flow->firstParagraph->next;
    ASSERT_GT(second->lineCount, 0);
    EXPECT_GE(row.firstCell[2].height, second->lines[0].textTop + second->lines[0].textHeight);
    EXPECT_GE(row.height, row.firstCell[2].height);
    FreeScreenFonts(doc());
}

TEST_F(RtfObjectsTest, AFrameTableWithoutAHeightIsAsTallAsItsText) {
    // Each paragraph of the frame's text adds its row to the table's row.
    int32_t rowHeights[2] = {};
    int32_t added = 0;
    const char* texts[] = {"framed", "framed\\par more\\par again"};
    for (int i = 0; i < 2; ++i) {
        read = ReadRtfText(
            folder,
            std::string("{\\rtf1 before\\par\\pard\\pvpara\\posx720\\absw2880 ") + texts[i] + "\\par\\pard after\\par}",
            0, true);
        ASSERT_EQ(read.result, 1);
        TextFlow* flow = FlowWithText(doc(), "framed");
        ASSERT_NE(flow, nullptr);
        const Table* table = static_cast<const Table*>(flow->owner);
        rowHeights[i] = table->rows[0].height;
        EXPECT_EQ(table->cells[0].height, rowHeights[i]);
        if (i == 1)
            for (const Paragraph* p = flow->firstParagraph->next; p->next; p = p->next) added += p->lines[0].rowAdvance;
        FreeScreenFonts(doc());
    }
    EXPECT_GT(added, 0);
    EXPECT_EQ(rowHeights[1] - rowHeights[0], added);
}

TEST_F(RtfObjectsTest, WithoutAMeasuringContextAFramesTextWaitsForTheFirstLayout) {
    const std::vector<Paragraph*> paragraphs =
        Read("{\\rtf1 one\\par\\pard\\phpg\\pvpg\\posx1440\\posy720\\absw2880 framed\\par\\pard after\\par}");
    ASSERT_EQ(paragraphs.size(), 2u);
    TextFlow* flow = FlowWithText(doc(), "framed");
    ASSERT_NE(flow, nullptr);
    EXPECT_GT(flow->formatState, kFlowLaidOutState) << "still queued, not taken as laid out";
    EXPECT_EQ(flow->firstParagraph->lineCount, 0);
    if (!LayoutDevice()) SetCurrentPrinter(nullptr);
    doc()->fontContext = LayoutDevice();
    ASSERT_TRUE(FormatQueuedFlows(doc(), nullptr));
    EXPECT_GT(flow->firstParagraph->lineCount, 0);
    FreeScreenFonts(doc());
}

TEST_F(RtfObjectsTest, RecognisedFieldsBecomeCodesAndOthersKeepTheirResult) {
    const std::vector<Paragraph*> paragraphs = Read(
        "{\\rtf1 p{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}."
        "{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt {\\ul link}}}"
        "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 9}}\\chpgn}");
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(VisibleText(paragraphs[0]), "p.link");
    EXPECT_EQ(FieldCodes(paragraphs[0], 1).size(), 2u);
    EXPECT_EQ(FieldCodes(paragraphs[0], 14).size(), 1u);
}

TEST_F(RtfObjectsTest, HtmlTextOfAHyperlinkCarriesTheLinkAndARuleBecomesARuleObject) {
    const std::vector<Paragraph*> paragraphs = Read(
        "{\\rtf1 a{\\field{\\*\\fldinst {\\field{\\*\\fldinst HTMLATTR HREF=\"http://example.org/p#sec\"}}"
        "HTMLTEXT <A_HYPERLINK> linked words}}b"
        "{\\field{\\*\\fldinst HTMLTEXT <BODY RULE=1 WIDTH=50 SIZE=3 NOSHADE ALIGN=left}}c}");
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(VisibleText(paragraphs[0]), "alinked wordsbc");
    std::vector<int> links;
    for (const auto& [kind, value] : AttributeCodes(paragraphs[0]))
        if (kind == kKindHyperlink) links.push_back(value);
    ASSERT_EQ(links.size(), 2u);
    ASSERT_GT(links[0], 0);
    EXPECT_EQ(links[1], 0) << "the link ends with its text";
    const HyperlinkEntry& link = doc()->hyperlinks.records[links[0]];
    EXPECT_STREQ(link.address, "http://example.org/p");
    EXPECT_STREQ(link.anchor, "sec");

    const std::vector<DocObject*> objects = AnchoredObjects(paragraphs[0]);
    ASSERT_EQ(objects.size(), 1u);
    ASSERT_EQ(objects[0]->kind, kObjectRule);
    const auto* rule = static_cast<RuleObject*>(objects[0]);
    EXPECT_EQ(rule->ruleWidth, 50);
    EXPECT_EQ(rule->ruleFlags & (kRuleWidthPercent | 0x02), 0) << "a width without % and no shade";
    EXPECT_EQ(rule->alignment, 0);
    EXPECT_GT(rule->thickness, 0);
    EXPECT_TRUE(rule->flags & kObjectInline);
}

TEST_F(RtfObjectsTest, HtmlAttributesSetColoursAlignmentAndPicturesOnlyFromTheDocumentsFolder) {
    std::string bitmap(58, '\0');
    bitmap.replace(0, 2, "BM");
    bitmap[10] = 54, bitmap[14] = 40, bitmap[18] = 1, bitmap[22] = 1, bitmap[26] = 1, bitmap[28] = 24;
    folder.write("pic.bmp", bitmap);
    const std::vector<Paragraph*> paragraphs = Read(
        "{\\rtf1{\\field{\\*\\fldinst HTMLATTR <BODY TEXT=\"#FF0000\" BGCOLOR=\"#00FF00\" LINK=\"#0000FF\" "
        "VLINK=\"#010203\" ALINK=\"#040506\" BACKGROUND=\"pics/bg.gif\" >}}"
        "{\\field{\\*\\fldinst HTMLATTR ALIGN=right}}\\plain right\\par "
        "{\\field{\\*\\fldinst {\\field{\\*\\fldinst HTMLATTR SRC=\"pic.bmp\"}}HTMLTEXT <IMG_FIELD}}\\par "
        "{\\field{\\*\\fldinst {\\field{\\*\\fldinst HTMLATTR SRC=\"file:///etc/passwd\"}}HTMLTEXT <IMG_FIELD}}"
        "{\\field{\\*\\fldinst HTMLATTR BACKGROUND=\"../out.gif\"}}end}");
    ASSERT_EQ(paragraphs.size(), 3u);
    SelectDocumentPalette(doc());
    const struct {
        uint16_t colour;
        COLORREF rgb;
    } colours[] = {{doc()->backgroundColour, RGB(0, 0xFF, 0)},
                   {doc()->hyperlinkColour, RGB(0, 0, 0xFF)},
                   {doc()->linkColour2, RGB(1, 2, 3)},
                   {doc()->linkColour3, RGB(4, 5, 6)}};
    for (const auto& c : colours) {
        ASSERT_GT(c.colour, 0);
        EXPECT_EQ(GetPaletteColor(nullptr, c.colour - 1), c.rgb);
    }
    EXPECT_EQ(GetPaletteColor(nullptr, BaseCharFormatOf(doc(), paragraphs[0]).colour), RGB(0xFF, 0, 0))
        << "the text colour is what characters reset to";
    EXPECT_EQ(std::string(doc()->backgroundPicture), folder.text("pics\\bg.gif")) << "a path outside is not taken";
    EXPECT_EQ(FormatOf(doc(), paragraphs[0]).flags & kParaAlignMask, 1);
    EXPECT_EQ(FormatOf(doc(), paragraphs[1]).flags & kParaAlignMask, 0) << "the alignment is taken once";
    int pictures = 0;
    for (int i = 0; i < doc()->objectCount; ++i) {
        if (doc()->objectList[i]->kind != kObjectPicture) continue;
        ++pictures;
        EXPECT_EQ(std::string(static_cast<PictureObject*>(doc()->objectList[i])->picture.path), folder.text("pic.bmp"));
    }
    EXPECT_EQ(pictures, 1) << "only the picture inside the document's folder";
}

TEST_F(RtfObjectsTest, BookmarksIndexEntriesAndFormulasLeaveCodes) {
    const std::vector<Paragraph*> paragraphs =
        Read("{\\rtf1 a{\\*\\bkmkstart " + std::string(40, 'n') + "}b{\\xe Fruit:Apple}c{\\*\\bkmkend x}}");
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(VisibleText(paragraphs[0]), "abc");
    ASSERT_EQ(doc()->bookmarks.count, 1);
    EXPECT_EQ(std::strlen(doc()->bookmarks.records[0].name), 19u);
    ASSERT_EQ(FieldCodes(paragraphs[0], kFieldBookmark).size(), 1u);
    const std::vector<const char*> entries = FieldCodes(paragraphs[0], kFieldIndexEntry);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_STREQ(FieldData(entries[0]) + 6, "Fruit:Apple");
    EXPECT_STREQ(doc()->indexEntries.records[0]->text, "Fruit:Apple");
}

// Groups inside a bookmark's name or an index entry's text leave codes where the text is collected: the
// name and the entry keep only the text around them.
TEST_F(RtfObjectsTest, BookmarkNamesAndIndexEntriesKeepNoCodesOfGroupsInside) {
    const std::vector<Paragraph*> paragraphs =
        Read("{\\rtf1 a{\\*\\bkmkstart n{\\xe Inner}m}b{\\xe Fr{\\field{\\*\\fldinst PAGE}}u{\\b i}t}c}");
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(VisibleText(paragraphs[0]), "abc");
    ASSERT_EQ(doc()->bookmarks.count, 1);
    EXPECT_STREQ(doc()->bookmarks.records[0].name, "nm");
    const std::vector<const char*> entries = FieldCodes(paragraphs[0], kFieldIndexEntry);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_STREQ(FieldData(entries[0]) + 6, "Fruit");
}

TEST_F(RtfObjectsTest, FootnotesMoveTheirTextIntoANoteFrame) {
    const struct {
        std::string rtf;
        const char* text;
        std::vector<const char*> marks;  // "" numbered, no mark of its own
        std::vector<Texts> notes;
    } cases[] = {
        {"{\\rtf1 Text{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} Note text.} more{\\super *}"
         "{\\footnote\\pard{\\super *} Starred.} end}",
         "Text more end",
         {"", "*"},
         {Texts{" Note text."}, Texts{" Starred."}}},
        // A mark of several characters, some given by escapes, is one run of text tokens.
        {"{\\rtf1 Text {\\super a\\'e4b{\\footnote\\pard{a\\'e4b} Own.}} end}",
         "Text  end",
         {"a\xe4"
          "b"},
         {Texts{" Own."}}},
        // Text that a word ends before the note is no mark: the note keeps the mark of its own group.
        {"{\\rtf1 Text\\super{\\footnote\\pard{r} Own.}\\nosupersub  end}", "Text end", {"r"}, {Texts{" Own."}}},
        // As another program writes it: the ignorable mark before the footnote
        // word, the number inside the note and its text in a group of its own.
        {"{\\rtf1 {A note follows}{{\\super \\chftn{\\*\\footnote \\chftn\\pard\\plain {Note text}}}}"
         "{ this word.}\\par}",
         "A note follows this word.",
         {""},
         {Texts{"Note text"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<Paragraph*> paragraphs = Read(c.rtf);
        ASSERT_EQ(paragraphs.size(), 1u);
        EXPECT_EQ(VisibleText(paragraphs[0]), c.text);
        const std::vector<const char*> references = FieldCodes(paragraphs[0], kFieldFootnote);
        ASSERT_EQ(references.size(), c.notes.size());
        for (size_t i = 0; i < references.size(); ++i) {
            EXPECT_STREQ(FieldData(references[i]) + kFootnoteMarkOffset, c.marks[i]);
            DocObject* note = FootnoteFrameOfCode(doc(), references[i]);
            ASSERT_NE(note, nullptr);
            TextFlow* flow = static_cast<TextFrameObject*>(note)->flow;
            ASSERT_EQ(FlowTexts(flow), c.notes[i]);
            EXPECT_EQ(FieldCodes(FlowParagraphs(flow)[0], kFieldFootnote).size(), 1u) << "the note's own mark";
        }
        // The numbered reference is raised as its number is, 6 half-points of 12 points.
        const std::vector<std::pair<int, int>> codes = AttributeCodes(paragraphs[0]);
        EXPECT_NE(std::find(codes.begin(), codes.end(), std::pair<int, int>{kKindOffset, 25}), codes.end());
    }
}

TEST_F(RtfObjectsTest, ADropDownFormFieldKeepsItsEntries) {
    const std::vector<Paragraph*> paragraphs = Read(
        "{\\rtf1 x{\\field{\\*\\fldinst {FORMDROPDOWN }{\\*\\formfield{\\fftype2\\ffres1{\\*\\ffname Pick}"
        "{\\*\\ffl one}{\\*\\ffl two}{\\*\\ffl three}}}}{\\fldrslt two}}y}");
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(VisibleText(paragraphs[0]), "xy");
    const std::vector<DocObject*> objects = AnchoredObjects(paragraphs[0]);
    ASSERT_EQ(objects.size(), 1u);
    DocObject* object = objects[0];
    ASSERT_EQ(object->kind, kObjectDropDown);
    auto* field = static_cast<FormFieldObject*>(object);
    EXPECT_EQ(field->value, 1);
    EXPECT_EQ(field->entryCount, 3);
    EXPECT_EQ(std::string(field->entries, field->entriesSize), std::string("one\0two\0three\0", 14));
    EXPECT_STREQ(object->name, "Pick");
}

// Groups inside a form field's texts (an index entry, a field) leave codes in what is read there: the
// field's name, default text and entries keep only the text, never a code cut short at its first NUL, nor
// an optional hyphen.
TEST_F(RtfObjectsTest, FormFieldTextsKeepNoCodesOfGroupsInside) {
    const std::vector<Paragraph*> paragraphs = Read(
        "{\\rtf1 x{\\field{\\*\\fldinst {FORMTEXT }{\\*\\formfield{\\fftype0{\\*\\ffname Na\\-{\\xe Entry}me}"
        "{\\*\\ffdeftext ab{\\xe Entry}c{\\field{\\*\\fldinst PAGE}}d}}}}{\\fldrslt abcd}}"
        "{\\field{\\*\\fldinst {FORMDROPDOWN }{\\*\\formfield{\\fftype2{\\*\\ffl o{\\xe Entry}ne}"
        "{\\*\\ffl t{\\super w}{\\field{\\*\\fldinst PAGE}}\\-o}}}}{\\fldrslt one}}y}");
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(VisibleText(paragraphs[0]), "xy");
    const std::vector<DocObject*> objects = AnchoredObjects(paragraphs[0]);
    ASSERT_EQ(objects.size(), 2u);
    ASSERT_EQ(objects[0]->kind, kObjectTextFrame);
    EXPECT_STREQ(objects[0]->name, "Name");
    const Paragraph* shown = static_cast<TextFrameObject*>(objects[0])->flow->firstParagraph;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::string(shown->text, shown->length), "abcd");
    ASSERT_EQ(objects[1]->kind, kObjectDropDown);
    const auto* list = static_cast<FormFieldObject*>(objects[1]);
    EXPECT_EQ(list->entryCount, 2);
    EXPECT_EQ(std::string(list->entries, list->entriesSize), std::string("one\0two\0", 8));
}

TEST_F(RtfObjectsTest, ContentsFieldsSetTheDepth) {
    const struct {
        const char* instruction;
        int depth;
    } cases[] = {{"TOC \\\\o \"1-3\"", 3}, {"TOC \\\\o \"2\"", 2}, {"TOC \\\\o", 15}};
    for (const auto& c : cases) {
        Read(std::string("{\\rtf1{\\field{\\*\\fldinst ") + c.instruction + "}{\\fldrslt Entry\\par}}}");
        EXPECT_EQ(doc()->contentsDepth, c.depth) << c.instruction;
    }
}

TEST_F(RtfObjectsTest, IncludedPicturesOutsideTheDocumentFolderAreNotLoaded) {
    folder.write("inside.bmp", "not really");
    const char* cases[] = {"INCLUDEPICTURE \"/etc/passwd\"", "INCLUDEPICTURE \"..\\\\\\\\secret.bmp\"",
                           "INCLUDEPICTURE \"C:\\\\\\\\x.bmp\"", "INCLUDEPICTURE \"http://host/x.png\""};
    for (const char* instruction : cases) {
        Read(std::string("{\\rtf1 a{\\field{\\*\\fldinst ") + instruction + "}{\\fldrslt kept}}}");
        EXPECT_EQ(FlowTexts(doc()->mainFlow), Texts{"akept"}) << instruction;
        EXPECT_EQ(doc()->objectCount, 0) << instruction;
    }
}

TEST_F(RtfObjectsTest, MetafileDataSplitOverRunsBecomesAPictureFile) {
    // A placeable header is written before the data; hex digits pair across runs.
    const std::vector<Paragraph*> paragraphs =
        Read("{\\rtf1 a{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 0102030{\\v x}405}b}");
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(VisibleText(paragraphs[0]), "ab");
    DocObject* object = ReadObjectAnchor(doc(), paragraphs[0]->text + 1, paragraphs[0]->length - 1);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->kind, kObjectPicture);
    EXPECT_EQ(object->width, 1200);
    EXPECT_EQ(object->height, 600);
    const PictureRef& picture = static_cast<PictureObject*>(object)->picture;
    EXPECT_TRUE(picture.flags & kPictureOwnTempFile);
    const std::string bytes = PictureFileStart(picture);
    ASSERT_EQ(bytes.size(), 22u + 5u);
    EXPECT_EQ(FileU32(bytes, 0), kPlaceableMetafileKey);
    EXPECT_EQ(FileU16(bytes, 14), 2540u);
    EXPECT_EQ(bytes.substr(22), std::string("\x01\x02\x03\x04\x05", 5));
}

TEST_F(RtfObjectsTest, PictureFilesGoWithTheDocumentAndLinkedFilesStay) {
    IsolatedTempFolder temp;
    folder.write("linked.bmp", "not a picture");
    // Two pictures of their own, one without size (left out), and two
    // pictures linked to a file of the document's folder, one without size.
    const std::string picture = "{\\pict\\pngblip\\picw2\\pich1\\picwgoal1440\\pichgoal720 89504e470d0a1a0a}";
    const std::string linked = "{\\field{\\*\\fldinst INCLUDEPICTURE \"linked.bmp\"}{\\fldrslt {\\pict\\wmetafile8";
    Read("{\\rtf1 a" + picture + picture + "{\\pict\\wmetafile8 0102}" + linked + "\\picwgoal1440\\pichgoal720 01}}}" +
         linked + " 01}}}b}");
    int pictures = 0, linkedPictures = 0;
    for (int i = 0; i < doc()->objectCount; ++i) {
        const DocObject* object = doc()->objectList[i];
        if (object->kind != kObjectPicture) continue;
        ++pictures;
        linkedPictures +=
            std::string(static_cast<const PictureObject*>(object)->picture.path) == folder.text("linked.bmp");
    }
    EXPECT_EQ(pictures, 3);
    EXPECT_EQ(linkedPictures, 1);
    EXPECT_EQ(temp.PictureFiles(), 2);
    read.document.reset();
    EXPECT_EQ(temp.PictureFiles(), 0);
    EXPECT_EQ(folder.read("linked.bmp"), "not a picture");
}

// Other programs write a picture twice: as it is, in a group older readers
// pass over, and as a metafile for them. The picture itself is read, once.
TEST_F(RtfObjectsTest, OfAPictureWrittenTwiceThePictureItselfIsRead) {
    const std::vector<Paragraph*> paragraphs = Read(
        "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip\\picw2\\pich1\\picwgoal1440\\pichgoal720 89504e470d0a1a0a}}"
        "{\\nonshppict{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 0102}}b}");
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(VisibleText(paragraphs[0]), "ab");
    ASSERT_EQ(doc()->objectCount, 1);
    const DocObject* object = doc()->objectList[0];
    ASSERT_EQ(object->kind, kObjectPicture);
    EXPECT_EQ(PictureFileStart(static_cast<const PictureObject*>(object)->picture).substr(0, 4), "\x89PNG");
}

// The line other programs give a picture in its shape properties goes round
// it; the picture keeps its size inside the line.
TEST_F(RtfObjectsTest, APicturesLineFromItsPropertiesGoesRoundIt) {
    const struct {
        const char* properties;
        uint8_t kind;
        int16_t width;
    } cases[] = {
        {"{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn fLine}{\\sv 1}}{\\sp{\\sn lineWidth}{\\sv 25400}}", kBorderSingle,
         33},
        {"{\\sp{\\sn fLine}{\\sv 1}}", kBorderSingle, 12},  // three quarters of a point
        {"{\\sp{\\sn fLine}{\\sv 0}}{\\sp{\\sn lineWidth}{\\sv 25400}}", kBorderNone, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.properties);
        const std::vector<Paragraph*> paragraphs =
            Read(std::string("{\\rtf1 a{\\*\\shppict{\\pict{\\*\\picprop") + c.properties +
                 "}\\pngblip\\picw2\\pich1\\picwgoal1440\\pichgoal720 89504e470d0a1a0a}}b}");
        ASSERT_EQ(paragraphs.size(), 1u);
        EXPECT_EQ(VisibleText(paragraphs[0]), "ab");
        const std::vector<DocObject*> objects = AnchoredObjects(paragraphs[0]);
        ASSERT_EQ(objects.size(), 1u);
        ASSERT_EQ(objects[0]->kind, kObjectPicture);
        const auto* picture = static_cast<const PictureObject*>(objects[0]);
        for (const Border& side : picture->borders) {
            EXPECT_EQ(side.kind, c.kind);
            EXPECT_EQ(side.width, c.width);
        }
        for (int16_t inset : picture->insets) EXPECT_EQ(inset, c.width);
        EXPECT_EQ(picture->width, 1200 + 2 * c.width);
        EXPECT_EQ(picture->height, 600 + 2 * c.width);
    }
}

TEST_F(RtfObjectsTest, RawBitmapBytesAreBoundedByTheFile) {
    const std::vector<Paragraph*> paragraphs =
        Read("{\\rtf1 a{\\pict\\dibitmap0\\picwgoal1440\\pichgoal1440\\bin999999 BMxy}}");
    ASSERT_FALSE(paragraphs.empty());
    EXPECT_EQ(VisibleText(paragraphs[0]), "a");
}

// An embedded object with data and size is kept in the text, its result
// passed over; one without either is left out, and the opener warns.
TEST_F(RtfObjectsTest, EmbeddedObjectsWithDataAndSizeAreKeptOthersLeftOutAndReported) {
    const struct {
        const char* name;
        const char* object;
        std::vector<uint8_t> data;  // empty: left out
    } cases[] = {
        {"kept",
         "{\\object\\objemb\\objw1440\\objh720{\\*\\objdata 01 0\n2ff}{\\result{\\pict\\wmetafile8 01}}}",
         {0x01, 0x02, 0xFF}},
        {"without a size", "{\\object\\objemb{\\*\\objdata 0102}{\\result{\\pict\\wmetafile8 01}}}", {}},
        {"linked, without data", "{\\object\\objlink\\objw1440\\objh720{\\*\\objclass Sheet}}", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TheDocumentOpening()->objectsLeftOut = 0;
        const std::vector<Paragraph*> paragraphs = Read(std::string("{\\rtf1 a") + c.object + "b}");
        EXPECT_EQ(FlowTexts(doc()->mainFlow), Texts{"ab"});
        ASSERT_EQ(paragraphs.size(), 1u);
        const std::vector<DocObject*> objects = AnchoredObjects(paragraphs[0]);
        EXPECT_EQ(TheDocumentOpening()->objectsLeftOut, c.data.empty() ? 1 : 0);
        if (c.data.empty()) {
            EXPECT_TRUE(objects.empty());
            continue;
        }
        ASSERT_EQ(objects.size(), 1u);
        ASSERT_EQ(objects[0]->kind, kObjectOle);
        const auto* ole = static_cast<const OleObject*>(objects[0]);
        EXPECT_EQ(ole->width, 1200);
        EXPECT_EQ(ole->height, 600);
        EXPECT_EQ(std::vector<uint8_t>(ole->data, ole->data + ole->dataSize), c.data);
    }
}

TEST_F(RtfObjectsTest, TheInformationGroupFillsTheSummary) {
    Read(
        "{\\rtf1{\\info{\\title The Title}{\\author Ann}{\\unknownitem x}{\\operator Bob}"
        "{\\creatim\\yr2001\\mo5\\dy17\\hr10\\min30}}body}");
    ASSERT_NE(doc()->summary, nullptr);
    EXPECT_STREQ(doc()->summary->title, "The Title");
    EXPECT_STREQ(doc()->summary->author, "Ann");
    ASSERT_NE(doc()->lastEditorFirstName, nullptr);
    EXPECT_STREQ(doc()->lastEditorFirstName, "Bob");
    const int32_t created = static_cast<int32_t>(doc()->created);
    const CalendarTime* time = SecondsToCalendar(&created);
    EXPECT_EQ(time->yearSince1900, 101);
    EXPECT_EQ(time->month, 4);
    EXPECT_EQ(time->dayOfMonth, 17);
    EXPECT_EQ(FlowTexts(doc()->mainFlow), Texts{"body"});
}

}  // namespace

TEST_F(RtfObjectsTest, PngAndJpegPicturesAreKeptAsTheirFiles) {
    const struct {
        const char* rtf;
        std::string bytes;
    } cases[] = {
        {"{\\rtf1 a{\\pict\\pngblip\\picw2\\pich1\\picwgoal1440\\pichgoal720 89504e470d0a1a0a}b}",
         std::string("\x89PNG\r\n\x1a\n", 8)},
        {"{\\rtf1 a{\\pict\\jpegblip\\picw2\\pich1\\picwgoal1440\\pichgoal720\\bin4 \xFF\xD8\xFF\xE0}b}",
         std::string("\xFF\xD8\xFF\xE0", 4)},
    };
    for (const auto& c : cases) {
        const std::vector<Paragraph*> paragraphs = Read(c.rtf);
        ASSERT_EQ(paragraphs.size(), 1u) << c.rtf;
        EXPECT_EQ(VisibleText(paragraphs[0]), "ab");
        DocObject* object = ReadObjectAnchor(doc(), paragraphs[0]->text + 1, paragraphs[0]->length - 1);
        ASSERT_NE(object, nullptr) << c.rtf;
        ASSERT_EQ(object->kind, kObjectPicture);
        EXPECT_EQ(object->width, 1200);
        const PictureRef& picture = static_cast<PictureObject*>(object)->picture;
        EXPECT_EQ(picture.pixelWidth, 2);
        EXPECT_EQ(PictureFileStart(picture), c.bytes) << c.rtf;
    }
}

// Crops below nothing cut nothing, and those that would take all of a side leave 1 %.
TEST_F(RtfObjectsTest, CropsOfAnotherFileStayWithinThePicture) {
    const std::vector<Paragraph*> paragraphs = Read(
        "{\\rtf1 a{\\pict\\pngblip\\picw2\\pich1\\picwgoal1440\\pichgoal720\\piccropl-300\\piccropr1500"
        "\\piccropt360 89504e470d0a1a0a}b}");
    ASSERT_EQ(paragraphs.size(), 1u);
    const std::vector<DocObject*> objects = AnchoredObjects(paragraphs[0]);
    ASSERT_EQ(objects.size(), 1u);
    ASSERT_EQ(objects[0]->kind, kObjectPicture);
    const int16_t* crops = static_cast<PictureObject*>(objects[0])->picture.cropShare;
    EXPECT_EQ(std::vector<int16_t>(crops, crops + 4), (std::vector<int16_t>{0, 5000, 9900, 0}));
    EXPECT_EQ(objects[0]->width, 12);
    EXPECT_EQ(objects[0]->height, 300);
}

// PNG and JPEG data are whole picture files: the scales still size the
// picture, after the crops have cut its goal.
TEST_F(RtfObjectsTest, ScalesSizePngAndJpegPicturesLikeOtherPictures) {
    const struct {
        const char* file;
        const char* words;
        int32_t width, height;  // 1/1200 inch
    } cases[] = {
        {"colours.png", "\\pngblip\\picw7\\pich5\\picwgoal1440\\pichgoal720\\picscalex150\\picscaley200\\piccropl360",
         1350, 1200},
        {"colours.jpg", "\\jpegblip\\picw7\\pich5\\picwgoal1440\\pichgoal720\\picscalex50\\picscaley50", 600, 300},
    };
    for (const auto& c : cases) {
        std::string hex;
        for (unsigned char byte :
             HostFolder::ReadHost(std::string(QWK_SOURCE_DIR) + "/tests/data/pictures/" + c.file)) {
            static const char kDigits[] = "0123456789abcdef";
            hex += kDigits[byte >> 4];
            hex += kDigits[byte & 15];
        }
        const std::vector<Paragraph*> paragraphs = Read("{\\rtf1 a{\\pict" + std::string(c.words) + " " + hex + "}b}");
        ASSERT_EQ(paragraphs.size(), 1u) << c.file;
        const std::vector<DocObject*> objects = AnchoredObjects(paragraphs[0]);
        ASSERT_EQ(objects.size(), 1u) << c.file;
        ASSERT_EQ(objects[0]->kind, kObjectPicture);
        EXPECT_EQ(static_cast<PictureObject*>(objects[0])->picture.sizesFromGroup, 0) << c.file;
        EXPECT_EQ(objects[0]->width, c.width) << c.file;
        EXPECT_EQ(objects[0]->height, c.height) << c.file;
    }
}

namespace {

// A note's own paragraph words (as word processors write every note) ended the
// table or frame the note stood in: the table was lost, the frame's text too.
TEST_F(RtfObjectsTest, ANoteInACellOrAFrameLeavesItWhole) {
    const struct {
        const char* what;
        const char* rtf;
        Texts main;
        Texts framed;  // the first paragraphs of the first table's first cell
    } cases[] = {
        {"a cell",
         "{\\rtf1\\trowd\\cellx1000\\cellx2000\\pard\\intbl a{\\super\\chftn}{\\footnote\\pard\\plain\\s2 "
         "{\\super\\chftn} note}b\\cell c\\cell\\row\\pard d\\par}",
         {"", "d"},
         {"ab"}},
        {"a frame",
         "{\\rtf1 a\\par\\pard\\pvpara\\posx720\\absw2000 f{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} "
         "note}g\\par"
         " h\\par\\pard after\\par}",
         {"a", "", "after"},
         {"fg", "h"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Paragraph*> paragraphs = Read(c.rtf);
        ASSERT_EQ(FlowTexts(doc()->mainFlow), c.main);
        const Paragraph* anchor = paragraphs[c.main.size() - 2];
        ASSERT_TRUE(anchor->flags & kParaTable);
        const Table* table = TableOf(doc(), anchor);
        ASSERT_NE(table, nullptr);
        ASSERT_NE(table->cells[0].flow, nullptr);
        EXPECT_EQ(FlowTexts(table->cells[0].flow), c.framed);
        if (table->cellCount > 1) {
            EXPECT_EQ(FlowTexts(table->cells[1].flow), Texts{"c"});
        }
        TextFlow* note = FlowWithText(doc(), " note");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(FlowTexts(note), Texts{" note"});
    }
}

}  // namespace

namespace {

// The text another program wrote beside a nested table in its cell was
// dropped, then moved into the nested table's cells. It stays in the cell, the
// table standing between as a table paragraph, in the order it is read.
TEST_F(RtfObjectsTest, TextBesideANestedTableStaysInItsCellInFileOrder) {
    const std::vector<Paragraph*> paragraphs = Read(kTextAroundNestedTableRtf);
    ASSERT_EQ(paragraphs.size(), 2u);
    const Table* table = TableOf(doc(), paragraphs[0]);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(CellTexts(doc(), table), "[before/{[n|m]}/after|x]");
    const TableCell& host = table->rows[0].firstCell[0];
    EXPECT_EQ(host.flags & kCellKindMask, kCellText);
    // The nested table hangs in the cell's text as a table does in the main text.
    const std::vector<Paragraph*> cellText = FlowParagraphs(host.flow);
    ASSERT_EQ(cellText.size(), 3u);
    const DocObject* object = ReadObjectAnchor(doc(), cellText[1]->text, cellText[1]->length);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->anchorFlow, host.flow);
    EXPECT_EQ(object->anchorParagraph, cellText[1]);
    const Table* nested = static_cast<const TableObject*>(object)->table;
    EXPECT_EQ(nested->ownerKind, kTableOwnedByObject);
    EXPECT_EQ(cellText[1]->length, kAnchorCodeLength * nested->rowCount);
    EXPECT_EQ(nested->rows[0].firstCell[1].width, 1000 * 1200 / 1440);
}

}  // namespace

namespace {

std::string ShapeRtf(const std::string& words, const std::string& properties) {
    return "{\\rtf1 Before{\\shp{\\*\\shpinst" + words + properties + "}}after\\par}";
}

std::string Property(const char* name, const char* value) {
    return std::string("{\\sp{\\sn ") + name + "}{\\sv " + value + "}}";
}

}  // namespace

// Shapes of other programs: what is drawn comes in on the page; damaged
// lengths stay within the records; other shape types make nothing.
TEST_F(RtfObjectsTest, DrawnShapesOfOtherFilesComeInAndDamagedOnesStayWithinBounds) {
    struct Case {
        const char* words;
        std::string properties;
        int kind;  // 0: nothing made
    };
    const Case cases[] = {
        {"\\shpleft100\\shptop100\\shpright2000\\shpbottom900", Property("shapeType", "3"), kObjectEllipse},
        // Right to left: the same rectangle.
        {"\\shpleft2000\\shptop900\\shpright100\\shpbottom100", Property("shapeType", "1"), kObjectRectangle},
        {"\\shpleft-99999999\\shptop99999999\\shpright99999999\\shpbottom-5",
         Property("shapeType", "20") + Property("lineWidth", "2147483647") + Property("fFlipH", "1"), kObjectLine},
        {"\\shpleft0\\shptop0\\shpright100\\shpbottom100",
         Property("shapeType", "2") + Property("dxWrapDistLeft", "-7") + Property("lineWidth", "99999999999"),
         kObjectRectangle},
        {"\\shpleft0\\shptop0\\shpright100\\shpbottom100", Property("shapeType", "75"), 0},
        {"\\shpleft0\\shptop0\\shpright100\\shpbottom100", Property("shapeType", "202") + "{\\shptxt lost}", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words + c.properties);
        Read(ShapeRtf(c.words, c.properties));
        ASSERT_NE(doc(), nullptr);
        EXPECT_EQ(FlowTexts(doc()->mainFlow), Texts{"Beforeafter"});
        std::vector<const DocObject*> made;
        for (DocObject* o = doc()->pages ? doc()->pages[0].objects : nullptr; o; o = o->next) made.push_back(o);
        if (c.kind == 0) {
            EXPECT_TRUE(made.empty());
            continue;
        }
        ASSERT_EQ(made.size(), 1u);
        const DocObject* o = made[0];
        EXPECT_EQ(o->kind, c.kind);
        EXPECT_GE(o->width, 0);
        EXPECT_GE(o->height, 0);
        EXPECT_GE(o->x, -1200);
        EXPECT_LE(o->x + o->width, 32767);
        if (o->kind == kObjectLine) {
            EXPECT_LE(static_cast<const LineObject*>(o)->lineWidth, 1200);
        } else {
            const auto* shape = static_cast<const ShapeObject*>(o);
            for (int16_t margin : shape->margins) EXPECT_GE(margin, 0);
            EXPECT_LE(shape->outline.width, 1200);
        }
    }
}
