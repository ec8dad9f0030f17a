// Sections and column regions through a read, a write and a read: positioned
// frames and paragraphs ended inside other groups leave them as they were.
#include "document/formats/column_layout.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "objects/model/object_placement.h"
#include "tests/interchange/rtf_writer/rtf_rewrite_fixture.h"

namespace {

// The texts of the document's positioned frames, in the order of the object list.
std::vector<std::vector<std::string>> FrameTexts(const Document* document) {
    std::vector<std::vector<std::string>> texts;
    for (int i = 0; i < document->objectCount; ++i) {
        const DocObject* object = document->objectList[i];
        if (object->kind != kObjectTextFrame ||
            (object->flags & (kObjectInline | kObjectHeaderFrame | kObjectFooterFrame)))
            continue;
        texts.push_back(FlowTexts(static_cast<const TextFrameObject*>(object)->flow));
    }
    return texts;
}

TEST_F(RtfRewriteTest, APositionedFrameBreaksNoSection) {
    const struct {
        const char* name;
        const char* body;
        std::vector<std::string> texts;
        std::vector<std::vector<std::string>> frames;
    } cases[] = {
        {"a frame between paragraphs",
         "Hello\\par\\pard\\absw1440\\phpg\\pvpg\\posx1000\\posy1000 Framed\\par\\pard After\\par",
         {"Hello", "After"},
         {{"Framed"}}},
        {"an empty frame and no other text", "\\pvpg", {""}, {{""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}", [&](Document* d) {
            EXPECT_EQ(FlowTexts(d->mainFlow), c.texts);
            EXPECT_EQ(FrameTexts(d), c.frames);
            EXPECT_EQ(d->sections.count, 1);
        });
    }
}

// A picture gives a frame it begins its size, also where the frame words follow it in its paragraph; in a
// frame that began before it, the frame keeps its size and its text stays one frame, as it is written. The
// size words of a picture left out say nothing.
TEST_F(RtfRewriteTest, APictureInAFrameAfterItsTextLeavesTheFrameWhole) {
    const std::string picture = "{\\pict\\pngblip\\picw1\\pich1\\picwgoal2400\\pichgoal720 89504e470d0a1a0a}";
    const struct {
        const char* name;
        std::string body;
        std::vector<std::vector<std::string>> frames;
        int32_t width;  // of the first frame, with its inner margins
    } cases[] = {
        {"a picture after the frame's text",
         "\\pvpg\\absw1000 a\\par " + picture + "\\par\\pard b\\par",
         {{"a", ""}},
         1073},
        {"a picture group left out",
         "\\pvpg\\absw1000 a\\par{\\pict\\pichgoal720 }c\\par\\pard b\\par",
         {{"a", "c"}},
         1073},
        {"a picture that begins the frame", "\\pvpg " + picture + "\\par\\pard b\\par", {{""}}, 2240},
        {"frame words after the picture", picture + "\\pvpg\\absw1000\\par\\pard b\\par", {{""}}, 2240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites("{\\rtf1 " + c.body + "}", [&](Document* d) {
            EXPECT_EQ(FrameTexts(d), c.frames);
            for (int i = 0; i < d->objectCount; ++i)
                if (d->objectList[i]->kind == kObjectTextFrame && !(d->objectList[i]->flags & kObjectInline)) {
                    EXPECT_EQ(d->objectList[i]->width, c.width);
                    break;
                }
        });
    }
}

// A paragraph, cell, row, page or section mark inside an index entry, a bookmark's name, the document's
// information or a numbering's definition ends no paragraph: the text around it stays in one paragraph, in
// its order and in the columns around it, with no break before it.
TEST_F(RtfRewriteTest, AParagraphMarkInACollectedTextEndsNoParagraph) {
    const struct {
        const char* body;
        std::vector<std::string> texts;
    } cases[] = {
        {"a\\par{\\xe e\\par}b\\par", {"a", "b"}},
        {"a{\\xe e\\par}b\\par", {"ab"}},
        // The "a" before a note without a numbered mark is the note's own mark.
        {"a{\\footnote x}{\\xe\\par}b\\par", {"b"}},
        {"x{\\*\\bkmkstart m\\par}y\\par", {"xy"}},
        {"{\\info{\\title T\\par}}x\\par", {"x"}},
        {"a{\\footnote x}{\\xe\\nestcell}b\\par", {"b"}},
        {"a{\\xe e\\intbl\\cell}b\\par", {"ab"}},
        {"a{\\xe e\\row}b\\par", {"ab"}},
        {"a{\\xe e\\page}b\\par", {"ab"}},
        {"a{\\xe e\\sect}b\\par", {"ab"}},
        {"{\\footnote x}{\\xe e\\row}b\\par", {"b"}},
        {"x{\\*\\bkmkstart m\\page}y\\par", {"xy"}},
        {"a{\\*\\pn\\pnlvlblt\\par}b\\par", {"ab"}},
        {"a{\\*\\pn\\pnlvlbody{\\pntxta x\\par}}b\\par", {"ab"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CheckRewrites(std::string("{\\rtf1\\cols2 ") + c.body + "}", [&](Document* d) {
            EXPECT_EQ(FlowTexts(d->mainFlow), c.texts);
            for (const Paragraph* p : FlowParagraphs(d->mainFlow)) {
                ASSERT_LT(p->columnLayout, d->columnLayouts.count);
                EXPECT_EQ(d->columnLayouts.records[p->columnLayout].columnCount, 2);
                EXPECT_FALSE(p->flags & kParaPageBreakBefore);
            }
            EXPECT_EQ(d->sections.count, 1);
        });
    }
}

// The last paragraph of an index or contents result keeps the paragraph words in force at its end, which the
// group it ends outside of does not hold.
TEST_F(RtfRewriteTest, TheLastParagraphOfAnIndexResultKeepsItsFormat) {
    for (const char* field : {"INDEX", "TOC"}) {
        SCOPED_TRACE(field);
        CheckRewrites(std::string("{\\rtf1{\\field{\\*\\fldinst ") + field + "}{\\fldrslt{\\li720 a\\par}b}}}",
                      [](Document* d) {
                          std::vector<int32_t> indents;
                          for (const Paragraph* p : FlowParagraphs(d->mainFlow))
                              indents.push_back(d->paraFormats.records[p->paraFormat].leftIndent);
                          EXPECT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"a", "b"}));
                          EXPECT_EQ(indents, (std::vector<int32_t>{600, 0}));
                      });
    }
}

// The main text's paragraphs as "T" for a table's anchor or their text, each after "^" where a page
// break comes before it.
std::vector<std::string> PageBreaksAndTables(const Document* document) {
    std::vector<std::string> shown;
    for (const Paragraph* p : FlowParagraphs(document->mainFlow))
        shown.push_back(std::string(p->flags & kParaPageBreakBefore ? "^" : "") +
                        (p->flags & kParaTable ? "T" : VisibleText(p)));
    return shown;
}

// A page break between two tables' rows starts the second on a new page, as the break is written, and one
// after a table's last row the text after it; one in a header, footer or note breaks no page of the main text.
TEST_F(RtfRewriteTest, APageBreakStandsWhereTheFileGivesIt) {
    const struct {
        const char* body;
        std::vector<std::string> shown;
    } cases[] = {
        {"\\intbl a\\cell\\row\\page\\intbl b\\cell\\row\\pard c\\par", {"T", "^T", "c"}},
        {"\\intbl a\\cell\\row\\pard\\page\\intbl b\\cell\\row\\pard c\\par", {"T", "^T", "c"}},
        {"\\intbl a\\cell\\row\\pard\\page c\\par", {"T", "^c"}},
        // The break comes while the text is still in the table, and no row follows.
        {"\\intbl a\\cell\\row\\page\\pard c\\par", {"T", "^c"}},
        {"a\\par{\\header H\\page x\\par}b\\par", {"a", "b"}},
        {"a{\\chftn}{\\footnote n\\page m}\\par b\\par", {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}",
                      [&](Document* d) { EXPECT_EQ(PageBreaksAndTables(d), c.shown); });
    }
}

// A header or footer word inside a table row is not read as one: its text stays in the cell, and the
// section a break starts brings none of its own, so it stays one section with the section before.
TEST_F(RtfRewriteTest, AHeaderOrFooterInATableRowStartsNoSection) {
    for (const char* word : {"\\footer", "\\footerf", "\\header"}) {
        SCOPED_TRACE(word);
        CheckRewrites(std::string("{\\rtf1\\pard\\intbl c\\cell\\row\\par\\sect{") + word + " Foo}three\\par}",
                      [](Document* d) { EXPECT_EQ(d->sections.count, 1); });
    }
}

// A font table or style sheet whose word stands outside a group of its own runs on to the document's end:
// the paragraph and row ends in it add no text before the text read, and no section after a break.
TEST_F(RtfRewriteTest, ParagraphEndsInATableOfFontsOrStylesMakeNoText) {
    for (const char* body : {"\\facingp\\sect\\fonttbl\\par", "\\facingp\\sect\\stylesheet\\intbl a\\cell\\row"}) {
        SCOPED_TRACE(body);
        CheckRewrites(std::string("{\\rtf1") + body + "}", [](Document* d) {
            EXPECT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"", ""}));
            EXPECT_EQ(d->sections.count, 1);
        });
    }
}

// Facing pages are the whole document's, as they are written: given after a break, the pages before it
// have them too, and the break starts no section of its own.
TEST_F(RtfRewriteTest, FacingPagesGivenAfterABreakAreTheWholeDocuments) {
    CheckRewrites("{\\rtf1 a\\sect\\facingp b\\par}", [](Document* d) {
        ASSERT_EQ(d->sections.count, 1);
        EXPECT_TRUE(d->sections.records[0].flags & kSectionOddEvenLists);
        EXPECT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"a", "b"}));
    });
    // A footer read before the word is one of the right pages, as one read after it: left pages show none.
    CheckRewrites("{\\rtf1{\\footer F}\\facingp\\sect{\\header H}b\\par}", [](Document* d) {
        ASSERT_EQ(d->sections.count, 2);
        const TextFrameObject* right = FindSectionHeaderFooter(d, 0, kObjectFooterFrame, 0);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(FlowTexts(right->flow), (std::vector<std::string>{"F"}));
        EXPECT_EQ(FindSectionHeaderFooter(d, 0, kObjectFooterFrame, 1), nullptr);
    });
}

// A title page given after a break that went on as a region of the section before is the title page of the
// section the break starts, also when the region's first paragraph is already read: the section before
// keeps its headers on its first page.
TEST_F(RtfRewriteTest, ATitlePageGivenAfterABreakStartsTheSectionOfTheBreak) {
    const struct {
        const char* body;
        std::vector<std::string> texts;
        std::vector<int> sections;  // of each paragraph
    } cases[] = {
        {"a\\sect r\\page\\titlepg b\\par", {"a", "r", "b"}, {0, 1, 1}},
        {"a\\sect r\\par\\titlepg", {"a", "r"}, {0, 1}},
        {"a\\sect r\\par\\sect s\\par\\titlepg t\\par", {"a", "r", "s", "t"}, {0, 0, 1, 1}},
        {"\\sect\\intbl1 \\titlepg", {"", ""}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}", [&](Document* d) {
            EXPECT_EQ(FlowTexts(d->mainFlow), c.texts);
            std::vector<int> sections;
            for (const Paragraph* p : FlowParagraphs(d->mainFlow)) sections.push_back(p->section);
            EXPECT_EQ(sections, c.sections);
            ASSERT_EQ(d->sections.count, 2);
            EXPECT_EQ(d->sections.records[0].headerlessPages, 0);
            EXPECT_EQ(d->sections.records[1].headerlessPages, 1);
        });
    }
}

// A section break keeps the section before it, also where what stood before it was a table that never got a
// cell, and starts a section of its own only for what the file gives it: a header word whose group another
// destination took brings the section nothing.
TEST_F(RtfRewriteTest, ASectionBreakKeepsItsSectionAndStartsOneOnlyForWhatItBrings) {
    const struct {
        const char* body;
        std::vector<std::string> texts;
        int sections;
    } cases[] = {
        {"\\intbl\\sect\\pard{\\header H}a\\par", {"", "a"}, 2},
        {"\\sect\\s{\\header\\footnote n}a\\par", {"", "a"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}", [&](Document* d) {
            EXPECT_EQ(FlowTexts(d->mainFlow), c.texts);
            EXPECT_EQ(d->sections.count, c.sections);
        });
    }
}

// A break without a new page that still starts a section (a title page, a page of another size) starts it on a
// new page, as the layout does and its break is written: read back, it is the same break.
TEST_F(RtfRewriteTest, AContinuousBreakThatStartsASectionStartsANewPage) {
    const struct {
        const char* name;
        const char* body;
        int paragraphs;
    } cases[] = {
        {"a title page before", "\\titlepg \\sect\\sectd\\sbknone ", 2},
        {"a title page after", "a\\par\\sect\\sectd\\sbknone\\titlepg b\\par", 2},
        {"a page of another size", "a\\par\\sect\\sectd\\sbknone\\pgwsxn5000 b\\par", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1") + c.body + "}", [&](Document* d) {
            const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
            ASSERT_EQ(static_cast<int>(paragraphs.size()), c.paragraphs);
            EXPECT_EQ(d->sections.count, 2);
            EXPECT_TRUE(paragraphs[1]->flags & kParaSectionStart);
            EXPECT_TRUE(d->columnLayouts.records[paragraphs[1]->columnLayout].flags & kColumnsNewPage);
        });
    }
}

// Section words given after a section's text that leave it what the section before is make its break one a
// region of columns is read from, as the break is read when they come before the text: the two sections stay
// apart only where the section has more of its own.
TEST_F(RtfRewriteTest, SectionWordsAfterTheTextThatEqualTheSectionBeforeMakeARegion) {
    const struct {
        const char* name;
        const char* body;
        std::vector<int> sections;  // of each paragraph
    } cases[] = {
        {"the margin of the section before",
         "\\marglsxn1000 a\\par\\sect\\sectd b\\par\\marglsxn1000 c\\par",
         {0, 0, 0}},
        {"a margin of its own", "\\marglsxn1000 a\\par\\sect\\sectd b\\par\\marglsxn1200 c\\par", {0, 1, 1}},
        {"a header of its own",
         "\\marglsxn1000 a\\par\\sect\\sectd{\\header H\\par}b\\par\\marglsxn1000 c\\par",
         {0, 1, 1}},
        {"the defaults again", "a\\par\\sect\\sectd\\marglsxn1200 b\\par\\sectd c\\par", {0, 0, 0}},
        {"a title page taken back", "a\\par\\sect\\titlepg b\\par\\sectd c\\par", {0, 0, 0}},
        {"a title page taken back before no break", "a\\par\\sect\\titlepg b\\par\\sectd\\sbknone c\\par", {0, 0, 0}},
        {"a first page number taken back", "a\\par\\sect\\pgnstarts5 b\\par\\pgnstarts1 c\\par", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto check = [&](Document* d) {
            EXPECT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"a", "b", "c"}));
            std::vector<int> sections;
            for (const Paragraph* p : FlowParagraphs(d->mainFlow)) sections.push_back(p->section);
            EXPECT_EQ(sections, c.sections);
            EXPECT_EQ(d->sections.count, c.sections.back() + 1);
            EXPECT_TRUE(FlowParagraphs(d->mainFlow)[1]->flags & kParaColumnRegion);
        };
        const std::string rtf = std::string("{\\rtf1 ") + c.body + "}";
        CheckRewrites(rtf, check);
        SCOPED_TRACE("laid out while read");
        RtfReadResult laidOut = ReadRtfText(folder, rtf, 0, true);
        ASSERT_EQ(laidOut.result, 1);
        check(laidOut.document.get());
    }
}

// A break to a new column in a section with a title page goes on in that section as a region on a new page,
// and comes back so: not as a section of its own whose first page would be a title page again.
TEST_F(RtfRewriteTest, ARegionOnANewPageInASectionWithATitlePageStaysInIt) {
    const struct {
        const char* name;
        const char* body;
    } cases[] = {
        {"a title page", "\\titlepg a\\sect b\\sect\\sbkcol c\\par"},
        {"an odd first page and a gutter",
         "\\margmirror\\titlepg\\sbkodd a\\sect\\sbkodd b\\sect\\sbkodd\\sbkcol c\\par"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}", [](Document* d) {
            const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
            ASSERT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"a", "b", "c"}));
            EXPECT_EQ(paragraphs[2]->section, paragraphs[1]->section);
            EXPECT_NE(paragraphs[2]->columnLayout, paragraphs[1]->columnLayout);
            EXPECT_EQ(d->sections.count, 2);
        });
    }
}

// A table that never got a cell goes, and the paragraph after it begins the section the table began, with
// the footer read for that section.
TEST_F(RtfRewriteTest, TheSectionATableWithoutCellsBeganGoesOnAfterIt) {
    CheckRewrites("{\\rtf1\\sect{\\footer F}\\intbl b}", [](Document* d) {
        EXPECT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"", "b"}));
        const Paragraph* b = FlowParagraphs(d->mainFlow)[1];
        ASSERT_TRUE(b->flags & kParaSectionStart);
        ASSERT_LT(b->section, d->sections.count);
        EXPECT_FALSE(d->sections.records[b->section].flags & kSectionFree);
        const TextFrameObject* footer = FindSectionHeaderFooter(d, b->section, kObjectFooterFrame);
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(FlowTexts(footer->flow), (std::vector<std::string>{"F"}));
    });
}

// A paragraph that a group's end leaves in a table's state but outside any table stands in the section and
// columns of the text around it.
TEST_F(RtfRewriteTest, AParagraphOutsideATableItsGroupNamedKeepsItsSection) {
    CheckRewrites("{\\rtf1\\titlepg a\\sect{\\intbl{\\pard b\\par}c\\par}}", [](Document* d) {
        EXPECT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"a", "b", "c"}));
        const std::vector<Paragraph*> paragraphs = FlowParagraphs(d->mainFlow);
        ASSERT_EQ(paragraphs.size(), 3u);
        EXPECT_EQ(paragraphs[1]->section, 1);
        EXPECT_EQ(paragraphs[2]->section, 1);
        EXPECT_EQ(paragraphs[2]->columnLayout, paragraphs[1]->columnLayout);
    });
}

// The title page's own header of a section a late title page word began stands on its page once: written
// where that page begins, and not again at the text's end.
TEST_F(RtfRewriteTest, ATitlePageHeaderIsWrittenOnce) {
    CheckRewrites("{\\rtf1\\sect\\par\\titlepg{s\\headerf H\\par}t\\par}", [](Document* d) {
        EXPECT_EQ(FrameTexts(d), (std::vector<std::vector<std::string>>{{"H", ""}}));
    });
}

// The texts of the positioned frames hung on the sections' page-object lists (listed) or on pages, in the
// order of the object list.
std::vector<std::vector<std::string>> FrameTextsOn(const Document* document, bool listed) {
    std::vector<std::vector<std::string>> texts;
    for (int i = 0; i < document->objectCount; ++i) {
        const DocObject* object = document->objectList[i];
        if (object->kind != kObjectTextFrame ||
            (object->flags & (kObjectInline | kObjectHeaderFrame | kObjectFooterFrame)) ||
            !(object->flags & kObjectPageObject) != !listed)
            continue;
        texts.push_back(FlowTexts(static_cast<const TextFrameObject*>(object)->flow));
    }
    return texts;
}

// A frame of a running header stays on the section's list and a title page's header on its first page,
// whichever comes first. The header's frame is written inside its header, ahead of the text's frames.
TEST_F(RtfRewriteTest, AFrameOfAHeaderAndATitlePageHeaderStayWhereTheyStand) {
    for (const char* headers :
         {"{\\header \\pvpg a\\par\\pard}{\\headerf b}", "{\\headerf b}{\\header \\pvpg a\\par\\pard}"}) {
        SCOPED_TRACE(headers);
        CheckRewrites(std::string("{\\rtf1\\titlepg ") + headers + "}", [&](Document* d) {
            EXPECT_EQ(FrameTextsOn(d, true), (std::vector<std::vector<std::string>>{{"a"}}));
            EXPECT_EQ(FrameTextsOn(d, false), (std::vector<std::vector<std::string>>{{"b"}}));
        });
    }
}

// Mirrored margins are the whole document's, as they are written: sections begun before the word take them too,
// and a break that brings nothing else starts no section.
TEST_F(RtfRewriteTest, MirroredMarginsGivenAfterASectionBeganAreTheWholeDocuments) {
    for (const char* body : {"\\margmirror a\\sect\\sectd b\\par", "a\\sect\\sectd\\margmirror b\\par",
                             "a\\sect\\sectd b\\margmirror\\par"}) {
        SCOPED_TRACE(body);
        CheckRewrites(std::string("{\\rtf1 ") + body + "}", [](Document* d) {
            ASSERT_EQ(d->sections.count, 1);
            EXPECT_TRUE(d->sections.records[0].flags & kSectionOddEvenLists);
        });
    }
}

// A gutter given after the first section began is the whole document's, as margins are: a break that changes
// nothing else starts no section.
TEST_F(RtfRewriteTest, AGutterGivenAfterTheFirstSectionBeganIsTheWholeDocuments) {
    CheckRewrites("{\\rtf1\\gutter300 a\\sect\\sectd b\\par}", [](Document* d) {
        EXPECT_EQ(d->sections.count, 1);
        EXPECT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"a", "b"}));
    });
}

// A section of a gutter of its own keeps it without mirrored margins too, beside which it shows: the section
// stays apart from the one before.
TEST_F(RtfRewriteTest, ASectionsOwnGutterKeepsItApart) {
    for (const char* body : {"a\\sect\\guttersxn500 b\\par", "\\gutter500 a\\sect\\guttersxn0 b\\par"}) {
        SCOPED_TRACE(body);
        CheckRewrites(std::string("{\\rtf1 ") + body + "}", [](Document* d) {
            ASSERT_EQ(d->sections.count, 2);
            EXPECT_NE(d->sections.records[0].gutter, d->sections.records[1].gutter);
            EXPECT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"a", "b"}));
        });
    }
}

// The first section starts on the odd or even page its break word gives, whether its columns start a page or not,
// and so does a section that goes on in a region of other columns after a break.
TEST_F(RtfRewriteTest, ASectionAndItsRegionsKeepThePageItsBreakWordGives) {
    const struct {
        const char* words;
        uint32_t start;  // 0 an odd page, 1 an even one, 2 the next
    } cases[] = {{"\\sbkodd", 0},
                 {"\\sbkeven\\sbknone", 1},
                 {"\\sbkodd\\cols2", 0},
                 {"", 2},
                 {"\\sbkodd a\\sect\\sbkodd", 0},
                 {"\\sbkeven a\\sect\\sectd\\sbkeven\\sbknone\\cols2", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        CheckRewrites(std::string("{\\rtf1") + c.words + " a\\par}", [&](Document* d) {
            ASSERT_EQ(d->sections.count, 1);
            EXPECT_EQ(d->sections.records[0].flags & kSectionStartMask, c.start);
        });
    }
}

// Text read outside a table while it is still open stands in the table's section: that section holds
// text, and its break adds no empty paragraph that a read of what was written would not make.
TEST_F(RtfRewriteTest, TextReadBesideAnOpenTableHoldsItsSection) {
    CheckRewrites("{\\rtf1\\titlepg\\sect\\intbl {\\pard x\\titlepg\\sect\\intbl {\\pr}\\par", [](Document* d) {
        EXPECT_EQ(PageBreaksAndTables(d), (std::vector<std::string>{"", "x", "T", ""}));
    });
}

// A header or footer whose every paragraph stands in a frame is still its section's, empty: the section it
// brings to a break that changes nothing else comes back, with the frame. So is one whose word stands in the
// document's own group, which makes the rest of the file its text, and one whose group a note's word takes
// after its framed paragraphs.
TEST_F(RtfRewriteTest, AHeaderOfFramesOnlyKeepsTheSectionItBrings) {
    const struct {
        const char* group;
        uint32_t which;
        std::vector<std::vector<std::string>> frames;
    } cases[] = {
        {"{\\header\\pvpg", kObjectHeaderFrame, {{""}}},
        {"\\header\\pvpg", kObjectHeaderFrame, {{""}}},
        {"\\footer\\pvpg a}", kObjectFooterFrame, {{"a"}}},
        {"{\\header\\pvpg\\posy720 Logo\\par}b\\par}", kObjectHeaderFrame, {{"Logo", ""}}},
        {"{\\footer\\pvpg\\absw2000 Logo}b\\par}", kObjectFooterFrame, {{"Logo"}}},
        {"{\\header\\pvpg Logo\\par\\footnote n}b\\par}", kObjectHeaderFrame, {{"Logo"}}},
        {"{\\header\\pvpg Logo\\par m\\footnote n}b\\par}", kObjectHeaderFrame, {{"Logo"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        CheckRewrites(std::string("{\\rtf1 a\\sect") + c.group, [&](Document* d) {
            ASSERT_EQ(d->sections.count, 2);
            const TextFrameObject* own = FindSectionHeaderFooter(d, 1, c.which);
            ASSERT_NE(own, nullptr);
            EXPECT_EQ(FlowTexts(own->flow), std::vector<std::string>{""});
            EXPECT_EQ(FrameTexts(d), c.frames);
        });
    }
}

// Where notes stand at the end of each section every break is a section's, also one to no new page or to a new
// column: the placement is kept, also in a document without notes, whose breaks it keeps sections. One given
// after a break is not taken: the break read as a region would come back a section, or the other way round.
TEST_F(RtfRewriteTest, APlacementOfNotesKeepsTheSectionsItMakes) {
    const struct {
        const char* placement;
        const char* body;
        int kept;  // the placement read
        int sections;
    } cases[] = {
        {"\\endnotes", "a\\sect b\\par", 1, 2},
        {"\\enddoc", "a\\sect b\\par", 2, 1},
        {"\\endnotes", "a\\sect\\sbknone b\\par", 1, 2},
        {"\\endnotes", "a{\\footnote n}\\sect\\sbkcol b\\par", 1, 2},
        {"", "a\\sect b\\par\\endnotes c\\par", 0, 1},
        {"\\endnotes", "a\\sect b\\par\\ftnbj c\\par", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + c.body);
        CheckRewrites(std::string("{\\rtf1") + c.placement + " " + c.body + "}", [&](Document* d) {
            EXPECT_EQ(d->notePlacement, c.kept);
            EXPECT_EQ(d->sections.count, c.sections);
        });
    }
}

// A section whose text is one table, or a frame kept in the text as one (also with a table begun after it that
// never got a cell), keeps it with an empty paragraph after it before the next break: the break is written
// before a paragraph of text, and the table's section comes back.
TEST_F(RtfRewriteTest, ASectionOfOneTableComesBack) {
    for (const char* body :
         {"a\\sect\\titlepg\\intbl x\\cell\\row\\sect b\\par", "a\\sect\\titlepg\\intbl x\\sect b\\par",
          "a\\sect\\titlepg\\intbl\\itap2 x\\sect b\\par", "a\\sect\\titlepg{\\absw2000 x\\sect}\\pard b\\par",
          "a\\sect{\\phpg x\\par}\\intbl\\titlepg\\sect b\\par"}) {
        SCOPED_TRACE(body);
        CheckRewrites(std::string("{\\rtf1 ") + body + "}", [](Document* d) {
            EXPECT_EQ(PageBreaksAndTables(d), (std::vector<std::string>{"a", "T", "", "b"}));
            EXPECT_EQ(d->sections.count, 3);
        });
    }
}

// The main text's paragraphs as "T" for a table's anchor or their text, each after "|" where it begins
// another section or region of columns than the paragraph before.
std::vector<std::string> RegionStarts(const Document* document) {
    std::vector<std::string> shown;
    const Paragraph* before = nullptr;
    for (const Paragraph* p : FlowParagraphs(document->mainFlow)) {
        const bool starts = before && (p->section != before->section || p->columnLayout != before->columnLayout);
        shown.push_back(std::string(starts ? "|" : "") + (p->flags & kParaTable ? "T" : VisibleText(p)));
        before = p;
    }
    return shown;
}

// A section or region of columns that begins with a table keeps it: its words are written before the rows,
// where after them the table would go to the region before, onto its pages. Rows after such words begin a
// table of their own, not more rows of the table before.
TEST_F(RtfRewriteTest, ASectionThatBeginsWithATableKeepsIt) {
    const struct {
        const char* name;
        const char* body;
        std::vector<std::string> shown;
        int sections;
    } cases[] = {
        {"after a paragraph", "a\\par\\sect\\sectd\\pgwsxn15000\\sbkodd\\intbl b\\cell\\row\\pard c\\par",
         {"a", "|T", "c"}, 2},
        {"after a table", "\\intbl a\\cell\\row\\pard\\sect\\sectd\\pgwsxn15000\\trowd\\trleft500\\cellx2000"
         "\\intbl b\\cell\\row\\pard c\\par",
         {"T", "|T", "c"}, 2},
        {"of tables alone", "a\\par\\sect\\sectd\\pgwsxn15000\\intbl b\\cell\\row\\pard\\sect\\sectd c\\par",
         {"a", "|T", "", "|c"}, 3},
        {"a region of columns", "a\\par\\sect\\sectd\\sbknone\\cols2\\intbl b\\cell\\row\\pard c\\par",
         {"a", "|T", "c"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}", [&](Document* d) {
            EXPECT_EQ(RegionStarts(d), c.shown);
            EXPECT_EQ(d->sections.count, c.sections);
        });
    }
}

}  // namespace
