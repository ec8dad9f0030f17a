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

}  // namespace
