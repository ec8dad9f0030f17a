#include "document/objects/text_frames.h"
#include "interchange/rtf_writer/rtf_writer.h"
#include "objects/model/object_placement.h"
#include "tests/interchange/rtf_reader/rtf_objects_fixture.h"

namespace {

TEST_F(RtfObjectsTest, PageWordsSectionsAndBreaks) {
    const std::vector<Paragraph*> paragraphs = Read(
        "{\\rtf1\\paperw720\\margl-720\\paperh99999 one\\page two\\sect\\sectd\\pghsxn20000 "
        "three\\sect\\sbknone\\cols2 four}");
    ASSERT_EQ(paragraphs.size(), 4u);
    Document* d = doc();
    const Section& first = d->sections.records[paragraphs[0]->section];
    EXPECT_EQ(first.pageRect[2], 600);
    EXPECT_EQ(first.margins[0], 600);
    EXPECT_EQ(first.pageRect[3], 32767);  // held at the largest page word, not wrapped
    EXPECT_TRUE(paragraphs[1]->flags & kParaPageBreakBefore);
    EXPECT_TRUE(paragraphs[2]->flags & kParaSectionStart);
    EXPECT_NE(paragraphs[2]->section, paragraphs[0]->section);
    EXPECT_EQ(d->sections.records[paragraphs[2]->section].pageRect[3], 16667);
    EXPECT_TRUE(paragraphs[3]->flags & kParaColumnRegion);
    EXPECT_FALSE(paragraphs[3]->flags & kParaSectionStart);
    EXPECT_EQ(d->columnLayouts.records[paragraphs[3]->columnLayout].columnCount, 2);
}

TEST_F(RtfObjectsTest, MarginsAFileDoesNotNameAreRtfsOwn) {
    const struct {
        const char* words;
        std::array<int16_t, 4> margins;  // left, top, right, bottom in 1/1200 inch
    } cases[] = {
        {"", {1500, 1200, 1500, 1200}},  // 1800, 1440, 1800 and 1440 twips
        {"\\margl720\\margb2880", {600, 1200, 1500, 2400}},
    };
    for (const auto& c : cases) {
        const std::vector<Paragraph*> paragraphs = Read(std::string("{\\rtf1") + c.words + " one}");
        ASSERT_EQ(paragraphs.size(), 1u) << c.words;
        const Section& section = doc()->sections.records[paragraphs[0]->section];
        EXPECT_EQ(
            (std::array<int16_t, 4>{section.margins[0], section.margins[1], section.margins[2], section.margins[3]}),
            c.margins)
            << c.words;
    }
}

// A section with a title page shows no header on its first page: a break to a new page that changes
// nothing else still starts a section, or the pages after it would show the header of the one before.
TEST_F(RtfObjectsTest, ABreakToASectionWithATitlePageStartsASection) {
    const std::vector<Paragraph*> paragraphs =
        Read("{\\rtf1\\titlepg{\\header H\\par}one\\par\\sect\\sectd\\titlepg\\sbkpage two\\par}");
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_TRUE(paragraphs[1]->flags & kParaSectionStart);
    EXPECT_EQ(doc()->sections.count, 2);
    EXPECT_EQ(doc()->sections.records[paragraphs[1]->section].headerlessPages, 1);
}

// A title page's own header stands on the first page of its section, also a later section's that begins on
// a page the text read so far has not reached, and also where the text is not laid out while it is read;
// every group of a section's first-page header goes on in its one frame. Written and read back, each
// section keeps its own.
TEST_F(RtfObjectsTest, ALaterSectionsTitlePageHeaderStandsOnItsFirstPage) {
    using Placed = std::vector<std::pair<int32_t, std::string>>;
    const auto titleFrames = [this] {
        Placed out;
        for (int i = 0; i < doc()->objectCount; ++i) {
            const DocObject* o = doc()->objectList[i];
            if (o->kind != kObjectTextFrame || (o->flags & (kObjectPageObject | kObjectHeaderFrame))) continue;
            std::string texts;
            for (const std::string& text : FlowTexts(static_cast<const TextFrameObject*>(o)->flow)) texts += text + "|";
            out.emplace_back(o->page, texts);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    const char* twoSections = "{\\rtf1\\ansi\\titlepg{\\headerf A\\par}One\\par\\sect{\\headerf B\\par}Two\\par}";
    const struct {
        const char* rtf;
        bool laidOut;
        Placed expected;
    } cases[] = {
        {twoSections, true, {{0, "A||"}, {1, "B||"}}},
        {twoSections, false, {{0, "A||"}, {1, "B||"}}},
        {"{\\rtf1\\ansi\\titlepg{\\headerf A\\par}{\\headerf B\\par}One\\par}", false, {{0, "A||B||"}}},
    };
    for (const auto& c : cases) {
        read = ReadRtfText(folder, c.rtf, 0, c.laidOut);
        ASSERT_EQ(read.result, 1) << c.rtf;
        EXPECT_EQ(titleFrames(), c.expected) << c.rtf << " laid out " << c.laidOut;
        const std::vector<std::string> body = FlowTexts(doc()->mainFlow);
        const std::string path = folder.text("out.rtf");
        ASSERT_EQ(WriteRtfDocument(doc(), path.c_str(), kRtfModeOrdinary), 1);
        FreeScreenFonts(doc());
        read = ReadRtfText(folder, folder.read("out.rtf"), 0, c.laidOut);
        ASSERT_EQ(read.result, 1);
        EXPECT_EQ(titleFrames(), c.expected) << folder.read("out.rtf");
        EXPECT_EQ(FlowTexts(doc()->mainFlow), body);
        FreeScreenFonts(doc());
    }
}

// The page a section starts on: 0 the next odd page, 1 the next even page, 2 the next page.
TEST_F(RtfObjectsTest, SectionsStartOnThePageTheirBreakWordGives) {
    const struct {
        const char* words;
        uint32_t start;
    } cases[] = {
        {"", 2},
        {"\\sbkpage", 2},
        {"\\sbkodd", 0},
        {"\\sbkeven", 1},
        // A new page size needs a new page; going on without a break gives no odd page.
        {"\\sbknone", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        const std::vector<Paragraph*> paragraphs =
            Read(std::string("{\\rtf1\\sectd\\sbknone one\\sect\\sectd") + c.words + "\\pghsxn20000 two}");
        ASSERT_EQ(paragraphs.size(), 2u);
        ASSERT_TRUE(paragraphs[1]->flags & kParaSectionStart);
        EXPECT_EQ(doc()->sections.records[paragraphs[0]->section].flags & kSectionStartMask, 2u);
        EXPECT_EQ(doc()->sections.records[paragraphs[1]->section].flags & kSectionStartMask, c.start);
    }
}

// A section after the first starts on a new page, as its break is written: a word for no break given within
// its text, after its page changed, leaves its start as it was.
TEST_F(RtfObjectsTest, ANoBreakWordWithinASectionsTextKeepsItsNewPage) {
    const std::vector<Paragraph*> paragraphs = Read("{\\rtf1\\titlepg one\\sect\\par two{\\sectd\\sbknone}}");
    ASSERT_EQ(paragraphs.size(), 3u);
    ASSERT_TRUE(paragraphs[1]->flags & kParaSectionStart);
    EXPECT_EQ(paragraphs[2]->section, paragraphs[1]->section);
    EXPECT_TRUE(doc()->columnLayouts.records[paragraphs[2]->columnLayout].flags & kColumnsNewPage);
}

TEST_F(RtfObjectsTest, APageBreakRightAfterAParagraphEndMakesNoEmptyParagraph) {
    const struct {
        const char* body;
        Texts texts;
        size_t broken;  // the paragraph that starts the new page
    } cases[] = {
        {"one\\page two", {"one", "two"}, 1},
        {"one\\par\\page two", {"one", "two"}, 1},
        {"one\\par\\pard\\page\\par two", {"one", "", "two"}, 1},
        {"one\\par\\par\\page two", {"one", "", "two"}, 2},
    };
    for (const auto& c : cases) {
        const std::vector<Paragraph*> paragraphs = Read(std::string("{\\rtf1 ") + c.body + "}");
        EXPECT_EQ(FlowTexts(doc()->mainFlow), c.texts) << c.body;
        for (size_t i = 0; i < paragraphs.size(); ++i)
            EXPECT_EQ((paragraphs[i]->flags & kParaPageBreakBefore) != 0, i == c.broken) << c.body << " " << i;
    }
}

TEST_F(RtfObjectsTest, HeadersAndFootersFillTheirSectionsFrames) {
    Read("{\\rtf1{\\header \\pard\\par Head\\par\\par}{\\footer Foot}body}");
    TextFrameObject* header = FindSectionHeaderFooter(doc(), 0, kObjectHeaderFrame);
    TextFrameObject* footer = FindSectionHeaderFooter(doc(), 0, kObjectFooterFrame);
    ASSERT_NE(header, nullptr);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(FlowTexts(header->flow), Texts{"Head"});  // blank paragraphs around it trimmed
    EXPECT_EQ(FlowTexts(footer->flow), Texts{"Foot"});
    EXPECT_EQ(FlowTexts(doc()->mainFlow), Texts{"body"});
}

TEST_F(RtfObjectsTest, FramesInHeadersBelongToTheirOwnSection) {
    // Two sections, each with a header that holds a positioned frame; the
    // second section's header is read before its text. Laid out while read
    // (as in the program) the last page names the section, else the text does.
    const std::string rtf =
        "{\\rtf1\\margt2400\\headery1440\\footery720{\\footer Foot}"
        "{\\header\\pard\\phpg\\pvpg\\posx1440\\posy720\\absw2880 Logo one\\par"
        "\\pard Head one\\par} one\\sect\\sectd\\pghsxn15840{\\header\\pard\\phpg\\pvpg\\posx1440\\posy720"
        "\\absw2880\\nowrap Logo two\\par\\pard Head two\\par} two}";
    const struct {
        const char* logo;
        const char* head;
        uint32_t wrap;
    } sections[] = {{"Logo one", "Head one", 2}, {"Logo two", "Head two", 1}};
    for (bool laidOut : {false, true}) {
        SCOPED_TRACE(laidOut ? "laid out" : "not laid out");
        const std::vector<Paragraph*> paragraphs = Read(rtf, laidOut);
        ASSERT_EQ(paragraphs.size(), 2u);
        ASSERT_NE(paragraphs[0]->section, paragraphs[1]->section);
        // The footer's text ends 720 twips above the page's bottom edge (13200).
        TextFrameObject* footer = FindSectionHeaderFooter(doc(), paragraphs[0]->section, kObjectFooterFrame);
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(FlowTexts(footer->flow), Texts{"Foot"});
        EXPECT_EQ(footer->y + footer->height - footer->margins[3] - kFrameInnerMargin, 13200 - 600);
        EXPECT_TRUE(footer->fitModes & 0x2);
        for (int i = 0; i < 2; ++i) {
            const int section = paragraphs[i]->section;
            SCOPED_TRACE(sections[i].head);
            TextFrameObject* header = FindSectionHeaderFooter(doc(), section, kObjectHeaderFrame);
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(FlowTexts(header->flow), Texts{sections[i].head});
            // Placed at the distance the file gives (1440 twips): it keeps that place.
            EXPECT_EQ(header->y + header->margins[1] + kFrameInnerMargin, 1200);
            EXPECT_TRUE(header->flags & 0x1);
            EXPECT_TRUE(header->fitModes & 0x2);
            const PageObjectList* lists = SectionPageObjectLists(doc(), &doc()->sections.records[section]);
            ASSERT_NE(lists, nullptr);
            std::vector<Texts> frames;
            for (const DocObject* o = lists->objects; o; o = o->next) {
                if (o->kind != kObjectTextFrame || (o->flags & (kObjectHeaderFrame | kObjectFooterFrame))) continue;
                frames.push_back(FlowTexts(static_cast<const TextFrameObject*>(o)->flow));
                EXPECT_TRUE(o->flags & kObjectPageObject);
                EXPECT_EQ(o->flags & 3, sections[i].wrap) << "wrap around, or text only above and below";
            }
            EXPECT_EQ(frames, std::vector<Texts>{Texts{sections[i].logo}});
        }
        if (laidOut) FreeScreenFonts(doc());
    }
}

// The frame words of a header or footer end with its group: the text after it is not framed by them.
TEST_F(RtfObjectsTest, FrameWordsOfAHeaderEndWithItsGroup) {
    for (const char* group :
         {"{\\header\\absw2000\\phpg\\pvpg\\posx100\\posy100 h}",
          "{\\footer\\pard\\phpg\\pvpg\\posx1440\\posy720\\absw2880 Logo\\par}",
          "{\\header\\pard\\phpg\\pvpg\\posy720 Logo\\par\\pard\\phpg\\pvpg\\absw2880 Head\\par}"}) {
        for (bool laidOut : {false, true}) {
            Read(std::string("{\\rtf1") + group + "body\\par more\\par}", laidOut);
            EXPECT_EQ(FlowTexts(doc()->mainFlow), (Texts{"body", "more"})) << group;
            if (laidOut) FreeScreenFonts(doc());
        }
    }
}

// A header or footer read between framed paragraphs is not framed by them, and the frame goes on after it.
TEST_F(RtfObjectsTest, AHeaderAmongFramedParagraphsStaysOutOfTheirFrame) {
    for (const char* group : {"{\\header h\\par}", "{\\footer\\pard h\\par}", "{\\header\\pard\\intbl h\\cell\\row}"}) {
        for (bool laidOut : {false, true}) {
            Read(std::string("{\\rtf1\\pard\\phpg\\pvpg\\posx1440\\posy1440\\absw2000 framed\\par") + group +
                     "after\\par\\pard body\\par}",
                 laidOut);
            EXPECT_EQ(FlowTexts(doc()->mainFlow), Texts{"body"}) << group;
            std::vector<Texts> frames;
            for (int i = 0; i < doc()->objectCount; ++i) {
                const DocObject* o = doc()->objectList[i];
                if (o->kind == kObjectTextFrame)
                    frames.push_back(FlowTexts(static_cast<const TextFrameObject*>(o)->flow));
            }
            std::sort(frames.begin(), frames.end());
            EXPECT_EQ(frames, (std::vector<Texts>{Texts{"framed", "after"}, Texts{"h"}})) << group;
            if (laidOut) FreeScreenFonts(doc());
        }
    }
}

// A frame placed by its paragraph in a header or footer stays there: a header's tables are its text.
TEST_F(RtfObjectsTest, AFrameInTheTextOfAHeaderIsTheHeadersText) {
    for (const char* group : {"{\\header\\pard\\absw2880 Head\\par}", "{\\footer\\pard\\pvpara\\posy0\\absw2880 Head}",
                              "{\\header\\pard\\phpg\\pvpg\\posx1440 Logo\\par\\pard\\absw2880 Head\\par}"}) {
        for (bool laidOut : {false, true}) {
            Read(std::string("{\\rtf1") + group + "body\\par}", laidOut);
            EXPECT_EQ(FlowTexts(doc()->mainFlow), Texts{"body"}) << group;
            const TextFrameObject* header = FindSectionHeaderFooter(doc(), 0, kObjectHeaderFrame);
            if (!header) header = FindSectionHeaderFooter(doc(), 0, kObjectFooterFrame);
            ASSERT_NE(header, nullptr) << group;
            EXPECT_EQ(FlowTexts(header->flow), Texts{"Head"}) << group;
            if (laidOut) FreeScreenFonts(doc());
        }
    }
}

TEST_F(RtfObjectsTest, HeadersWithoutAGivenDistanceAndFramesOfASectionWithoutText) {
    Read("{\\rtf1{\\header Head}body\\sect\\sectd{\\header\\pard\\phpg\\pvpg\\posx1440\\posy720 lost\\par}}");
    TextFrameObject* header = FindSectionHeaderFooter(doc(), 0, kObjectHeaderFrame);
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->fitModes & 0x2);
    EXPECT_EQ(header->flags & 0x1, 0u);
    // The frame of the last header has no section to show on: it is not kept.
    for (int i = 0; i < doc()->objectCount; ++i) {
        const DocObject* o = doc()->objectList[i];
        if (o->kind == kObjectTextFrame && !(o->flags & kObjectHeaderFrame)) {
            EXPECT_NE(FlowTexts(static_cast<const TextFrameObject*>(o)->flow), Texts{"lost"});
        }
    }
}

// The empty paragraph a section break keeps for a section without text stands in the main text: the frame
// before it ends there, and framed text after it makes a frame of its own, as the paragraph is written.
TEST_F(RtfObjectsTest, AnEmptySectionsParagraphEndsTheFrameBeforeIt) {
    Read("{\\rtf1\\phpg\\pvpg\\absw1 a\\sect{\\header x}\\sect b}");
    std::vector<std::string> frames;
    for (int i = 0; i < doc()->objectCount; ++i) {
        const DocObject* o = doc()->objectList[i];
        if (o->kind != kObjectTextFrame || (o->flags & (kObjectPageObject | kObjectHeaderFrame))) continue;
        std::string texts;
        for (const std::string& text : FlowTexts(static_cast<const TextFrameObject*>(o)->flow)) texts += text + "|";
        frames.push_back(texts);
    }
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(frames, (std::vector<std::string>{"a|", "b|"}));
}

TEST_F(RtfObjectsTest, APositionedFrameGoesOnThePageTheTextHasReached) {
    read = ReadRtfText(folder,
                       "{\\rtf1\\paperw12240 one\\page two\\page three\\page four\\par"
                       "\\pard\\phpg\\pvpg\\posxc\\posy1440\\absw2880 framed\\par\\pard after\\par}",
                       0, true);
    ASSERT_EQ(read.result, 1);
    TextFrameObject* frame = nullptr;
    for (int i = 0; i < doc()->objectCount; ++i)
        if (doc()->objectList[i]->kind == kObjectTextFrame) frame = static_cast<TextFrameObject*>(doc()->objectList[i]);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(FlowTexts(frame->flow), Texts{"framed"});
    EXPECT_EQ(FlowTexts(doc()->mainFlow), (Texts{"one", "two", "three", "four", "after"}));
    EXPECT_EQ(frame->page, 3) << "the fourth page, where the text before it stands";
    // 2400 wide with its distances from the text (120 each side), centred on a page 10200 wide.
    EXPECT_EQ(frame->x + frame->width / 2, 10200 / 2);
    EXPECT_EQ(frame->width, 2400 + 2 * 120);
    FreeScreenFonts(doc());
}

TEST_F(RtfObjectsTest, AFrameRelativeToItsParagraphBecomesATableOfOneCellInTheText) {
    const std::vector<Paragraph*> paragraphs = Read(
        "{\\rtf1 before\\par\\pard\\pvpara\\posx720\\absw2880\\absh1440 inside\\par more\\par"
        "\\pard after\\par}");
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_EQ(VisibleText(paragraphs[0]), "before");
    EXPECT_EQ(VisibleText(paragraphs[2]), "after");
    Table* table = TableOf(doc(), paragraphs[1]);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->cellCount, 1);
    EXPECT_EQ(FlowTexts(table->cells[0].flow), (Texts{"inside", "more"}));
    EXPECT_EQ(table->cells[0].width, 2400);
    DocObject* object = ReadObjectAnchor(doc(), paragraphs[1]->text, paragraphs[1]->length);
    EXPECT_EQ(object->width, 2640);
    EXPECT_EQ(object->height, 1440);
    // At the frame's x less the cell's margin.
    EXPECT_EQ(FormatOf(doc(), paragraphs[1]).leftIndent, 600 - 120);
    for (int i = 0; i < doc()->objectCount; ++i) EXPECT_NE(doc()->objectList[i]->kind, kObjectTextFrame);
}

// Headers, footers and notes hold no tables: the text of a table in one stays in its order, a tab between its
// cells (nested ones too) and a paragraph for each row, where each cell used to become a paragraph of its own.
TEST_F(RtfObjectsTest, ATableInAHeaderOrFooterKeepsItsRowsWithTabsBetweenTheCells) {
    Read(
        "{\\rtf1{\\header\\trowd\\cellx3000\\cellx6000\\pard\\intbl Left\\cell\\pard\\intbl Right\\cell\\row"
        "\\trowd\\cellx3000\\cellx6000\\pard\\intbl a\\par b\\cell c\\cell\\row\\pard\\par}"
        "{\\footer\\trowd\\cellx6000\\pard\\intbl One\\cell\\pard\\intbl\\itap2 x\\nestcell y\\nestcell"
        "{\\*\\nesttableprops\\trowd\\cellx2000\\cellx4000\\nestrow}{\\nonesttables x y\\par}"
        "\\pard\\intbl\\cell\\row}"
        "\\pard body\\par}");
    const TextFrameObject* header = FindSectionHeaderFooter(doc(), 0, kObjectHeaderFrame);
    const TextFrameObject* footer = FindSectionHeaderFooter(doc(), 0, kObjectFooterFrame);
    ASSERT_NE(header, nullptr);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(FlowTexts(header->flow), (Texts{"Left\tRight", "a", "b\tc"}));
    EXPECT_EQ(FlowTexts(footer->flow), (Texts{"One\tx\ty"}));
    EXPECT_EQ(FlowTexts(doc()->mainFlow), Texts{"body"});
    for (int i = 0; i < doc()->objectCount; ++i) EXPECT_NE(doc()->objectList[i]->kind, kObjectTable);
}

// A row read in a field of a header is text of the header as any row there: its cells with tabs between.
TEST_F(RtfObjectsTest, ARowInAFieldOfAHeaderIsTextWithTabs) {
    Read("{\\rtf1{\\header{\\field\\intbl A\\cell B\\cell\\row}}body\\par}");
    const TextFrameObject* header = FindSectionHeaderFooter(doc(), 0, kObjectHeaderFrame);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(FlowTexts(header->flow), Texts{"A\tB"});
    for (int i = 0; i < doc()->objectCount; ++i) EXPECT_NE(doc()->objectList[i]->kind, kObjectTable);
}

// A nested row ends in the group of its properties, after the tab of its last cell: the tab goes, and what
// that group reads after it (an index entry's code) goes with the group, all of it.
TEST_F(RtfObjectsTest, ANestedRowInAHeaderLeavesNothingOfItsGroup) {
    Read("{\\rtf1{\\header o\\nestcell{\\*\\nesttableprops\\row{\\xe E}}p\\par}body\\par}");
    const TextFrameObject* header = FindSectionHeaderFooter(doc(), 0, kObjectHeaderFrame);
    ASSERT_NE(header, nullptr);
    const std::vector<Paragraph*> paragraphs = FlowParagraphs(header->flow);
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(std::string(paragraphs[0]->text, paragraphs[0]->length), "op");
}

// A header or footer read before its section's text holds what was read for it, as one read after the text
// does: the format of its paragraph is the file's, not that of a paragraph a new frame holds of its own.
TEST_F(RtfObjectsTest, AHeaderHeldForItsSectionHoldsWhatWasRead) {
    const struct {
        const char* rtf;
        bool title;
    } cases[] = {
        {"{\\rtf1 one\\sect two{\\footer\\fs32\\par}}", false},
        {"{\\rtf1 one\\sect{\\footer\\fs32\\par}two}", false},
        {"{\\rtf1 one\\sect\\titlepg two{\\footerf\\fs32\\par}}", true},
        {"{\\rtf1 one\\sect\\titlepg{\\footerf\\fs32\\par}two}", true},
    };
    for (const auto& c : cases) {
        const std::vector<Paragraph*> paragraphs = Read(c.rtf);
        ASSERT_EQ(paragraphs.size(), 2u) << c.rtf;
        const TextFrameObject* footer = FindSectionHeaderFooter(doc(), paragraphs[1]->section, kObjectFooterFrame);
        for (int i = 0; c.title && i < doc()->objectCount; ++i)
            if (doc()->objectList[i]->kind == kObjectTextFrame && !(doc()->objectList[i]->flags & kObjectPageObject))
                footer = static_cast<const TextFrameObject*>(doc()->objectList[i]);
        ASSERT_NE(footer, nullptr) << c.rtf;
        const std::vector<Paragraph*> held = FlowParagraphs(footer->flow);
        ASSERT_FALSE(held.empty()) << c.rtf;
        EXPECT_EQ(BaseCharFormatOf(doc(), held[0]).size, 267) << c.rtf;  // 16 points
    }
}

// A header word of the kind whose group it stands in ends as a header read inside a paragraph of other text
// does: the paragraph around it goes on as it was, with the note reference it holds raised.
TEST_F(RtfObjectsTest, AHeaderWordInsideAGroupOfItsKindLeavesTheParagraphAroundIt) {
    const auto footerText = [this](const std::string& rtf) {
        Read(rtf);
        const TextFrameObject* footer = FindSectionHeaderFooter(doc(), 0, kObjectFooterFrame);
        std::vector<std::pair<std::string, std::vector<std::pair<int, int>>>> out;
        for (const Paragraph* p : footer ? FlowParagraphs(footer->flow) : std::vector<Paragraph*>{})
            out.emplace_back(VisibleText(p), AttributeCodes(p));
        return out;
    };
    const auto expected = footerText("{\\rtf1{\\footer A{\\footnote N}B\\par}body\\par}");
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_FALSE(expected[0].second.empty());
    EXPECT_EQ(footerText("{\\rtf1{\\footer A{\\footnote N}{\\footer }B\\par}body\\par}"), expected);
}

// A file without text still gives its section: its facing pages, whose left pages have a header of their own;
// also where a font table word stands in the document's own group, which is not read ahead as a table, and
// where a paragraph mark stands in the font table.
TEST_F(RtfObjectsTest, AFileWithoutTextKeepsItsSection) {
    for (const char* rtf :
         {"{\\rtf1\\facingp{\\headerl Left\\par}}", "{\\rtf1\\facingp{\\headerl Left\\par}\\fonttbl\\par}",
          "{\\rtf1\\facingp{\\headerl Left\\par}{\\fonttbl\\par}}"}) {
        Read(rtf);
        EXPECT_TRUE(doc()->sections.records[0].flags & kSectionOddEvenLists) << rtf;
        const TextFrameObject* left = FindSectionHeaderFooter(doc(), 0, kObjectHeaderFrame, 1);
        ASSERT_NE(left, nullptr) << rtf;
        EXPECT_EQ(FlowTexts(left->flow), Texts{"Left"}) << rtf;
    }
}

// A header word has no place among the fonts or in a group passed over, nor in the group a footnote word
// began: the note keeps its group and ends with it.
TEST_F(RtfObjectsTest, AHeaderWordWithoutAPlaceMakesNoHeader) {
    const struct {
        const char* rtf;
        Texts body;
        size_t notes;
    } cases[] = {
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}{\\header H\\par}}body\\par}", {"body"}, 0},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}{\\footnote \\header H\\par}}body\\par}", {"body"}, 0},
        {"{\\rtf1{\\*\\unknown{\\header H\\par}}body\\par}", {"body"}, 0},
        {"{\\rtf1 A\\par{\\footnote \\header N\\par}B\\par}", {"A", "B"}, 1},
    };
    for (const auto& c : cases) {
        const std::vector<Paragraph*> paragraphs = Read(c.rtf);
        EXPECT_EQ(FindSectionHeaderFooter(doc(), 0, kObjectHeaderFrame), nullptr) << c.rtf;
        EXPECT_EQ(FlowTexts(doc()->mainFlow), c.body) << c.rtf;
        size_t notes = 0;
        for (const Paragraph* p : paragraphs) notes += FieldCodes(p, kFieldFootnote).size();
        EXPECT_EQ(notes, c.notes) << c.rtf;
    }
}

// The tables at the document's start are read ahead of its text: what their groups hold makes nothing in it,
// neither text nor paragraphs, headers, notes, bookmarks or pictures.
TEST_F(RtfObjectsTest, ATableReadAheadMakesNothingInTheText) {
    for (const char* table : {
             "{\\fonttbl{\\f0 Arial;}{\\field{\\*\\fldinst PAGE}{\\fldrslt x}}}",
             "{\\fonttbl{\\field{\\*\\fldinst PAGE} x\\par{\\header H\\par}}{\\f0 Arial;}}",
             "{\\fonttbl{\\f0 Arial;}{\\headerl{\\field{\\*\\fldinst PAGE} x\\par}}}",
             "{\\colortbl;{\\field{\\*\\fldinst SEQ}{\\fldrslt x\\par}}\\red1\\green2\\blue3;}",
             "{\\stylesheet{\\s0 Normal;}{\\field{\\*\\fldinst AUTHOR} y}}",
             "{\\stylesheet{\\s0 Normal;}{\\field{\\*\\fldinst PAGE}{\\footer F\\par}}}",
             "{\\fonttbl{\\f0 Arial;}{\\field{\\*\\fldinst PAGE}{\\*\\bkmkstart m}}}",
             "{\\fonttbl{\\f0 Arial;}{\\field{\\*\\fldinst PAGE}{\\header H\\par}}}",
             "{\\fonttbl{\\f0 Arial;}{\\field{\\*\\fldinst PAGE} x}}",
             "{\\fonttbl{\\f0 Arial;}{\\field x\\par}}",
             "{\\fonttbl{\\f0 Arial;}{\\field{\\*\\fldinst PAGE}{\\footnote n\\par}}}",
             "{\\fonttbl{\\f0 Arial;}{\\field{\\*\\fldinst PAGE}{\\pict\\dibitmap0 00}}}",
             "{\\fonttbl{\\field{\\*\\fldinst INDEX}{\\footnote n}}}",
             "{\\colortbl;{x}\\red1\\green2\\blue3;}",
             "{\\fonttbl{\\f0 Arial;}{\\*\\bkmkstart m}{\\*\\bkmkend m}{\\footnote n\\par}}",
             "{\\fonttbl{\\f0 Arial;}{\\xe{\\v entry}}{\\pict\\dibitmap0 00}}",
         }) {
        const std::vector<Paragraph*> paragraphs = Read(std::string("{\\rtf1") + table + "body\\par}");
        EXPECT_EQ(FlowTexts(doc()->mainFlow), Texts{"body"}) << table;
        ASSERT_EQ(paragraphs.size(), 1u) << table;
        EXPECT_EQ(paragraphs[0]->length, 4) << table << ": no codes beside the text";
        EXPECT_EQ(FindSectionHeaderFooter(doc(), 0, kObjectHeaderFrame), nullptr) << table;
        EXPECT_EQ(doc()->objectCount, 0) << table;
    }
    // Nor one that the file ends in: what its entries left collected is not the text's.
    for (const char* rtf : {"{\\rtf1 body\\par{\\colortbl;{x", "{\\rtf1 body\\par{\\stylesheet{\\s1 x"}) {
        Read(rtf);
        EXPECT_EQ(FlowTexts(doc()->mainFlow), Texts{"body"}) << rtf;
    }
}

// Blank paragraphs around a header's text go, a paragraph of one character is text.
TEST_F(RtfObjectsTest, AHeaderOfOneCharacterKeepsIt) {
    for (const char* header : {"{\\header\\pard r\\par}", "{\\header \\par r\\par\\par}", "{\\header r}"}) {
        Read(std::string("{\\rtf1") + header + "\\pard x\\par}");
        TextFrameObject* frame = FindSectionHeaderFooter(doc(), 0, kObjectHeaderFrame);
        ASSERT_NE(frame, nullptr) << header;
        EXPECT_EQ(FlowTexts(frame->flow), Texts{"r"}) << header;
        EXPECT_EQ(FlowTexts(doc()->mainFlow), Texts{"x"}) << header;
    }
}

// Numbering that continues from the section before has nothing to continue in
// the first section: its pages count from the document's first number, not from -1.
TEST_F(RtfObjectsTest, TheFirstSectionsPagesCountFromTheDocumentsFirstNumber) {
    const struct {
        const char* words;
        std::vector<int32_t> numbers;  // of the three pages
    } cases[] = {
        {"\\sectd\\pgncont", {1, 2, 3}},
        {"\\pgnstart5\\sectd\\pgncont", {5, 6, 7}},
        {"\\sectd\\pgnstarts3", {3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        read = ReadRtfText(folder, std::string("{\\rtf1") + c.words + " one\\page two\\page three}", 0, true);
        ASSERT_EQ(read.result, 1);
        ASSERT_EQ(FormatFlowCompletely(doc()->mainFlow, doc()->firstView), 1);
        ASSERT_EQ(doc()->mainFlow->pageCount, 3);
        std::vector<int32_t> numbers;
        for (int page = 0; page < 3; ++page) numbers.push_back(GetPrintedPageNumber(doc(), page, 0));
        EXPECT_EQ(numbers, c.numbers);
        FreeScreenFonts(doc());
    }
}

// A document holds kMaxSections sections: a file with more keeps all its text,
// the sections past them going on in the last one without their own headers.
TEST_F(RtfObjectsTest, SectionsPastWhatADocumentHoldsGoOnInTheLast) {
    constexpr int kBreaks = kMaxSections + 40;
    std::string rtf = "{\\rtf1 ";
    // Each section changes the page height, so each needs a section of its own.
    for (int i = 0; i < kBreaks; ++i)
        rtf += "s" + std::to_string(i) + "\\sect\\sectd\\pghsxn" + std::to_string(15000 + 20 * (i % 2)) +
               "{\\header h" + std::to_string(i) + "\\par}";
    const std::vector<Paragraph*> paragraphs = Read(rtf + "end}");
    ASSERT_EQ(paragraphs.size(), static_cast<size_t>(kBreaks + 1));
    Document* d = doc();
    EXPECT_EQ(d->sections.count, kMaxSections);
    EXPECT_EQ(VisibleText(paragraphs.back()), "end");
    EXPECT_EQ(VisibleText(paragraphs[kBreaks - 1]), "s" + std::to_string(kBreaks - 1));
    const int last = kMaxSections - 1;
    EXPECT_EQ(paragraphs[last]->section, last);
    EXPECT_TRUE(paragraphs[last]->flags & kParaSectionStart);
    for (size_t i = kMaxSections; i < paragraphs.size(); ++i) {
        EXPECT_EQ(paragraphs[i]->section, last) << i;
        EXPECT_FALSE(paragraphs[i]->flags & kParaSectionStart) << i;
    }
    // The last section keeps its own page and its own header.
    EXPECT_EQ(d->sections.records[last].pageRect[3], 12500 + 17 * ((last - 1) % 2));
    TextFrameObject* header = FindSectionHeaderFooter(d, last, kObjectHeaderFrame);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(FlowTexts(header->flow), (Texts{"h" + std::to_string(last - 1)}));
}

}  // namespace
