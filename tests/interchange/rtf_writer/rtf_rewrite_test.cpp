// RTF files read, written and read again (the checks of rtf_rewrite_fixture.h).
#include <algorithm>
#include <functional>
#include <map>

#include "base/files/file_stream.h"
#include "base/numbers/muldiv.h"
#include "base/text/strings.h"
#include "document/formats/char_formats.h"
#include "document/formats/numbering.h"
#include "document/formats/para_formats.h"
#include "document/formats/tab_stops.h"
#include "document/model/inline_codes.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "fields/index_entries.h"
#include "interchange/rtf_reader/rtf_reader.h"
#include "layout/formatter/layout_device.h"
#include "objects/model/object_placement.h"
#include "platform/drawing/fonts.h"
#include "tables/model/table.h"
#include "tests/interchange/rtf_writer/rtf_rewrite_fixture.h"
#include "tests/support/cell_tables.h"

namespace {

const Table* TableOf(Document* document, const Paragraph* p) {
    const DocObject* object = ReadObjectAnchor(document, p->text, p->length);
    return object && object->kind == kObjectTable ? static_cast<const TableObject*>(object)->table : nullptr;
}

// The first table of the main text.
const Table* FirstTable(Document* document) {
    for (const Paragraph* p : FlowParagraphs(document->mainFlow))
        if (p->flags & kParaTable) return TableOf(document, p);
    return nullptr;
}

TEST_F(RtfRewriteTest, ParagraphSpacingIndentsAndSizesKeepTheirValues) {
    const struct {
        const char* name;
        const char* rtf;
        uint16_t lineSpacing;
        int16_t leftIndent, firstIndent;
        int16_t size;
    } cases[] = {
        // Multiples are N/240 of single spacing, whatever the size of the text.
        {"1.5 lines of 10 points", "\\pard\\sl360\\slmult1\\fs20 ten", 150, 0, 0, 167},
        {"double spaced 24 points", "\\pard\\sl480\\slmult1\\fs48 big", 200, 0, 0, 400},
        {"a multiple in a group of another size", "\\pard\\fs48\\sl360\\slmult1{\\fs20 small}", 150, 0, 0, 167},
        {"exactly", "\\pard\\sl-300 exact", kLineSpacingExact | 250, 0, 0, 200},
        {"at least", "\\pard\\sl300\\slmult0 least", kLineSpacingAtLeast | 250, 0, 0, 200},
        // 1,000 twips is the word for automatic spacing: the spacing that comes to it is written a twip less.
        {"at least the spacing that is written as automatic", "\\pard\\sl999 least", kLineSpacingAtLeast | 833, 0, 0,
         200},
        // A first line may reach into the left margin.
        {"first line left of the margin", "\\pard\\fi-360 hanging", 100, 0, -300, 200},
        {"first line left of a small indent", "\\pard\\li120\\fi-360 hanging", 100, 100, -300, 200},
        {"hanging list", "\\pard\\li720\\fi-360 item", 100, 600, -300, 200},
        // Sizes beyond the largest are the largest (1638 points), never a negative size.
        {"a size beyond the largest", "\\pard\\fs23401 huge", 100, 0, 0, 27300},
        {"a negative size", "\\pard\\fs-20 tiny", 100, 0, 0, 8},
        // Spacing and indents beyond the format are its largest, never refused or wrapped.
        {"exact spacing beyond the largest", "\\pard\\sl-20000 tall", kLineSpacingExact | 11999, 0, 0, 200},
        {"an indent whose conversion would wrap", "\\pard\\li3579140 wide", 100, 32767, 0, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}}") + c.rtf + "\\par}", [&](Document* d) {
            const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
            ASSERT_EQ(paragraphs.size(), 1u);
            const ParaFormat& f = FormatOf(d, paragraphs[0]);
            EXPECT_EQ(f.lineSpacing, c.lineSpacing);
            EXPECT_EQ(f.leftIndent, c.leftIndent);
            EXPECT_EQ(f.firstIndent, c.firstIndent);
            EXPECT_EQ(BaseCharFormatOf(d, paragraphs[0]).size, c.size);
        });
    }
}

// A size half a point from the text before it is a size of its own: 12.5 points stay 12.5.
TEST_F(RtfRewriteTest, HalfPointSizesNextToTheWholePointStay) {
    const struct {
        const char* rtf;
        size_t paragraph;
        int16_t size;
    } cases[] = {
        {"\\fs24 a\\par\\fs25 b\\par", 1, 208},
        {"\\fs25 a\\par\\fs24 b\\par", 1, 200},
        {"\\fs21 a\\par\\fs22 b\\par", 1, 183},
        {"\\fs22 a\\par\\fs21 b\\par", 1, 175},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        CheckRewrites(std::string("{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}}") + c.rtf + "}", [&](Document* d) {
            const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
            ASSERT_EQ(paragraphs.size(), 2u);
            EXPECT_EQ(BaseCharFormatOf(d, paragraphs[c.paragraph]).size, c.size);
        });
    }
}

// Line spacing the file format cannot hold is written as the largest it holds.
TEST_F(RtfRewriteTest, LineSpacingBeyondTheFileFormatIsWrittenAsTheLargest) {
    const struct {
        uint16_t written;
        const char* word;
        uint16_t read;
    } cases[] = {
        {kLineSpacingExact | 0x3FFF, "\\sl-14399", kLineSpacingExact | 11999},
        {kLineSpacingAtLeast | 12500, "\\sl14399", kLineSpacingAtLeast | 11999},
        {9000, "\\sl14399\\slmult1", 6000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        SetFlowTexts(doc.get(), {"spaced"});
        ParaFormat format = doc->paraFormats.records[0];
        format.lineSpacing = c.written;
        doc->mainFlow->firstParagraph->paraFormat = static_cast<uint16_t>(InternParagraphFormat(doc.get(), &format, 0));
        const std::string rtf = Write();
        EXPECT_TRUE(Contains(rtf, c.word)) << rtf;
        RtfReadResult read = ReadRtfText(folder, rtf);
        ASSERT_EQ(read.result, 1);
        EXPECT_EQ(FormatOf(read.document.get(), FlowParagraphs(read.document->mainFlow)[0]).lineSpacing, c.read);
    }
}

TEST_F(RtfRewriteTest, EmptyLastParagraphsAndControlBytesStayAsRead) {
    const struct {
        const char* name;
        const char* body;
        std::vector<std::string> texts;
        std::vector<std::string> cell;  // the first cell's paragraphs, when there is a table
    } cases[] = {
        {"an empty last paragraph", "a\\par\\par", {"a", ""}, {}},
        {"two empty last paragraphs", "a\\par\\par\\par", {"a", "", ""}, {}},
        {"only an empty paragraph", "\\par", {""}, {}},
        {"a formatted empty last paragraph", "a\\par\\b\\par", {"a", ""}, {}},
        // The picture's bytes do not decode: it is not written, its paragraph is.
        {"a last paragraph of a picture that cannot be written",
         "a\\par{\\pict\\pngblip\\picw1\\pich1\\picwgoal30\\pichgoal15 81504e470d0a1a0a}\\par",
         {"a", ""},
         {}},
        {"a cell ending in an empty paragraph",
         "\\trowd\\cellx2000\\pard\\intbl a\\par\\cell\\row\\pard after\\par",
         {"", "after"},
         {"a", ""}},
        {"an empty cell after a cell ending in an empty paragraph",
         "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\par\\cell\\cell\\row\\pard after\\par",
         {"", "after"},
         {"a", ""}},
        // Control bytes are blanks; line ends in the file are no text.
        {"control bytes", "a\\'0bb\\'0dc\\'1fd\\'01e\\'09f\\par", {"a b c d e\tf"}, {}},
        {"symbols of control bytes",
         "a{\\field{\\*\\fldinst SYMBOL 13}}b{\\field{\\*\\fldinst SYMBOL 11}}c\\par",
         {"a b c"},
         {}},
        {"line ends inside text", "a\rb\r\nc\nd\\par", {"abcd"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}", [&](Document* d) {
            EXPECT_EQ(FlowTexts(d->mainFlow), c.texts);
            if (c.cell.empty()) return;
            const Table* table = FirstTable(d);
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(FlowTexts(table->rows[0].firstCell[0].flow), c.cell);
        });
    }
}

// Readers end the optional hyphen's escape at one blank: a blank of the text after it stays text.
TEST_F(RtfRewriteTest, ABlankAfterAnOptionalHyphenStays) {
    CheckRewrites("{\\rtf1 b\\-  x\\-y\\par}", [](Document* d) {
        const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
        ASSERT_EQ(paragraphs.size(), 1u);
        EXPECT_EQ(std::string(paragraphs[0]->text, paragraphs[0]->length), "b\x04 x\x04y");
    });
}

// The numbering of a text of one paragraph; NULL when it has more or is not numbered.
const NumberingFormat* NumberingOfTheOnlyParagraph(Document* d) {
    const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
    if (paragraphs.size() != 1) return nullptr;
    const ParaFormat& format = FormatOf(d, paragraphs[0]);
    return format.numbering > 0 ? &d->numberings.records[format.numbering] : nullptr;
}

// Bullets and label texts are text: a tab as the bullet, a brace or backslash before the number. The text
// before a number or a continued paragraph is its text before, also where it comes before the level word.
TEST_F(RtfRewriteTest, NumberingTextsOfBracesAndTabsStay) {
    const struct {
        const char* name;
        const char* numbering;
        uint8_t bullet;
        const char* prefix;
    } cases[] = {
        {"a tab as the bullet", "\\pnlvlblt{\\pntxtb\\'09}", 9, ""},
        {"braces and a backslash before the number", "\\pnlvlbody\\pndec{\\pntxtb \\{\\\\\\}}", 0, "{\\}"},
        {"a text before given ahead of the level word", "{\\pntxtb (}\\pnlvlbody\\pndec", 0, "("},
        {"a text before given ahead of the body level word", "{\\pntxtb o}\\pnlvlbody", 0, "o"},
        {"the text before a continued paragraph", "\\pnlvlcont\\pndec{\\pntxtb (}", 0, "("},
        {"a bullet given ahead of the bullet word", "{\\pntxtb o}\\pnlvlblt", 'o', ""},
        // A label never breaks: its optional hyphens show nothing.
        {"an optional hyphen as the bullet", "\\pnlvlblt{\\pntxtb\\-}", 0, ""},
        {"an optional hyphen before the number", "\\pnlvlbody\\pndec{\\pntxtb a\\-b}", 0, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1{\\*\\pn") + c.numbering + "}x\\par}", [&](Document* d) {
            const NumberingFormat* numbered = NumberingOfTheOnlyParagraph(d);
            ASSERT_NE(numbered, nullptr);
            const NumberingFormat& numbering = *numbered;
            EXPECT_EQ(numbering.bullet, c.bullet);
            EXPECT_STREQ(numbering.prefix, c.prefix);
        });
    }
}

// A field inside a numbering's definition is none of the text: no paragraph of an index, no page number and
// no result text reach the paragraph the numbering is for.
TEST_F(RtfRewriteTest, AFieldInANumberingDefinitionMakesNoText) {
    for (const char* field : {"{\\field{\\*\\fldinst INDEX}{\\fldrslt a}}",
                              "{\\*\\field{\\fldinst TOC \\\\o}{\\fldrslt b}}", "{\\field{\\*\\fldinst PAGE}}"}) {
        SCOPED_TRACE(field);
        CheckRewrites(std::string("{\\rtf1{\\*\\pn\\pnlvlblt{\\pntxtb o}") + field + "}x\\par}", [](Document* d) {
            EXPECT_EQ(FlowTexts(d->mainFlow), std::vector<std::string>{"x"});
            const NumberingFormat* numbered = NumberingOfTheOnlyParagraph(d);
            ASSERT_NE(numbered, nullptr);
            EXPECT_EQ(numbered->bullet, 'o');
        });
    }
}

// The number a numbering starts at is the file's, also for the first paragraph of a number style.
TEST_F(RtfRewriteTest, TheStartOfANumberingStays) {
    const char* numbered = "{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart2}";
    const struct {
        const char* name;
        std::string body;
        bool inCell;
    } cases[] = {
        {"in the text", std::string("\\pard") + numbered + "a\\par", false},
        {"after a number of another style",
         std::string("\\pard{\\*\\pn\\pnlvlbody\\pndec}z\\par\\pard") + numbered + "a\\par", false},
        {"in a table cell", std::string("\\trowd\\cellx2000\\pard\\intbl") + numbered + "a\\cell\\row", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites("{\\rtf1 " + c.body + "\\pard after\\par}", [&](Document* d) {
            const Paragraph* p = nullptr;
            for (const Paragraph* q : FlowParagraphs(d->mainFlow))
                if (VisibleText(q) == "a") p = q;
            if (c.inCell) {
                const Table* table = FirstTable(d);
                ASSERT_NE(table, nullptr);
                p = table->rows[0].firstCell[0].flow->firstParagraph;
            }
            ASSERT_NE(p, nullptr);
            const ParaFormat& format = FormatOf(d, p);
            ASSERT_GT(format.numbering, 0);
            EXPECT_EQ(d->numberings.records[format.numbering].start, 2);
        });
    }
}

// A list keeps its kind, number style and label size: a continued paragraph the style of the list it goes on
// (or its number starts again after it), a bullet no number style, a label its half point.
TEST_F(RtfRewriteTest, TheNumberStyleAndLabelSizeOfAListStay) {
    const struct {
        const char* name;
        const char* numbering;
        uint16_t kind;
        int16_t style;
        int halfPoints;  // of the label, 0 not looked at
    } cases[] = {
        {"a continued paragraph of decimals", "\\pnlvlcont\\pndec", 11, 1, 0},
        {"a continued paragraph of roman numerals", "\\pnlvlcont\\pnlcrm\\pnfs20", 11, 5, 20},
        {"a continued paragraph of labels without numbers", "\\pnlvlbody\\pnlvlcont", 11, 6, 0},
        {"a bullet given a number style", "\\pnlvlblt\\pndec{\\pntxtb o}", 4, 0, 0},
        {"a number style before the bullet word", "\\pnucltr\\pnlvlblt{\\pntxtb o}", 4, 0, 0},
        {"a label of an odd number of half points", "\\pnlvlbody\\pndec\\pnfs21", 10, 1, 21},
        {"a bullet of an odd number of half points", "\\pnlvlblt\\pnfs23{\\pntxtb o}", 4, 0, 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1{\\*\\pn") + c.numbering + "}x\\par}", [&](Document* d) {
            const NumberingFormat* numbered = NumberingOfTheOnlyParagraph(d);
            ASSERT_NE(numbered, nullptr);
            const NumberingFormat& numbering = *numbered;
            EXPECT_EQ(numbering.kind, c.kind);
            EXPECT_EQ(numbering.numberStyle, c.style);
            if (!c.halfPoints) return;
            const int label = c.kind == 4 ? numbering.bulletFormat : numbering.numberFormat;
            EXPECT_EQ(MulDivRound(d->charFormats.records[label].size, 144, 1200), c.halfPoints);
        });
    }
}

// A header or footer keeps one paragraph as a new one has, also where nothing of it is written.
TEST_F(RtfRewriteTest, AHeaderOrFooterOfNothingWrittenKeepsItsParagraph) {
    const struct {
        const char* name;
        const char* group;
        uint32_t which;
    } cases[] = {
        {"a footer of a picture that cannot be written",
         "{\\footer{\\pict\\pngblip\\picw1\\pich1\\picwgoal30\\pichgoal15 81504e470d0a1a0a}}", kObjectFooterFrame},
        {"an empty header", "{\\header \\par\\par}", kObjectHeaderFrame},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1 ") + c.group + "body\\par}", [&](Document* d) {
            const TextFrameObject* frame = FindSectionHeaderFooter(d, 0, c.which);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(FlowTexts(frame->flow), std::vector<std::string>{""});
            EXPECT_EQ(FlowTexts(d->mainFlow), std::vector<std::string>{"body"});
        });
    }
}

// A picture whose bytes do not decode keeps its paragraph at the start or end of a header or footer, where
// empty paragraphs go when read: the text beside it keeps its place. One narrower than a pixel shows as one.
TEST_F(RtfRewriteTest, APictureThatCannotBeWrittenKeepsItsPlaceInAHeaderOrFooter) {
    const std::string picture = "{\\pict\\pngblip\\picw1\\pich1\\picwgoal30\\pichgoal15 81504e470d0a1a0a}";
    const struct {
        const char* name;
        std::string group;
        uint32_t which;
        std::vector<std::string> texts;
    } cases[] = {
        {"before the header's text", "{\\header " + picture + "\\par b\\par}", kObjectHeaderFrame, {"", "b"}},
        {"after the header's text", "{\\header x\\par " + picture + "}", kObjectHeaderFrame, {"x", ""}},
        {"between lines of a footer", "{\\footer x\\par " + picture + "\\par y}", kObjectFooterFrame, {"x", "", "y"}},
        {"narrower than a pixel, after the footer's text",
         "{\\footer x\\par {\\pict\\pngblip\\picw1\\picwgoal1\\pichgoal15 81504e47}}",
         kObjectFooterFrame,
         {"x", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites("{\\rtf1 a\\par" + c.group + "c\\par}", [&](Document* d) {
            const TextFrameObject* frame = FindSectionHeaderFooter(d, 0, c.which);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(FlowTexts(frame->flow), c.texts);
            EXPECT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"a", "c"}));
        });
    }
}

struct RowShape {
    int16_t minHeight;
    std::vector<int16_t> widths;
    int16_t gap;  // the first cell's left margin
    bool operator==(const RowShape& o) const { return minHeight == o.minHeight && widths == o.widths && gap == o.gap; }
};

std::vector<RowShape> Rows(const Table* table) {
    std::vector<RowShape> rows;
    for (int r = 0; table && r < table->rowCount; ++r) {
        const TableRow& row = table->rows[r];
        RowShape shape{row.minHeight, {}, row.cellCount ? row.firstCell[0].margins[0] : int16_t(0)};
        for (int c = 0; c < row.cellCount; ++c) shape.widths.push_back(row.firstCell[c].width);
        rows.push_back(shape);
    }
    return rows;
}

TEST_F(RtfRewriteTest, RowDefinitionsReachTheirOwnRowsAndCellEdgesStay) {
    const struct {
        const char* name;
        const char* body;
        std::vector<RowShape> outer;
        std::vector<RowShape> nested;    // of the table in the first row's first cell
        std::vector<const char*> edges;  // words every write holds
    } cases[] = {
        {"edges that do not fall on whole units",
         "\\trowd\\trgaph108\\cellx3002\\cellx5998\\pard\\intbl a\\cell b\\cell\\row",
         {{300, {2502, 2496}, 90}},
         {},
         {"\\cellx3002", "\\cellx5998"}},
        {"a definition given at the end of the row",
         "\\pard\\intbl a\\cell b\\cell\\trowd\\trgaph120\\trrh720\\cellx2400\\cellx4800\\row",
         {{600, {2000, 2000}, 100}},
         {},
         {"\\trrh720", "\\cellx4800"}},
        {"row properties given at the end of the row, without a new definition",
         "\\trowd\\cellx2400\\cellx4800\\pard\\intbl a\\cell b\\cell\\trrh720\\trgaph120\\row",
         {{600, {2000, 2000}, 100}},
         {},
         {"\\trgaph120\\trleft0\\trrh720"}},
        {"a left edge left of the margin, a gap wider than the first cell",
         "\\trowd\\trleft-500\\trgaph600\\cellx300\\cellx2000\\pard\\intbl a\\cell b\\cell\\row",
         {{300, {667, 1417}, 500}},
         {},
         {"\\trgaph600\\trleft-500", "\\cellx300\\cellx2000"}},
        // The widest cell there is: the edges after it keep their place.
        {"a left edge too far out for a cell's width",
         "\\trowd\\trleft-40000\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row",
         {{300, {32767, 3333}, 60}},
         {},
         {"\\trleft-39320", "\\cellx0\\cellx4000"}},
        // A cell without width: the edges after it keep their place.
        {"an edge left of the one before",
         "\\trowd\\cellx2000\\cellx1000\\cellx3000\\pard\\intbl a\\cell b\\cell c\\cell\\row",
         {{300, {1667, 0, 833}, 60}},
         {},
         {"\\cellx2000\\cellx2000\\cellx3000"}},
        {"the definitions of nested rows",
         "\\trowd\\cellx6000\\pard\\intbl\\itap2 a\\nestcell b\\nestcell"
         "{\\*\\nesttableprops\\trowd\\trgaph60\\trrh600\\cellx2400\\cellx4800\\nestrow}{\\nonesttables\\par}"
         "\\itap2 c\\nestcell d\\nestcell"
         "{\\*\\nesttableprops\\trowd\\trgaph240\\trrh1200\\cellx1200\\cellx4800\\nestrow}{\\nonesttables\\par}"
         "\\pard\\intbl\\cell\\row",
         {{300, {5000}, 60}},
         {{500, {2000, 2000}, 50}, {1000, {1000, 3000}, 200}},
         {"\\trrh600", "\\trrh1200"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string rtf = std::string("{\\rtf1 ") + c.body + "\\pard after\\par}";
        CheckRewrites(rtf, [&](Document* d) {
            const Table* table = FirstTable(d);
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(Rows(table), c.outer);
            if (c.nested.empty()) return;
            EXPECT_EQ(Rows(CellTable(d, table->rows[0].firstCell[0])), c.nested);
        });
        RtfReadResult read = ReadRtfText(folder, rtf);
        ASSERT_EQ(read.result, 1);
        const std::string written = WriteDocument(read.document.get());
        for (const char* word : c.edges) EXPECT_TRUE(Contains(written, word)) << word << " in " << written;
    }
}

TEST_F(RtfRewriteTest, TheDefaultTabDistanceStays) {
    const struct {
        const char* word;
        int16_t distance;
    } cases[] = {{"\\deftab720", 600}, {"\\deftab1", 1}, {"", kStandardTabDistance}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        CheckRewrites(std::string("{\\rtf1") + c.word + " \\pard a\\tab b\\par}", [&](Document* d) {
            const int tabSet = d->paraFormats.records[d->mainFlow->firstParagraph->paraFormat].tabSet;
            ASSERT_TRUE(tabSet >= 0 && tabSet < d->tabSets.count);
            EXPECT_EQ(d->tabSets.records[tabSet].defaultDistance, c.distance);
        });
    }
}

// A document made before the program's font list (its fonts then know no family) writes the families a
// document made later writes: "\\fnil" once and "\\froman" for the same font on the next save was no fixed point.
TEST_F(RtfRewriteTest, FontsOfADocumentMadeBeforeTheFontListAreWrittenWithTheirFamilies) {
    if (!LayoutDevice()) SetCurrentPrinter(nullptr);
    ASSERT_NE(LayoutDevice(), nullptr);
    FreeAppFontList();
    DocumentPtr early(CreateDocument(nullptr, 0));
    EnumerateFonts(LayoutDevice(), nullptr, AddFontRecord, nullptr);
    ASSERT_NE(early, nullptr);
    ASSERT_NE(FindSystemFont("Times New Roman"), nullptr);
    folder.write("early.rtf", "{\\rtf1 Plain text\\par}");
    FileStream* stream = OpenStream(folder.text("early.rtf").c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadRtfDocument(early.get(), stream, 0), 1);
    FileClose(stream);
    const std::string first = WriteDocument(early.get());
    EXPECT_TRUE(Contains(first, "\\froman Times New Roman;")) << first.substr(0, 120);
    RtfReadResult again = ReadRtfText(folder, first);
    ASSERT_EQ(again.result, 1);
    EXPECT_EQ(WriteDocument(again.document.get()), first);
}

// Each paragraph style keeps its own shortcut: the built-in Alt+0 to Alt+3 and two of the user's.
TEST_F(RtfRewriteTest, ParagraphStylesKeepTheirShortcuts) {
    ParaStyle quote = doc->paraStyles.records[0];
    StrCopy(quote.name, "Quote");
    quote.basedOn = quote.nextStyle = 0;
    quote.shortcut = 0x300 | 'Q';  // Ctrl+Shift+Q
    ASSERT_GE(AddParaStyle(doc.get(), &quote), 0);
    ParaStyle last = quote;
    StrCopy(last.name, "Last");
    last.shortcut = 0x200 | 0x7B;  // Ctrl+F12
    ASSERT_GE(AddParaStyle(doc.get(), &last), 0);
    auto shortcuts = [](Document* d) {
        std::map<std::string, uint16_t> byName;
        for (int i = 0; i < d->paraStyles.count; ++i)
            if (d->paraStyles.records[i].shortcut)
                byName[d->paraStyles.records[i].name] = d->paraStyles.records[i].shortcut;
        return byName;
    };
    const std::map<std::string, uint16_t> made = shortcuts(doc.get());
    ASSERT_EQ(made.at("Quote"), 0x300 | 'Q');
    ASSERT_EQ(std::count_if(made.begin(), made.end(), [](const auto& s) { return (s.second & 0xFF) == '3'; }), 1);
    CheckRewrites(Write(), [&](Document* d) { EXPECT_EQ(shortcuts(d), made); });
}

// The words that end cells and rows, and text placed in a cell, each act at their own depth.
TEST_F(RtfRewriteTest, NestedTablesKeepTheirCellsWhereverTheDepthJumps) {
    const struct {
        const char* name;
        const char* body;
        const char* cells;
    } cases[] = {
        {"an outer cell ending on text of a nested one", "\\pard\\intbl\\itap2 n\\cell\\pard\\intbl x\\par",
         "[{[n]}|x]"},
        {"an empty nested cell opening a row",
         "\\trowd\\cellx2000\\pard\\intbl a\\cell\\row\\trowd\\cellx2000\\pard\\intbl\\itap2\\nestcell"
         "{\\*\\nesttableprops\\trowd\\cellx1000\\nestrow}\\pard\\intbl\\cell\\row",
         "[a][{[]}]"},
        {"text after a nested table, ended by the row",
         "\\pard\\intbl\\itap2 n\\nestcell\\nestrow\\pard\\intbl m\\par\\row", "[{[n]}/m]"},
        {"text after a nested table, ended by the table's end",
         "\\pard\\intbl\\itap2 n\\nestcell\\nestrow\\pard\\intbl m\\par\\pard after\\par", "[{[n]}/m]"},
        // A cell's text and the tables in it, in the order the file gives them.
        {"text before and after a nested table in one cell",
         "\\trowd\\cellx4000\\cellx6000\\pard\\intbl before\\par\\pard\\intbl\\itap2 n\\nestcell m\\nestcell"
         "{\\*\\nesttableprops\\trowd\\cellx2000\\cellx3000\\nestrow}{\\nonesttables\\par}"
         "\\pard\\intbl after\\par end\\cell x\\cell\\row",
         "[before/{[n|m]}/after/end|x]"},
        {"a cell ending with its nested table",
         "\\pard\\intbl a\\par\\pard\\intbl\\itap2 n\\nestcell\\nestrow\\cell\\row", "[a/{[n]}]"},
        {"two nested tables in one cell, text between",
         "\\pard\\intbl\\itap2 n\\nestcell\\nestrow\\pard\\intbl t\\par\\pard\\intbl\\itap2 m\\nestcell\\nestrow"
         "\\cell\\row",
         "[{[n]}/t/{[m]}]"},
        // Written, the cell ends with its table: the mark's empty paragraph would not come back.
        {"a mark after a nested table in a cell the table's end leaves open",
         "\\pard\\intbl\\itap2 n\\nestcell\\nestrow\\itap1\\par\\pard after\\par", "[{[n]}]"},
        {"a mark after a nested table in a cell the row's end leaves open",
         "\\pard\\intbl\\itap2 n\\nestcell\\nestrow\\itap1\\par\\row", "[{[n]}]"},
        {"text after tables nested two deep, ended by the row",
         "\\intbl\\itap3\\nestcell\\itap2 n\\nestcell i\\pard\\intbl\\row", "[{[{[]}/n]}/i]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}",
                      [&](Document* d) { EXPECT_EQ(CellTexts(d, FirstTable(d)), c.cells); });
    }
}

// A paragraph mark in a field whose text stays in the text ends the paragraph the field stands in.
// The word that puts a paragraph in a table holds in its group, as the paragraph's other formats do.
TEST_F(RtfRewriteTest, ATableEndsWithTheGroupThatPutsItsTextInTheTable) {
    const struct {
        const char* name;
        const char* body;
        const char* cells;
        std::vector<std::string> after;  // the main text after the table
    } cases[] = {
        {"a row in a group of its own, a paragraph after it",
         "{\\trowd\\cellx2000\\intbl a\\cell\\row}\\par b\\par",
         "[a]",
         {"", "b"}},
        {"rows in groups of their own",
         "{\\trowd\\cellx2000\\pard\\intbl a\\cell\\row}{\\trowd\\cellx2000\\pard\\intbl b\\cell\\row}"
         "\\pard after\\par",
         "[a][b]",
         {"after"}},
        {"cell and row ends in groups inside the table",
         "\\trowd\\cellx2000\\pard\\intbl{a\\cell}{\\row}\\pard\\intbl{c\\cell}{\\trowd\\cellx2000\\row}\\pard "
         "after\\par",
         "[a][c]",
         {"after"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}", [&](Document* d) {
            EXPECT_EQ(CellTexts(d, FirstTable(d)), c.cells);
            std::vector<std::string> after;
            for (const Paragraph* p : FlowParagraphs(d->mainFlow))
                if (!(p->flags & kParaTable)) after.push_back(VisibleText(p));
            EXPECT_EQ(after, c.after);
        });
    }
}

TEST_F(RtfRewriteTest, AParagraphMarkInsideAFieldKeepsTheTextInItsOrder) {
    const struct {
        const char* body;
        std::vector<std::string> texts;
    } cases[] = {
        {"a{\\field b\\par c}d\\par", {"ab", "cd"}},
        {"a{\\field{\\super b}c\\par}d\\par", {"abc", "d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}", [&](Document* d) {
            EXPECT_EQ(FlowTexts(d->mainFlow), c.texts);
            // The raised run starts within the paragraph: the paragraph's own format stays plain.
            EXPECT_EQ(BaseCharFormatOf(d, FlowParagraphs(d->mainFlow)[0]).offset, 0);
        });
    }
}

// A text field shows its default text; list entries belong to drop-down fields.
TEST_F(RtfRewriteTest, ATextFieldWithListEntriesShowsItsDefaultText) {
    CheckRewrites(
        "{\\rtf1 Name {\\field{\\*\\fldinst {FORMTEXT }{\\*\\formfield{\\fftype0{\\*\\ffdeftext x}{\\*\\ffl y}"
        "{\\*\\ffl z}}}}{\\fldrslt x}}\\par}",
        [](Document* d) {
            const Paragraph* p = FlowParagraphs(d->mainFlow)[0];
            const char* anchor = std::find(p->text, p->text + p->length, static_cast<char>(kCodeAnchor));
            const DocObject* object = ReadObjectAnchor(d, anchor, p->length - (anchor - p->text));
            ASSERT_TRUE(object && object->kind == kObjectTextFrame);
            EXPECT_EQ(FlowTexts(static_cast<const TextFrameObject*>(object)->flow), std::vector<std::string>{"x"});
        });
}

// Raised text that changes size keeps how far it is raised: the raise is read in half points, so each size
// is written with its own.
TEST_F(RtfRewriteTest, RaisedTextKeepsItsRaiseAcrossAChangeOfSize) {
    CheckRewrites("{\\rtf1\\super\\fs3{\\fs1 b}a\\par}", [](Document* d) {
        const Paragraph* p = FlowParagraphs(d->mainFlow)[0];
        int offset = BaseCharFormatOf(d, p).offset;
        for (const auto& [kind, value] : AttributeCodes(p))
            if (kind == kKindOffset) offset = static_cast<int8_t>(value);
        EXPECT_EQ(VisibleText(p), "ba");
        EXPECT_EQ(offset, 100);
    });
}

// A field where no text of the document stands (the document's information, an index entry, a name, a form
// field's text, another field's instruction) makes none: its paragraph mark no longer puts the text ahead of
// the note read before it.
TEST_F(RtfRewriteTest, AFieldWhereNoTextStandsStaysOutOfTheText) {
    for (const char* group : {"{\\info{\\field r\\par}}", "{\\xe E{\\field r\\par}}",
                              "{\\*\\bkmkstart b{\\field r\\par}}", "{\\field{\\*\\fldinst X{\\field r\\par}}}",
                              "{\\field{\\*\\fldinst FORMTEXT}{\\*\\ffdeftext {\\field r\\par}}}",
                              "{\\*\\unknown {\\field r\\par}}", "{\\xe E{\\footnote {\\field r\\par}}}"}) {
        SCOPED_TRACE(group);
        CheckRewrites(std::string("{\\rtf1{\\footnote}") + group + "x\\par}", [](Document* d) {
            const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
            ASSERT_EQ(paragraphs.size(), 1u);
            EXPECT_EQ(static_cast<uint8_t>(paragraphs[0]->text[0]), kCodeField);
            EXPECT_EQ(VisibleText(paragraphs[0]), "x");
        });
    }
}

// A header's word in a field of an index entry makes no header: the field's group goes, and the entry keeps
// its own text.
TEST_F(RtfRewriteTest, AHeaderWordInAFieldOfAnIndexEntryMakesNoHeader) {
    CheckRewrites("{\\rtf1 a{\\xe E{\\field \\header x}}c\\par}", [](Document* d) {
        const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
        ASSERT_EQ(paragraphs.size(), 1u);
        EXPECT_EQ(VisibleText(paragraphs[0]), "ac");
        EXPECT_EQ(FindSectionHeaderFooter(d, 0, kObjectHeaderFrame), nullptr);
        ASSERT_EQ(d->indexEntries.count, 1);
        EXPECT_STREQ(d->indexEntries.records[0]->text, "E");
    });
}

}  // namespace
