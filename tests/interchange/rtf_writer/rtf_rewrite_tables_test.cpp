// Where tables of the main text stand through a read, a write and a read.
#include <string>
#include <utility>
#include <vector>

#include "document/formats/borders.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "interchange/rtf_units.h"
#include "objects/model/object_placement.h"
#include "tables/model/table.h"
#include "tests/interchange/rtf_writer/rtf_rewrite_fixture.h"

namespace {

using Placed = std::pair<int, std::vector<std::string>>;

// Each row of the main text's tables: the left edge of its table (1/1200 inch) and its first cell's texts.
std::vector<Placed> PlacedRows(Document* document) {
    std::vector<Placed> rows;
    for (const Paragraph* p : FlowParagraphs(document->mainFlow)) {
        if (!(p->flags & kParaTable)) continue;
        const DocObject* object = ReadObjectAnchor(document, p->text, p->length);
        if (!object || object->kind != kObjectTable) continue;
        const Table* table = static_cast<const TableObject*>(object)->table;
        const int left = document->paraFormats.records[p->paraFormat].leftIndent;
        // A table's paragraph holds an anchor for each of its rows: the rows are taken at the first.
        if (!rows.empty() && p->previous &&
            ReadObjectAnchor(document, p->previous->text, p->previous->length) == object)
            continue;
        for (int r = 0; r < table->rowCount; ++r) rows.emplace_back(left, FlowTexts(table->rows[r].firstCell[0].flow));
    }
    return rows;
}

// Readers take rows that follow one another as one table at the first row's place: a table read right
// after another stands where that one does, so that it reads back as it was read. A page or section break
// between rows starts a table of its own, which stands where its own rows say (their definition follows the
// break).
TEST_F(RtfRewriteTest, ATableRightAfterAnotherStandsWithIt) {
    const struct {
        const char* name;
        const char* body;
        std::vector<Placed> rows;
    } cases[] = {
        {"two positioned paragraphs at other places",
         "\\posx725\\absw200 d\\par \\posx720\\absw200 f\\par",
         {{484, {"d"}}, {484, {"f"}}}},
        {"a positioned paragraph after a row",
         "\\trowd\\trleft300\\cellx2000\\pard\\intbl a\\cell\\row\\pard\\posx725 f\\par",
         {{250, {"a"}}, {250, {"f"}}}},
        {"a positioned paragraph after a row and a section break",
         "\\trowd\\trleft300\\cellx2000\\pard\\intbl a\\cell\\row\\pard\\sect\\posx725 f\\par\\pard g\\par",
         {{250, {"a"}}, {484, {"f"}}}},
        {"a row after a positioned paragraph",
         "\\posx725\\absw200 d\\par\\pard\\trowd\\trleft300\\cellx2000\\pard\\intbl a\\cell\\row\\pard\\par",
         {{484, {"d"}}, {484, {"a"}}}},
        {"rows of other left edges after a page break",
         "\\trowd\\trleft300\\cellx2000\\pard\\intbl a\\cell\\row\\page\\trowd\\trleft600\\cellx2000\\intbl b"
         "\\cell\\row\\pard\\par",
         {{250, {"a"}}, {500, {"b"}}}},
        {"frames kept in the text at other places after a page break",
         "\\absw0 r\\page\\posx720 f\\par\\pard\\par",
         {{-120, {"r"}}, {480, {"f"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}", [&](Document* d) { EXPECT_EQ(PlacedRows(d), c.rows); });
    }
}

// The bytes of the shading of each cell of the first table's first row.
std::vector<std::string> FirstRowShadingBytes(Document* document) {
    std::vector<std::string> shadings;
    for (const Paragraph* p : FlowParagraphs(document->mainFlow)) {
        const DocObject* object = ReadObjectAnchor(document, p->text, p->length);
        if (!(p->flags & kParaTable) || !object || object->kind != kObjectTable) continue;
        const TableRow& row = static_cast<const TableObject*>(object)->table->rows[0];
        for (int c = 0; c < row.cellCount; ++c) {
            const Shading& shading = document->cellBorders.records[row.firstCell[c].borders].shading;
            shadings.emplace_back(reinterpret_cast<const char*>(&shading), sizeof shading);
        }
        break;
    }
    return shadings;
}

// A pattern colour word with neither a pattern nor a colour to show leaves a cell as unfilled as one
// without it, to the last byte (a cell with a line keeps a record of its own).
TEST_F(RtfRewriteTest, ACellPatternColourWithoutAPatternLeavesTheCellUnfilled) {
    const auto row = [](const char* colours, const char* words) {
        return std::string("{\\rtf1") + colours + "\\trowd\\clbrdrt\\brdrs" + words +
               "\\cellx1000\\pard\\intbl a\\cell\\row}";
    };
    // Also with a colour table whose colours are not those of the document's palette.
    for (const char* colours : {"", "{\\colortbl;\\red2;}"}) {
        RtfReadResult plain = ReadRtfText(folder, row(colours, ""));
        ASSERT_EQ(plain.result, 1);
        const std::vector<std::string> unfilled = FirstRowShadingBytes(plain.document.get());
        ASSERT_EQ(unfilled.size(), 1u);
        for (const char* words : {"\\clcfpat1", "\\clcfpat"}) {
            SCOPED_TRACE(std::string(colours) + words);
            CheckRewrites(row(colours, words), [&](Document* d) { EXPECT_EQ(FirstRowShadingBytes(d), unfilled); });
        }
    }
}

// A row in a paragraph placed by its frame goes into the frame's cell, at the cell's left edge as a table
// nested in a cell stands, and its table is anchored in the cell's text. The table's paragraph has no text
// to show a format: none is written before the rows, where a reader would take it for the format of the
// table around them, and a format that begins the cell's text stays in the cell.
TEST_F(RtfRewriteTest, ARowInAFrameKeptInTheTextIsATableInTheFrame) {
    const struct {
        const char* rtf;
        const char* text;
    } kCases[] = {
        {"{\\rtf1 \\posx725\\trowd\\trleft300\\cellx2880\\intbl a\\cell\\row}", "a"},
        {"{\\rtf1\\phpg\\intbl\\i x\\row}", "x"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.rtf);
        CheckRewrites(c.rtf, [&c](Document* d) {
            const std::vector<Paragraph*> main = FlowParagraphs(d->mainFlow);
            ASSERT_FALSE(main.empty());
            const auto* frame = static_cast<const TableObject*>(ReadObjectAnchor(d, main[0]->text, main[0]->length));
            ASSERT_TRUE(frame && frame->kind == kObjectTable);
            TextFlow* cell = frame->table->rows[0].firstCell[0].flow;
            const Paragraph* anchor = cell ? cell->firstParagraph : nullptr;
            ASSERT_TRUE(anchor && (anchor->flags & kParaTable));
            const DocObject* inner = ReadObjectAnchor(d, anchor->text, anchor->length);
            ASSERT_TRUE(inner && inner->kind == kObjectTable);
            EXPECT_EQ(inner->anchorFlow, cell);
            EXPECT_EQ(d->paraFormats.records[anchor->paraFormat].leftIndent, 0);
            EXPECT_EQ(FlowTexts(static_cast<const TableObject*>(inner)->table->rows[0].firstCell[0].flow),
                      std::vector<std::string>{c.text});
        });
    }
}

// A frame kept in the text wider than a cell can be is a cell of the widest width: its width wrapped to a
// negative one, which came back as a cell without width.
TEST_F(RtfRewriteTest, AFrameKeptInTheTextWiderThanACellIsTheWidestCell) {
    CheckRewrites("{\\rtf1\\absw44444 a\\par}", [](Document* d) {
        const std::vector<Paragraph*> main = FlowParagraphs(d->mainFlow);
        ASSERT_FALSE(main.empty());
        const auto* frame = static_cast<const TableObject*>(ReadObjectAnchor(d, main[0]->text, main[0]->length));
        ASSERT_TRUE(frame && frame->kind == kObjectTable);
        EXPECT_EQ(frame->table->rows[0].firstCell[0].width, INT16_MAX);
    });
}

// Rows whose paragraphs are placed on the page go there as a table of their own: the frame made for their
// first paragraph holds nothing then and goes, and a framed paragraph after them is a frame of its own.
TEST_F(RtfRewriteTest, RowsPlacedOnThePageLeaveNoEmptyFrameBehind) {
    const char* frame = "\\phpg\\pvpg\\posx1000\\posy1000\\absw2000";
    const struct {
        const char* name;
        std::string body;
        std::vector<std::string> frames;
    } cases[] = {
        {"a row alone", std::string(frame) + "\\trowd\\trleft5\\cellx2880\\intbl a\\cell\\row", {}},
        {"a framed paragraph after the row",
         std::string(frame) + "\\trowd\\cellx2880\\intbl a\\cell\\row\\pard" + frame + " after\\par",
         {"after"}},
        // Its place is as wide as its cells, none: it is still written as placed on the page.
        {"a row of cells without width on a place as narrow", "\\phpg\\pvpg\\absw1\\intbl a\\cell\\cell b\\row", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites("{\\rtf1 " + c.body + "}", [&](Document* d) {
            EXPECT_EQ(FlowTexts(d->mainFlow), std::vector<std::string>{""});
            std::vector<std::string> frames;
            std::vector<std::string> cells;
            for (int i = 0; i < d->objectCount; ++i) {
                const DocObject* o = d->objectList[i];
                if (o->kind == kObjectTextFrame)
                    for (const std::string& text : FlowTexts(static_cast<const TextFrameObject*>(o)->flow))
                        if (!text.empty()) frames.push_back(text);
                if (o->kind == kObjectTable && !o->anchorFlow)
                    cells = FlowTexts(static_cast<const TableObject*>(o)->table->rows[0].firstCell[0].flow);
            }
            EXPECT_EQ(frames, c.frames);
            EXPECT_EQ(cells, std::vector<std::string>{"a"});
        });
    }
}

// Tables on the page, in the order read: their cells' first text and widths.
using Tables = std::vector<std::pair<std::string, std::vector<int32_t>>>;
Tables TablesOnThePage(const Document* d) {
    Tables tables;
    for (int i = 0; i < d->objectCount; ++i) {
        const DocObject* o = d->objectList[i];
        if (o->kind != kObjectTable || o->anchorFlow) continue;
        const TableRow& row = static_cast<const TableObject*>(o)->table->rows[0];
        std::vector<int32_t> widths;
        for (int c = 0; c < row.cellCount; ++c) widths.push_back(row.firstCell[c].width);
        tables.emplace_back(FlowTexts(row.firstCell[0].flow)[0], widths);
    }
    return tables;
}

// Rows placed at the same corner of the page as the table before, but in a place of another width, are a table
// of their own; so are those of a table at the same place, written a unit higher. Cells without width stay so,
// where the place they stand in is written a unit wide.
TEST_F(RtfRewriteTest, TablesOnThePageKeepTheirRowsAndWidths) {
    const std::string place = "\\pard\\phpg\\pvpg\\posx0\\posy0";
    const struct {
        const char* name;
        std::string body;
        Tables tables;
    } cases[] = {
        {"two widths",
         "\\trowd\\cellx1440" + place + "\\absw1440\\intbl a\\cell\\row\\trowd\\cellx2880" + place +
             "\\absw2880\\intbl b\\cell\\row\\pard\\par",
         {{"a", {RtfTwips(1440)}}, {"b", {RtfTwips(2880)}}}},
        {"two at one place, as wide",
         "\\trowd\\cellx1440" + place + "\\absw1440\\intbl a\\cell\\row\\pard\\par\\trowd\\cellx1440" + place +
             "\\absw1440\\intbl b\\cell\\row\\pard\\par",
         {{"a", {RtfTwips(1440)}}, {"b", {RtfTwips(1440)}}}},
        {"cells without width",
         "\\trowd\\cellx0\\cellx0" + place + "\\absw1\\intbl a\\cell\\cell\\row\\pard\\par",
         {{"a", {0, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites("{\\rtf1 " + c.body + "}", [&](Document* d) { EXPECT_EQ(TablesOnThePage(d), c.tables); });
    }
}

// A table on the page whose first cell holds a table, laid out while the row was read, fills its place with
// its cells; where the place is wider than layout measures, the widest.
TEST_F(RtfRewriteTest, ATableOnThePageWithANestedTableFillsItsPlace) {
    const struct {
        const char* width;
        int32_t place;
    } cases[] = {{"20000", RtfTwips(20000)}, {"40000", INT16_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        CheckRewrites(std::string("{\\rtf1\\intbl\\itap2 a\\phpg\\pvpg\\absw") + c.width + " b\\cell c\\row}",
                      [&](Document* d) {
                          const TableObject* object = nullptr;
                          for (int i = 0; i < d->objectCount; ++i)
                              if (d->objectList[i]->kind == kObjectTable && !d->objectList[i]->anchorFlow)
                                  object = static_cast<const TableObject*>(d->objectList[i]);
                          ASSERT_NE(object, nullptr);
                          const TableRow& row = object->table->rows[0];
                          ASSERT_EQ(row.cellCount, 2);
                          const int32_t cells = row.firstCell[0].width + row.firstCell[1].width;
                          EXPECT_EQ(object->width, c.place);
                          EXPECT_EQ(cells + object->margins[0] + object->margins[2], c.place);
                      });
    }
}

// The main text ends with a paragraph after its last table, also where the file ends in a numbering label
// whose text is not the last paragraph's.
TEST_F(RtfRewriteTest, ATableBeforeANumberingLabelAtTheEndHasAParagraphAfterIt) {
    for (const char* end : {"\\pntext", "\\pntext 1.}"}) {
        SCOPED_TRACE(end);
        CheckRewrites(std::string("{\\rtf1 \\trowd\\cellx1000\\intbl a\\cell\\row") + end, [](Document* d) {
            const std::vector<Paragraph*> main = FlowParagraphs(d->mainFlow);
            ASSERT_EQ(main.size(), 2u);
            EXPECT_TRUE(main[0]->flags & kParaTable);
            EXPECT_FALSE(main[1]->flags & kParaTable);
        });
    }
}

// A table paragraph without a cell makes no table and leaves no paragraph, unless a section break ends it
// first: then it is the text of its section, which would be lost without it.
TEST_F(RtfRewriteTest, ARowWithoutACellBeforeASectionBreakKeepsItsSection) {
    CheckRewrites("{\\rtf1\\intbl\\titlepg\\sect b}", [](Document* d) {
        const std::vector<Paragraph*> main = FlowParagraphs(d->mainFlow);
        EXPECT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"", "b"}));
        ASSERT_EQ(main.size(), 2u);
        EXPECT_NE(main[0]->section, main[1]->section);
    });
    CheckRewrites("{\\rtf1 a\\par\\intbl\\pard b\\par}", [](Document* d) {
        EXPECT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"a", "b"}));
    });
    // The section the paragraph began keeps an empty paragraph where the text after it went to a frame.
    CheckRewrites("{\\rtf1 a\\par\\sect\\intbl\\titlepg\\pvpg b}", [](Document* d) {
        const std::vector<Paragraph*> main = FlowParagraphs(d->mainFlow);
        EXPECT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"a", ""}));
        ASSERT_EQ(main.size(), 2u);
        EXPECT_NE(main[0]->section, main[1]->section);
    });
}

// A paragraph still said to be in a table that a group's paragraph closed stands in the main text, in the
// section the text has reached.
TEST_F(RtfRewriteTest, AParagraphAfterATableClosedInAGroupTakesItsSection) {
    CheckRewrites("{\\rtf1 a\\par\\sect\\sectd\\margl2000\\intbl{\\pard b\\par}c\\par}", [](Document* d) {
        const std::vector<Paragraph*> main = FlowParagraphs(d->mainFlow);
        EXPECT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"a", "b", "c"}));
        ASSERT_EQ(main.size(), 3u);
        EXPECT_NE(main[0]->section, main[1]->section);
        EXPECT_EQ(main[1]->section, main[2]->section);
    });
}

// The table its paragraph anchors at the first table paragraph of the flow; NULL without one.
const Table* FirstTableIn(Document* d, const TextFlow* flow) {
    for (const Paragraph* p = flow ? flow->firstParagraph : nullptr; p; p = p->next) {
        const DocObject* object = p->flags & kParaTable ? ReadObjectAnchor(d, p->text, p->length) : nullptr;
        if (object && object->kind == kObjectTable) return static_cast<const TableObject*>(object)->table;
    }
    return nullptr;
}

// An index or contents whose result holds tables nested in tables is written as a field in each cell: the
// rows of the nested tables end at their depth after the field of their last cell.
TEST_F(RtfRewriteTest, TablesNestedInTheResultOfAnIndexKeepTheirRows) {
    for (const char* field : {"INDEX", "TOC"}) {
        SCOPED_TRACE(field);
        CheckRewrites(
            std::string("{\\rtf1 {\\field{\\*\\fldinst ") + field +
                "}{\\fldrslt \\trowd\\cellx1000\\cellx2000\\intbl\\itap3 n\\nestcell"
                "{\\*\\nesttableprops\\trowd\\cellx300\\nestrow}{\\nonesttables\\par}\\itap2\\nestcell"
                "{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}{\\nonesttables\\par}\\itap1\\cell\\cell\\row}}"
                "\\pard y\\par}",
            [](Document* d) {
                const Table* outer = FirstTableIn(d, d->mainFlow);
                ASSERT_NE(outer, nullptr);
                const Table* second = FirstTableIn(d, outer->rows[0].firstCell[0].flow);
                ASSERT_NE(second, nullptr);
                EXPECT_EQ(second->rows[0].firstCell[0].width, 417);
                const Table* third = FirstTableIn(d, second->rows[0].firstCell[0].flow);
                ASSERT_NE(third, nullptr);
                EXPECT_EQ(third->rows[0].firstCell[0].width, 250);
                EXPECT_EQ(FlowTexts(third->rows[0].firstCell[0].flow), std::vector<std::string>{"n"});
            });
    }
}

// A page break between the rows of a table in a frame kept in the text splits nothing: the table stands in
// the cell of the frame's table and is written as a table nested there, which a break does not split.
TEST_F(RtfRewriteTest, APageBreakInAFrameKeptInTheTextLeavesItsTableWhole) {
    CheckRewrites(
        "{\\rtf1 \\posx725\\trowd\\cellx2880\\intbl a\\cell\\row\\page\\trowd\\cellx2880\\intbl b\\cell\\row\\pard "
        "c\\par}",
        [](Document* d) {
            const Table* frame = FirstTableIn(d, d->mainFlow);
            ASSERT_NE(frame, nullptr);
            TextFlow* cell = frame->rows[0].firstCell[0].flow;
            const Table* inner = FirstTableIn(d, cell);
            ASSERT_NE(inner, nullptr);
            EXPECT_EQ(inner->rowCount, 2);
            EXPECT_EQ(FlowParagraphs(cell).size(), 1u);
        });
}

// A frame kept in the text is the cell of a table: where its text ends with a table and an empty paragraph after
// it, that paragraph goes as in any cell, whose end after a table is written as the end of the table's cell.
TEST_F(RtfRewriteTest, AFrameKeptInTheTextEndsWithItsTable) {
    // The frame ends with the file, or where a paragraph out of it ends it; or a section break ends it while a
    // table begun after the empty paragraph waits for a row that never comes, and goes.
    const struct {
        const char* body;
        size_t paragraphs;
    } cases[] = {{"{\\phpg\\intbl\\par}\\par", 1},
                 {"{\\phpg\\intbl a\\par}\\par\\pard b\\par", 1},
                 {"a\\absw1 f{\\intbl\\nestrow}\\par\\intbl\\sect", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}", [&](Document* d) {
            const Table* frame = FirstTableIn(d, d->mainFlow);
            ASSERT_NE(frame, nullptr);
            const TextFlow* cell = frame->rows[0].firstCell[0].flow;
            ASSERT_NE(FirstTableIn(d, cell), nullptr);
            ASSERT_EQ(FlowParagraphs(cell).size(), c.paragraphs);
            EXPECT_TRUE(FlowParagraphs(cell).back()->flags & kParaTable);
        });
    }
}

// A damaged nesting depth in a frame kept in the text: the frame's table is the outermost of the levels the
// table code walks, and the text goes into the deepest table of those below it; one level deeper was written
// deeper than it is read back, and the text went into a cell of the table above.
TEST_F(RtfRewriteTest, ADamagedDepthInAFrameKeptInTheTextStopsWithTheFramesTable) {
    CheckRewrites("{\\rtf1\\absw2000\\intbl\\itap300 deep\\row}", [](Document* d) {
        const Table* table = FirstTableIn(d, d->mainFlow);
        int depth = 1;
        for (const Table* nested = table; (nested = FirstTableIn(d, nested->rows[0].firstCell[0].flow));) {
            table = nested;
            ++depth;
        }
        EXPECT_EQ(depth, kMaxTableNesting);
        EXPECT_EQ(FlowTexts(table->rows[0].firstCell[0].flow), std::vector<std::string>{"deep"});
    });
}

// A footer holds no tables: an empty row there leaves no text, and the paragraph after it takes its format from
// the text that begins it, a picture left without a format of its own, as it is read once written.
TEST_F(RtfRewriteTest, AnEmptyRowInAFooterLeavesTheNextParagraphItsFormat) {
    CheckRewrites("{\\rtf1{\\footer \\cell\\row{\\pict\\wmetafile8\\picwgoal300\\pichgoal300 }\\up6 x}a\\par}",
                  [](Document* d) {
                      const TextFrameObject* footer = FindSectionHeaderFooter(d, 0, kObjectFooterFrame);
                      ASSERT_NE(footer, nullptr);
                      const std::vector<Paragraph*> paragraphs = FlowParagraphs(footer->flow);
                      ASSERT_FALSE(paragraphs.empty());
                      EXPECT_GT(BaseCharFormatOf(d, paragraphs[0]).offset, 0);
                  });
}

// A table nested in a cell whose first paragraph ends inside an index or contents result stands in the cell,
// out of the result: written as a field in the cell, the result does not take the table's paragraph when read
// again, and a second write gives the first's bytes.
TEST_F(RtfRewriteTest, ATableBegunInTheResultOfAnIndexStaysOutOfTheResult) {
    CheckRewrites("{\\rtf1\\pvpara\\intbl{\\field{\\fldinst INDEX} x}}", [](Document* d) {
        const TextFlow* outerCell = FirstTableIn(d, d->mainFlow)->rows[0].firstCell[0].flow;
        const Paragraph* anchor = outerCell->firstParagraph;
        ASSERT_TRUE(anchor->flags & kParaTable);
        EXPECT_FALSE(anchor->flags & kParaIndexResult);
        const Table* nested = FirstTableIn(d, outerCell);
        ASSERT_NE(nested, nullptr);
        const Paragraph* text = nested->rows[0].firstCell[0].flow->firstParagraph;
        EXPECT_EQ(VisibleText(text), " x");
        EXPECT_TRUE(text->flags & kParaIndexResult);
    });
}

// A table whose rows begin in an index result, in the text or in a frame kept there, is written out of the
// result, its cells' text in results of their own: where a reader takes the table's paragraph into the result
// depends on where its rows' text begins, and a second write gives the first's bytes.
TEST_F(RtfRewriteTest, ATableInTheResultOfAnIndexIsWrittenOutOfTheResult) {
    for (const char* result :
         {"\\phpg\\intbl a\\par",
          "\\trowd\\cellx1000\\intbl\\itap2 a\\nestcell{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}\\cell\\row"}) {
        SCOPED_TRACE(result);
        CheckRewrites(std::string("{\\rtf1{\\field{\\*\\fldinst INDEX}{\\fldrslt") + result + "}}x\\par}",
                      [](Document* d) {
                          const Table* outer = FirstTableIn(d, d->mainFlow);
                          ASSERT_NE(outer, nullptr);
                          const Table* nested = FirstTableIn(d, outer->rows[0].firstCell[0].flow);
                          ASSERT_NE(nested, nullptr);
                          const Paragraph* text = nested->rows[0].firstCell[0].flow->firstParagraph;
                          EXPECT_EQ(VisibleText(text), "a");
                          EXPECT_TRUE(text->flags & kParaIndexResult);
                      });
    }
}

// A page break after a section break begins the section's first paragraph: written before the section words
// it would end a paragraph of its own in the section before.
TEST_F(RtfRewriteTest, APageBreakAfterASectionBreakStaysWithTheSectionsParagraph) {
    CheckRewrites("{\\rtf1\\intbl a\\sect\\page", [](Document* d) {
        std::vector<const Paragraph*> text;
        for (const Paragraph* p : FlowParagraphs(d->mainFlow))
            if (!(p->flags & kParaTable)) text.push_back(p);
        ASSERT_EQ(text.size(), 1u);
        EXPECT_TRUE(text[0]->flags & kParaPageBreakBefore);
    });
}

// A table placed on the page after a section break and a frame there stands with the frame on the page the
// section begins, in the order read: it went on the page before the break.
TEST_F(RtfRewriteTest, ATableOnThePageAfterASectionBreakGoesOnTheSectionsPage) {
    CheckRewrites(
        "{\\rtf1 a\\sect\\sectd\\margl2000 \\pard\\phpg\\pvpg\\posx3000\\posy3000\\absw1440 f\\par"
        "\\trowd\\cellx1440\\pard\\phpg\\pvpg\\posx0\\posy0\\absw1440\\intbl b\\cell\\row\\pard c\\par}",
        [](Document* d) {
            ASSERT_EQ(d->sections.count, 2);
            const int32_t page = d->sections.records[1].firstPageIndex;
            ASSERT_GT(page, 0);
            std::vector<int> kinds;
            for (const DocObject* o = d->pages[page].objects; o; o = o->next) kinds.push_back(o->kind);
            EXPECT_EQ(kinds, (std::vector<int>{kObjectTable, kObjectTextFrame}));
        });
}

// A header holds no table, also one begun in an index's result there: the cells' text stays in the header.
TEST_F(RtfRewriteTest, ATableInAnIndexResultInAHeaderStaysText) {
    CheckRewrites("{\\rtf1{\\header{\\field{\\*\\fldinst INDEX}{\\fldrslt a\\intbl b\\cell\\row}}}x\\par}",
                  [](Document* d) {
                      const TextFrameObject* header = FindSectionHeaderFooter(d, 0, kObjectHeaderFrame);
                      ASSERT_NE(header, nullptr);
                      EXPECT_EQ(FirstTableIn(d, header->flow), nullptr);
                      std::string text;
                      for (const std::string& line : FlowTexts(header->flow)) text += line;
                      EXPECT_NE(text.find('b'), std::string::npos);
                  });
}
}  // namespace
