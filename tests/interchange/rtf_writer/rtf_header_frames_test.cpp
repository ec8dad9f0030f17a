// Frames of headers and footers through a read, a write and a read: each stays with its header or footer.
#include <string>
#include <vector>

#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "objects/model/object_placement.h"
#include "tests/interchange/rtf_writer/rtf_rewrite_fixture.h"

namespace {

bool ChainHoldsObject(const DocObject* head, const DocObject* object) {
    for (; head; head = head->next)
        if (head == object) return true;
    return false;
}

// The frame, not a header's or footer's own, whose first paragraph reads the text.
const DocObject* FrameReading(const Document* d, const std::string& text) {
    for (int i = 0; i < d->objectCount; ++i) {
        const DocObject* o = d->objectList[i];
        if (o->kind != kObjectTextFrame || (o->flags & (kObjectInline | kObjectHeaderFrame | kObjectFooterFrame)))
            continue;
        const std::vector<std::string> texts = FlowTexts(static_cast<const TextFrameObject*>(o)->flow);
        if (!texts.empty() && texts[0] == text) return o;
    }
    return nullptr;
}

std::string Logo(const char* text, int top) {
    return "{\\pard\\phpg\\pvpg\\posx100\\posy" + std::to_string(top) + "\\absw2000 " + text + "\\par}";
}

// A frame in a header or footer is shown on every page that header or footer is shown on, of all pages, of
// the left or right pages under facing pages, in a later section too: written in the text, it came back once,
// on one page. One in a title page's footer stands on the title page alone, as that footer does.
TEST_F(RtfRewriteTest, AFrameOfAHeaderOrFooterIsShownWithItOnEachOfItsPages) {
    const std::string rtf = "{\\rtf1\\facingp\\titlepg{\\headerl L\\par" + Logo("left", 100) + "}{\\headerr R\\par" +
                            Logo("right", 200) + "}{\\footerf F\\par" + Logo("first", 14000) +
                            "}a\\page b\\page c\\page d\\sect\\sectd{\\footerl S\\par" + Logo("later", 14000) +
                            "}e\\page f\\sect\\sectd\\titlepg{\\footerf T\\par" + Logo("later first", 14000) +
                            "}g\\page h}";
    const struct {
        const char* logo;
        int section;
        uint32_t which;
        int list;
    } cases[] = {
        {"left", 0, kObjectHeaderFrame, 1},
        {"right", 0, kObjectHeaderFrame, 0},
        {"later", 1, kObjectFooterFrame, 1},
    };
    CheckRewrites(rtf, [&](Document* d) {
        ASSERT_EQ(d->sections.count, 3);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.logo);
            const DocObject* logo = FrameReading(d, c.logo);
            const DocObject* header = FindSectionHeaderFooter(d, c.section, c.which, c.list);
            ASSERT_TRUE(logo && header);
            // Each page that shows the header or footer's list shows all it holds.
            const Section& section = d->sections.records[c.section];
            const PageObjectList* lists = SectionPageObjectLists(d, &section);
            ASSERT_TRUE(lists && section.listCount == 2);
            EXPECT_TRUE(ChainHoldsObject(lists[c.list].objects, logo));
            EXPECT_FALSE(ChainHoldsObject(lists[1 - c.list].objects, logo));
        }
        // A title page's footer and its frame are the section's first page's own.
        const struct {
            const char* logo;
            const char* footer;
            int section;
        } titlePages[] = {{"first", "F", 0}, {"later first", "T", 2}};
        for (const auto& t : titlePages) {
            SCOPED_TRACE(t.logo);
            const DocObject* logo = FrameReading(d, t.logo);
            ASSERT_TRUE(logo);
            EXPECT_FALSE(logo->flags & kObjectPageObject);
            const DocObject* onFirstPage = d->pages[d->sections.records[t.section].firstPageIndex].objects;
            EXPECT_TRUE(ChainHoldsObject(onFirstPage, logo));
            EXPECT_TRUE(ChainHoldsObject(onFirstPage, FrameReading(d, t.footer)));
        }
    });
}

// A header word in the document's own group that holds nothing but a frame, ended by the next header or footer
// word or turned into a note's group by a footnote word, is still the header the frame is shown with: without it
// the frame was written in the text.
TEST_F(RtfRewriteTest, AHeaderOfAFrameAloneEndedByTheNextWordStaysTheFramesHeader) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {{"", "\\footer y"}, {"", "\\footer "}, {"\\titlepg", "\\headerf y"}, {"", "\\footnote y"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        CheckRewrites(std::string("{\\rtf1") + c.before + "\\header \\pvpg x\\par\\pard " + c.after + "}",
                      [](Document* d) {
                          const DocObject* logo = FrameReading(d, "x");
                          ASSERT_TRUE(logo);
                          ASSERT_TRUE(FindSectionHeaderFooter(d, 0, kObjectHeaderFrame, 0));
                          const PageObjectList* lists = SectionPageObjectLists(d, &d->sections.records[0]);
                          ASSERT_TRUE(lists);
                          EXPECT_TRUE(ChainHoldsObject(lists[0].objects, logo));
                      });
    }
}

// A section without a title page shows no first-page footer read for it (a title page given in a group that
// ended before the section's text): it stood as a frame on the section's first page and gave the section a
// record of its own, written as a frame of the text and a section like the one before.
TEST_F(RtfRewriteTest, AFirstPageFooterOfASectionWithoutATitlePageIsNotShown) {
    CheckRewrites("{\\rtf1 a{\\sect\\titlepg{\\footerf f\\par}}b\\sectd\\par}", [](Document* d) {
        EXPECT_EQ(d->sections.count, 1);
        EXPECT_FALSE(FrameReading(d, "f"));
    });
}

// A footer read in a group inside a left page's header leaves the header's list as it found it: the header's
// end made the header of the right pages, and its frame, on the left pages' list, came back on a page.
TEST_F(RtfRewriteTest, AFooterInsideALeftHeaderLeavesTheHeaderOnTheLeftPages) {
    for (const char* rtf : {"{\\rtf1\\facingp\\headerl\\pvpg x\\par{\\footer y}}",
                            "{\\rtf1\\facingp{\\headerl\\pvpg x\\par{\\footer y\\par}}z\\par}"}) {
        SCOPED_TRACE(rtf);
        CheckRewrites(rtf, [](Document* d) {
            const DocObject* logo = FrameReading(d, "x");
            ASSERT_TRUE(logo);
            EXPECT_TRUE(FindSectionHeaderFooter(d, 0, kObjectHeaderFrame, 1));
            EXPECT_FALSE(FindSectionHeaderFooter(d, 0, kObjectHeaderFrame, 0));
            EXPECT_TRUE(FindSectionHeaderFooter(d, 0, kObjectFooterFrame, 0));
            const Section& section = d->sections.records[0];
            const PageObjectList* lists = SectionPageObjectLists(d, &section);
            ASSERT_TRUE(lists && section.listCount == 2);
            EXPECT_TRUE(ChainHoldsObject(lists[1].objects, logo));
        });
    }
}

}  // namespace
