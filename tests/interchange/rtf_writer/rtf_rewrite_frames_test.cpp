// Frames on the page through a read, a write and a read: each stays a frame of its own with what it holds.
#include <string>
#include <vector>

#include "document/formats/numbering.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "objects/model/object_placement.h"
#include "tables/model/table.h"
#include "tests/interchange/rtf_writer/rtf_rewrite_fixture.h"

namespace {

// What a flow shows, a paragraph a line: its text, or for a table's paragraph "table" and its first
// cells' texts, each table once; with breaks, each after "^" where a page break comes before it.
std::vector<std::string> Contents(Document* d, const TextFlow* flow, bool breaks = false) {
    std::vector<std::string> lines;
    const DocObject* last = nullptr;
    for (const Paragraph* p : FlowParagraphs(flow)) {
        const std::string mark = breaks && (p->flags & kParaPageBreakBefore) ? "^" : "";
        if (!(p->flags & kParaTable)) {
            lines.push_back(mark + VisibleText(p));
            continue;
        }
        const DocObject* object = ReadObjectAnchor(d, p->text, p->length);
        if (!object || object->kind != kObjectTable || object == last) continue;
        last = object;
        std::string line = mark + "table";
        const Table* table = static_cast<const TableObject*>(object)->table;
        for (int r = 0; r < table->rowCount; ++r)
            for (const std::string& text : FlowTexts(table->rows[r].firstCell[0].flow)) line += " " + text;
        lines.push_back(line);
    }
    return lines;
}

// The contents of the frames on the pages, in the order of the object list.
std::vector<std::vector<std::string>> Frames(Document* d) {
    std::vector<std::vector<std::string>> frames;
    for (int i = 0; i < d->objectCount; ++i) {
        const DocObject* o = d->objectList[i];
        if (o->kind == kObjectTextFrame && !(o->flags & (kObjectInline | kObjectHeaderFrame | kObjectFooterFrame)))
            frames.push_back(Contents(d, static_cast<const TextFrameObject*>(o)->flow));
    }
    return frames;
}

// Where the frames on the pages stand from the page's top, in the order of the object list.
std::vector<int32_t> FrameTops(Document* d) {
    std::vector<int32_t> tops;
    for (int i = 0; i < d->objectCount; ++i) {
        const DocObject* o = d->objectList[i];
        if (o->kind == kObjectTextFrame && !(o->flags & (kObjectInline | kObjectHeaderFrame | kObjectFooterFrame)))
            tops.push_back(o->y);
    }
    return tops;
}

// Frame words are a paragraph's words: those given inside a group end with it, and a picture's properties
// neither place its paragraph nor start a table there.
TEST_F(RtfRewriteTest, FrameWordsEndWithTheirGroup) {
    RtfReadResult plain = ReadRtfText(folder, "{\\rtf1 \\pvpg x}");
    ASSERT_EQ(plain.result, 1);
    const std::vector<int32_t> top = FrameTops(plain.document.get());
    ASSERT_EQ(top.size(), 1u);
    const struct {
        const char* name;
        const char* body;
        std::vector<std::vector<std::string>> frames;
        std::vector<int32_t> tops;
    } cases[] = {
        {"a picture's properties", "\\pvpg x{\\pict{\\*\\picprop{\\intbl \\posy1440 }}}", {{"x"}}, top},
        {"a group in the paragraph", "\\pvpg{\\posy1440 x}\\par\\pard\\par", {{"x"}}, top},
        {"a group around the paragraph's text", "{\\pvpg\\posy1440 x}\\par", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}", [&](Document* d) {
            EXPECT_EQ(Frames(d), c.frames);
            EXPECT_EQ(FrameTops(d), c.tops);
        });
    }
}

// A frame whose first paragraph begins with a picture is sized by it; the paragraphs after that give the
// frame's words again, as a writer does, go on in that frame.
TEST_F(RtfRewriteTest, AFrameSizedByItsPictureTakesTheParagraphsGivingItsWordsAgain) {
    const std::string place = "\\phpg\\pvpg\\posx1440\\posy1440";
    for (const std::string& width : {std::string(), std::string("\\absw100")}) {
        SCOPED_TRACE(width);
        CheckRewrites("{\\rtf1\\pard" + place + width + "{\\pict\\picwgoal1440\\pichgoal720\\bin1 l}a\\par" + place +
                          width + " b\\par\\pard c\\par}",
                      [&](Document* d) {
                          ASSERT_EQ(Frames(d).size(), 1u);
                          EXPECT_EQ(Frames(d)[0].size(), 2u);
                          EXPECT_EQ(Frames(d)[0].back(), "b");
                      });
    }
}

// A frame made for the start of a table that never has a row holds nothing: it goes, also where the frame
// words stop or change before the table ends.
TEST_F(RtfRewriteTest, AFrameMadeForATableWithoutRowsGoes) {
    const struct {
        const char* name;
        const char* body;
        std::vector<std::vector<std::string>> frames;
        std::vector<std::string> main;
    } cases[] = {
        {"the frame words stop", "\\pvpg\\intbl\\pard a", {}, {"a"}},
        {"the frame words change", "\\pvpg\\intbl c\\posy1440", {{"c"}}, {""}},
        {"the same frame goes on", "\\pvpg\\intbl\\pard\\pvpg c\\par\\pard\\par", {{"c"}}, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}", [&](Document* d) {
            EXPECT_EQ(Frames(d), c.frames);
            EXPECT_EQ(Contents(d, d->mainFlow), c.main);
        });
    }
}

// Rows of a table in a frame whose frame words change, also to those of a place the same from another edge,
// go to a table in a frame of their own, as a paragraph would: written, they would join the rows before.
TEST_F(RtfRewriteTest, RowsWhoseFrameWordsChangeGoToAFrameOfTheirOwn) {
    const char* row = "\\trowd\\cellx2000\\pard";
    const struct {
        const char* name;
        std::string body;
        std::vector<std::vector<std::string>> frames;
    } cases[] = {
        {"another place",
         std::string(row) + "\\pvpg\\posy1000\\intbl a\\cell\\row" + row +
             "\\pvpg\\posy3000\\intbl b\\cell\\row\\pard\\par",
         {{"table a"}, {"table b"}}},
        {"the same place",
         std::string(row) + "\\pvpg\\intbl a\\cell\\row\\pard c{\\row}" + row + "\\pvpg\\intbl e\\cell\\row d",
         {{"table a"}, {"table e", "d"}}},
        {"the same frame",
         std::string(row) + "\\pvpg\\intbl a\\cell\\row" + row + "\\pvpg\\intbl b\\cell\\row\\pard\\par",
         {{"table a b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites("{\\rtf1 " + c.body + "}", [&](Document* d) { EXPECT_EQ(Frames(d), c.frames); });
    }
}

// A frame kept in the text ends the text where the file ends inside a note: a table begun after it without
// a row leaves no paragraph, and the text after the frame is the empty paragraph a text ending with a table
// gets, as it is read back.
TEST_F(RtfRewriteTest, AFrameInTheTextBeforeAFileEndingInANoteHasTextAfterIt) {
    CheckRewrites("{\\rtf1 \\absw1440 a\\par\\pard\\intbl \\footnote x}", [](Document* d) {
        EXPECT_EQ(Contents(d, d->mainFlow), (std::vector<std::string>{"table a", ""}));
    });
}

// A row whose first cell is empty, in a table of the text written after a table on the page, begins with a
// paragraph reset of its own: without it the cell took the frame words of the row before and left its table.
TEST_F(RtfRewriteTest, AnEmptyFirstCellAfterATableOnThePageStaysInItsTable) {
    CheckRewrites(
        "{\\rtf1\\pvpara\\intbl{\\phpg\\pvpg\\posx1000\\posy1000\\absw2000\\trowd\\cellx2880\\intbl a\\cell"
        "\\row} x}",
        [](Document* d) {
            // The rows of the text's tables, each by its first cell's text (an empty cell shows as "").
            std::vector<std::string> rows;
            const DocObject* last = nullptr;
            for (const Paragraph* p : FlowParagraphs(d->mainFlow)) {
                const DocObject* object = ReadObjectAnchor(d, p->text, p->length);
                if (!object || object->kind != kObjectTable || object == last) continue;
                last = object;
                const Table* table = static_cast<const TableObject*>(object)->table;
                for (int r = 0; r < table->rowCount; ++r) {
                    std::string text;
                    for (const std::string& line : FlowTexts(table->rows[r].firstCell[0].flow)) text += line;
                    rows.push_back(text);
                }
            }
            EXPECT_EQ(rows, (std::vector<std::string>{"", " x"}));
        });
}

// A frame of the left pages' header is written inside that header, ahead of the frame of the title page's
// footer, made with the text: at the end of the text it would come back after it.
TEST_F(RtfRewriteTest, AFrameOfALeftHeaderKeepsItsPlaceAmongTheFrames) {
    CheckRewrites("{\\rtf1\\facingp\\titlepg{\\headerl\\pvpg\\posy100 L\\par}{\\footerf F\\par}a\\par}",
                  [](Document* d) {
                      EXPECT_EQ(Frames(d), (std::vector<std::vector<std::string>>{{"L", ""}, {"F", ""}}));
                  });
}

// A frame of a later section's header, read before that section's page is laid out, is written inside that
// header: with the objects of the first page of all it came back ahead of the frames of the sections before.
TEST_F(RtfRewriteTest, AFrameOfALaterSectionsHeaderStaysAfterTheFramesBefore) {
    CheckRewrites("{\\rtf1{\\sect{\\header }\\sect\\pvpg y\\sect{\\header\\pvpg z}}}", [](Document* d) {
        EXPECT_EQ(Frames(d), (std::vector<std::vector<std::string>>{{"y"}, {"z"}}));
    });
}

// Frames of a later section's title-page header, held until that section's page is reached, stand behind
// what the page holds in the order they were read: the second came back ahead of the first.
TEST_F(RtfRewriteTest, FramesOfALaterTitlePageHeaderKeepTheirOrder) {
    CheckRewrites("{\\rtf1\\titlepg\\sect{\\headerf\\pvpg a\\par\\absw500 b\\par}c\\par}", [](Document* d) {
        EXPECT_EQ(Frames(d), (std::vector<std::vector<std::string>>{{"a"}, {"b", ""}, {""}}));
    });
}

// A frame of a title page's footer read while its section's break waits for text stands on that page in front of
// the framed text read before it: it went behind, and came back ahead of it.
TEST_F(RtfRewriteTest, AFrameOfATitlePageFooterStandsInFrontOfFramesReadBeforeIt) {
    CheckRewrites("{\\rtf1\\titlepg\\sect{\\pvpg w\\par}{\\footerf\\pvpg f\\par}x\\par}", [](Document* d) {
        EXPECT_EQ(Frames(d), (std::vector<std::vector<std::string>>{{"w"}, {"f", ""}, {""}}));
    });
}

// A frame waiting for the page its text reaches goes there in the order it was read: placed in front of the
// title page's header made after it, it came back behind it.
TEST_F(RtfRewriteTest, AFrameWaitingForItsPageStandsBehindWhatWasReadAfterIt) {
    CheckRewrites("{\\rtf1 a{\\sect r\\page c\\pvpg\\par\\titlepg d\\headerf h}", [](Document* d) {
        EXPECT_EQ(Frames(d), (std::vector<std::vector<std::string>>{{"c"}, {"h"}}));
    });
}

// A frame of a title page's footer read while its section waits for its text is no frame waiting for a page:
// moved onto the page, it stood on the page and on the section's list at once, and took the frame after it
// onto that list too.
TEST_F(RtfRewriteTest, AFrameHeldForItsSectionStaysOffThePageItsSectionReaches) {
    CheckRewrites("{\\rtf1\\titlepg{\\pvpg\\sect\\sect\\sect\\par{\\footerf\\pvpg f\\par}}}", [](Document* d) {
        for (int i = 0; i < d->objectCount; ++i) {
            const DocObject* o = d->objectList[i];
            int chains = 0;
            for (int32_t page = 0; page < d->mainFlow->pageCount; ++page)
                for (const DocObject* on = d->pages[page].objects; on; on = on->next) chains += on == o;
            for (int s = 0; s < d->sections.count; ++s) {
                const PageObjectList* lists = SectionPageObjectLists(d, &d->sections.records[s]);
                for (int list = 0; lists && list < d->sections.records[s].listCount; ++list)
                    for (const DocObject* on = lists[list].objects; on; on = on->next) chains += on == o;
            }
            EXPECT_EQ(chains, 1) << "object " << i;
        }
        EXPECT_EQ(Frames(d), (std::vector<std::vector<std::string>>{{""}, {"f", ""}, {""}}));
    });
}

// A frame read after a section break and before the section's first paragraph stands on the section's first
// page: on the page before, it was written in the section before, and came back ahead of frames listed before.
TEST_F(RtfRewriteTest, AFrameReadAfterASectionBreakStandsOnTheSectionsFirstPage) {
    const struct {
        const char* name;
        const char* body;
        std::vector<std::vector<std::string>> frames;
    } cases[] = {
        {"before the section's text", "a\\sect\\sectd\\margl2000 \\pvpg y\\par\\pard b\\par", {{"y"}}},
        {"after the frame of the section's header", "{\\pvpg\\sect{\\header \\pvpg}s\\sect", {{""}, {"s"}}},
        // The first-page header's frame is made for the page once the frame has gone there: listed after it.
        {"before the section's first-page header", "\\titlepg\\pvpg\\sect{\\headerf h}w\\sect", {{"w"}, {"h"}, {""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1") + c.body + "}", [&](Document* d) {
            EXPECT_EQ(Frames(d), c.frames);
            ASSERT_GE(d->sections.count, 2);
            for (int i = 0; i < d->objectCount; ++i) {
                const DocObject* o = d->objectList[i];
                if (o->kind == kObjectTextFrame && !(o->flags & kObjectPageObject) &&
                    Contents(d, static_cast<const TextFrameObject*>(o)->flow)[0] != "") {
                    EXPECT_EQ(o->page, d->sections.records[1].firstPageIndex);
                }
            }
        });
    }
}

// A frame reaching past the furthest place a page can hold ends there: its width cut to sixteen bits made it
// a frame of another width, and another again when read back.
TEST_F(RtfRewriteTest, AFrameWiderThanAPageCanHoldEndsAtItsFurthestPlace) {
    for (const char* words : {"\\absw200000", "\\posx-200000\\absw300000", "\\absh-200000"}) {
        SCOPED_TRACE(words);
        CheckRewrites(std::string("{\\rtf1 \\phpg\\pvpg") + words + " a\\par\\pard\\par}", [](Document* d) {
            std::vector<const TextFrameObject*> frames;
            for (int i = 0; i < d->objectCount; ++i)
                if (d->objectList[i]->kind == kObjectTextFrame)
                    frames.push_back(static_cast<const TextFrameObject*>(d->objectList[i]));
            ASSERT_EQ(frames.size(), 1u);
            // The text stands inside the frame's margins.
            const TextFrameObject* f = frames[0];
            const int32_t right = f->x + f->width - f->margins[2], bottom = f->y + f->height - f->margins[3];
            EXPECT_GT(right, f->x + f->margins[0]);
            EXPECT_GT(bottom, f->y + f->margins[1]);
            EXPECT_TRUE(right == 32767 || bottom == 32767) << right << " " << bottom;
        });
    }
}

// A frame of a later section's footer, hung on that section as it begins, is written inside that section's
// footer: with the document's first page it came back on that page, before the frames of the text before it.
// Written with its footer at the section's start, it is listed ahead of the frame the section's text holds.
TEST_F(RtfRewriteTest, AFrameOfALaterSectionsFooterStaysThatFootersFrame) {
    CheckRewrites(
        "{\\rtf1 \\sect{\\footer}{\\sect\\pvpg\\posy100 d\\par}{\\footer\\pvpg\\posy200 e\\par}}", [](Document* d) {
            ASSERT_EQ(d->sections.count, 3);
            std::vector<std::vector<std::string>> onPages, ofFooter;
            for (int i = 0; i < d->objectCount; ++i) {
                const DocObject* o = d->objectList[i];
                if (o->kind != kObjectTextFrame ||
                    (o->flags & (kObjectInline | kObjectHeaderFrame | kObjectFooterFrame)))
                    continue;
                const std::vector<std::string> texts = Contents(d, static_cast<const TextFrameObject*>(o)->flow);
                (o->flags & kObjectPageObject ? ofFooter : onPages).push_back(texts);
            }
            EXPECT_EQ(onPages, (std::vector<std::vector<std::string>>{{"d"}}));
            EXPECT_EQ(ofFooter, (std::vector<std::vector<std::string>>{{"e", ""}}));
            // On the list of the last section's pages, beside the footer.
            const PageObjectList* lists = SectionPageObjectLists(d, &d->sections.records[2]);
            ASSERT_TRUE(lists && FindSectionHeaderFooter(d, 2, kObjectFooterFrame, 0));
            bool listed = false;
            for (const DocObject* o = lists[0].objects; o; o = o->next)
                listed |=
                    o->kind == kObjectTextFrame && !(o->flags & kObjectFooterFrame) &&
                    Contents(d, static_cast<const TextFrameObject*>(o)->flow) == std::vector<std::string>{"e", ""};
            EXPECT_TRUE(listed);
        });
}

// A frame's table written right after a table in the text or on the page is a table of its own in its frame:
// its rows do not go on the table before, also where a section break before both brings a header written after.
TEST_F(RtfRewriteTest, AFramesTableAfterATableInTheTextStaysInItsFrame) {
    const struct {
        const char* name;
        const char* body;
        std::vector<std::string> main;
    } cases[] = {
        {"rows one after the other",
         "a\\par\\trowd\\cellx1000\\pard\\intbl b\\cell\\row\\trowd\\cellx2000\\pard\\absw1440\\phmrg\\pvpg"
         "\\posx0\\posy0\\intbl y\\cell\\row\\pard z\\par",
         {"a", "table b", "z"}},
        {"rows after a table on the page",
         "\\trowd\\cellx1000\\pard\\phpg\\pvpg\\posx500\\posy500\\absw1000\\intbl p\\cell\\row\\trowd\\cellx2000"
         "\\pard\\absw1440\\phmrg\\pvpg\\posx0\\posy0\\intbl y\\cell\\row\\pard z\\par",
         {"z"}},
        {"a frame kept in the text before a header",
         "a\\sect{\\header h}\\absw2000 b\\par\\pard\\pvpg\\intbl y\\cell\\row",
         {"a", "table b", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}", [&](Document* d) {
            EXPECT_EQ(Contents(d, d->mainFlow), c.main);
            EXPECT_EQ(Frames(d), (std::vector<std::vector<std::string>>{{"table y"}}));
        });
    }
}

// A table in a frame placed from the margin stays the frame's: placed from the page's corner it would be
// read as a table on the page, out of its frame.
TEST_F(RtfRewriteTest, ATableInAFrameOnThePageStaysInTheFrame) {
    const char* frame = "\\phmrg\\pvpg\\posx1000\\posy500";
    const char* row = "\\trowd\\cellx2880\\intbl a\\cell\\row\\pard";
    const struct {
        const char* name;
        std::string body;
        std::vector<std::string> contents;
    } cases[] = {
        {"the table alone", std::string(frame) + row + "\\par", {"table a"}},
        {"text before the table", std::string(frame) + " x\\par" + row + "\\par", {"x", "table a"}},
        {"text after the table", std::string(frame) + row + frame + " y\\par\\pard\\par", {"table a", "y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites("{\\rtf1 " + c.body + "}", [&](Document* d) {
            EXPECT_EQ(Frames(d), std::vector<std::vector<std::string>>{c.contents});
            EXPECT_EQ(Contents(d, d->mainFlow), std::vector<std::string>{""});
        });
    }
}

// Frames at one place, written one right after another, are read back as frames of their own: readers take
// paragraphs with the same frame words as one frame.
TEST_F(RtfRewriteTest, FramesAtOnePlaceWrittenOneAfterAnotherStayApart) {
    const char* place = "\\phpg\\pvpg\\posx100";
    const struct {
        const char* name;
        std::string body;
        std::vector<std::vector<std::string>> frames;
    } cases[] = {
        {"a frame of its text's width before one as wide",
         "\\pvpg a\\par \\absw1440 b\\par\\pard\\par",
         {{"a"}, {"b"}}},
        {"two frames on one page",
         std::string(place) + " a\\par\\pard x\\par" + place + " b\\par\\pard\\par",
         {{"a"}, {"b"}}},
        {"three frames on one page",
         std::string(place) + " a\\par\\pard x\\par" + place + " b\\par\\pard y\\par" + place + " c\\par\\pard\\par",
         {{"a"}, {"b"}, {"c"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites("{\\rtf1 " + c.body + "}", [&](Document* d) { EXPECT_EQ(Frames(d), c.frames); });
    }
}

// A section whose text is a table on the page or in a frame keeps an empty paragraph before its break:
// without it the section would hold no text and not come back when written.
TEST_F(RtfRewriteTest, ASectionWhoseTableStandsOnThePageKeepsItsBreak) {
    for (const char* frame :
         {"\\phpg\\pvpg\\posx1000\\posy1000\\absw3000", "\\phmrg\\pvpg\\posx1000\\posy1000\\absw3000"}) {
        SCOPED_TRACE(frame);
        CheckRewrites(
            std::string("{\\rtf1 ") + frame +
                "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row\\sect\\sectd\\marglsxn2000\\pard z\\par}",
            [](Document* d) {
                const std::vector<Paragraph*> main = FlowParagraphs(d->mainFlow);
                EXPECT_EQ(FlowTexts(d->mainFlow), (std::vector<std::string>{"", "z"}));
                ASSERT_EQ(main.size(), 2u);
                EXPECT_NE(main[0]->section, main[1]->section);
            });
    }
}

// The texts of the first cells of the rows of the tables on the pages, in the order of the object list.
std::vector<std::string> PageTableTexts(Document* d) {
    std::vector<std::string> texts;
    for (int i = 0; i < d->objectCount; ++i) {
        const DocObject* o = d->objectList[i];
        if (o->kind != kObjectTable || o->anchorFlow) continue;
        const Table* table = static_cast<const TableObject*>(o)->table;
        for (int r = 0; r < table->rowCount; ++r)
            for (const std::string& text : FlowTexts(table->rows[r].firstCell[0].flow)) texts.push_back(text);
    }
    return texts;
}

// A table on the page or in a frame holds the rows its frame words place: a row right after it whose
// paragraph has none is a table of its own in the text, where it was read from and where it is written.
TEST_F(RtfRewriteTest, ARowWithoutFrameWordsAfterAFramedTableStandsInTheText) {
    const struct {
        const char* name;
        const char* frame;
        const char* cell;  // of the row after the table
        std::vector<std::string> onPage;
        std::vector<std::vector<std::string>> frames;
        std::vector<std::string> main;
    } cases[] = {
        {"on the page", "\\phpg\\pvpg", " b", {"a"}, {}, {"table b", "c"}},
        {"on the page, an empty cell after it", "\\phpg\\pvpg", "", {"a"}, {}, {"table ", "c"}},
        {"in a frame", "\\phmrg\\pvpg", " b", {}, {{"table a"}}, {"table b", "c"}},
        {"in a frame, an empty cell after it", "\\phmrg\\pvpg", "", {}, {{"table a"}}, {"table ", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1 ") + c.frame +
                          "\\posx1000\\posy1000\\absw2000\\trowd\\cellx2880\\intbl a\\cell\\row" +
                          "\\pard\\trowd\\cellx1000\\intbl" + c.cell + "\\cell\\row\\pard c\\par}",
                      [&](Document* d) {
                          EXPECT_EQ(PageTableTexts(d), c.onPage);
                          EXPECT_EQ(Frames(d), c.frames);
                          EXPECT_EQ(Contents(d, d->mainFlow), c.main);
                      });
    }
}

// A table on the page whose last row ends the file ends the text there: no empty paragraph follows it, in a
// frame of its own or in the frame before it, as read from the file and as read back.
TEST_F(RtfRewriteTest, ATableOnThePageAtTheFilesEndIsFollowedByNoParagraph) {
    const struct {
        const char* name;
        const char* body;
        std::vector<std::vector<std::string>> frames;
    } cases[] = {
        {"after a frame", "\\phpg\\pvpg\\absw1000 a\\par\\intbl l\\row", {{"a"}}},
        {"after a header of a later section", "\\phpg\\pvpg\\absw1000\\sect{\\header}\\sect{a\\intbl l\\row}", {{"a"}}},
        {"alone", "\\phpg\\pvpg\\absw1000\\intbl l\\row", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1 ") + c.body + "}", [&](Document* d) {
            EXPECT_EQ(Frames(d), c.frames);
            EXPECT_EQ(PageTableTexts(d), std::vector<std::string>{"l"});
        });
    }
}

// A row of a table in a frame ends in a paragraph that stays in the frame: the first cell of the next row,
// written with no words of its own where it has no paragraph, stays a cell of the frame's table.
TEST_F(RtfRewriteTest, ARowOfATableInAFrameEndsInTheFrame) {
    CheckRewrites("{\\rtf1\\pvmrg\\intbl\\row\\nestrow}", [](Document* d) {
        // Its cells show nothing: without a paragraph or with an empty one alike.
        const std::vector<std::vector<std::string>> frames = Frames(d);
        ASSERT_EQ(frames.size(), 1u);
        ASSERT_EQ(frames[0].size(), 1u);
        EXPECT_EQ(frames[0][0].rfind("table", 0), 0u);
        EXPECT_EQ(Contents(d, d->mainFlow), std::vector<std::string>{""});
    });
}

// Whether each paragraph of the frames on the pages is numbered, frame by frame.
std::vector<std::vector<bool>> FrameNumbering(Document* d) {
    std::vector<std::vector<bool>> frames;
    for (int i = 0; i < d->objectCount; ++i) {
        const DocObject* o = d->objectList[i];
        if (o->kind != kObjectTextFrame || (o->flags & (kObjectInline | kObjectHeaderFrame | kObjectFooterFrame)))
            continue;
        std::vector<bool> numbered;
        for (const Paragraph* p : FlowParagraphs(static_cast<const TextFrameObject*>(o)->flow)) {
            const int32_t n = d->paraFormats.records[p->paraFormat].numbering;
            numbered.push_back(n > 0 && n < d->numberings.count && d->numberings.records[n].kind > kNumberingNone);
        }
        frames.push_back(numbered);
    }
    return frames;
}

// A numbered paragraph of a frame before one that is not: the numbering ends with its paragraph, in the frame
// as in the text, and the frame stays one.
TEST_F(RtfRewriteTest, ANumberingInAFrameEndsWithItsParagraph) {
    const char* place = "\\pvpg\\posx100";
    CheckRewrites(
        std::string("{\\rtf1 ") + place + "{\\*\\pn\\pnlvlblt{\\pntxtb x}}a\\par\\pard" + place + " b\\par\\pard\\par}",
        [](Document* d) {
            EXPECT_EQ(Frames(d), (std::vector<std::vector<std::string>>{{"a", "b"}}));
            EXPECT_EQ(FrameNumbering(d), (std::vector<std::vector<bool>>{{true, false}}));
        });
}

// A page break after a row of a frame's table: the frame has no pages, so its table stays whole and the
// break goes to the main text's next paragraph or table, which a row without the frame's words begins.
TEST_F(RtfRewriteTest, APageBreakAfterAFramesRowGoesToTheMainText) {
    const struct {
        const char* name;
        const char* after;  // what follows the break
        std::vector<std::vector<std::string>> frames;
        std::vector<std::string> main;
    } cases[] = {
        {"a row without frame words",
         "\\trowd\\cellx1000\\pard\\intbl b\\cell\\row\\pard c\\par",
         {{"table a"}},
         {"^table b", "c"}},
        {"a paragraph", "\\pard b\\par", {{"table a"}}, {"^b"}},
        {"a row of the frame", "\\intbl b\\cell\\row\\pard c\\par", {{"table a b"}}, {"^c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckRewrites(std::string("{\\rtf1 \\phmrg\\pvpg\\posx1000\\posy1000\\absw2000\\trowd\\cellx2880\\intbl a\\cell"
                                  "\\row\\page") +
                          c.after + "}",
                      [&](Document* d) {
                          EXPECT_EQ(Frames(d), c.frames);
                          EXPECT_EQ(Contents(d, d->mainFlow, true), c.main);
                      });
    }
}

}  // namespace
