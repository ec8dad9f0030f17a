// Documents read from RTF lay their pages out with the page settings of
// their sections, from the first page on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "tests/support/rtf_read.h"

namespace {

class RtfPages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void TearDown() override {
        if (read.document) FreeScreenFonts(read.document.get());
    }
    HostFolder folder;
    RtfReadResult read;
};

std::vector<int16_t> Insets(const PageRecord& block) {
    return {block.insets[0], block.insets[1], block.insets[2], block.insets[3]};
}

// Letter paper with margins of 2, 1.5, 1 and 1 inches and a half-inch gutter
// on mirrored pages: the gutter lies inside, left on odd page numbers.
TEST_F(RtfPages, TheFirstPageTakesTheFirstSectionsMarginsAndMirroredPagesAlternate) {
    std::string body;
    for (int i = 0; i < 120; ++i) body += "Row " + std::to_string(i) + "\\par ";
    read = ReadRtfText(folder,
                       "{\\rtf1\\paperw12240\\paperh15840\\margl2880\\margr1440\\margt2160\\margb1440"
                       "\\margmirror\\gutter720\\sectd " +
                           body + "}");
    ASSERT_EQ(read.result, 1);
    Document* d = read.document.get();
    if (!LayoutDevice()) SetCurrentPrinter(nullptr);
    d->fontContext = LayoutDevice();
    InvalidateFlowLayout(d->mainFlow, nullptr, kInvalidateNoReuse);
    ASSERT_EQ(FormatFlowCompletely(d->mainFlow, nullptr), 1);
    ASSERT_GE(d->mainFlow->pageCount, 3);
    const PageRecord* pages = d->mainFlow->pageRecords;
    EXPECT_EQ(pages[0].rect[2] - pages[0].rect[0], 10200);
    EXPECT_EQ(pages[0].rect[3] - pages[0].rect[1], 13200);
    EXPECT_EQ(pages[0].textWidth, 10200);
    EXPECT_EQ(Insets(pages[0]), (std::vector<int16_t>{2400 + 600, 1800, 1200, 1200}));
    EXPECT_EQ(Insets(pages[1]), (std::vector<int16_t>{2400, 1800, 1200 + 600, 1200}));
    EXPECT_EQ(Insets(pages[2]), (std::vector<int16_t>{2400 + 600, 1800, 1200, 1200}));
    // The text starts at the top margin of the first page.
    EXPECT_EQ(d->mainFlow->firstParagraph->lines[0].rowTop, 1800);
}

// Lays the read document out on the printer and gives the page each paragraph
// of the main text starts on.
std::vector<int> ParagraphPages(Document* d) {
    if (!LayoutDevice()) SetCurrentPrinter(nullptr);
    d->fontContext = LayoutDevice();
    InvalidateFlowLayout(d->mainFlow, nullptr, kInvalidateNoReuse);
    if (FormatFlowCompletely(d->mainFlow, nullptr) != 1) return {};
    std::vector<int> pages;
    for (const Paragraph* p = d->mainFlow->firstParagraph; p && p->next; p = p->next)
        pages.push_back(p->lineCount ? p->lines[0].location & kLinePageIndexMask : -1);
    return pages;
}

// A section that goes on without a break stays on the page, whatever margins
// it names: a page keeps the margins it started with. Only a page of another
// size or orientation needs a page of its own.
TEST_F(RtfPages, ASectionWithoutABreakGoesOnOnThePageItContinues) {
    const struct {
        const char* words;
        std::vector<int> pages;
    } cases[] = {
        {"\\sbknone\\cols2", {0, 0, 0}},
        {"\\sbknone\\marglsxn1133\\margrsxn1133", {0, 0, 0}},
        {"\\sbknone\\margtsxn2000\\margbsxn2000", {0, 0, 0}},
        {"\\sbknone\\pghsxn20000", {0, 1, 1}},
        {"\\sbknone\\lndscpsxn", {0, 1, 1}},
        {"\\sbkpage", {0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        read =
            ReadRtfText(folder, std::string("{\\rtf1\\margl1440\\margr1440\\sectd\\sbknone\\margtsxn1133\\margbsxn1133 "
                                            "one\\sect\\sectd") +
                                    c.words + " two\\par three}");
        ASSERT_EQ(read.result, 1);
        Document* d = read.document.get();
        EXPECT_EQ(ParagraphPages(d), c.pages);
        // The first page keeps the first section's margins: 1133 twips are 944 units.
        EXPECT_EQ(Insets(d->mainFlow->pageRecords[0])[1], 944);
        EXPECT_EQ(Insets(d->mainFlow->pageRecords[0])[3], 944);
        FreeScreenFonts(d);
    }
}

}  // namespace
