#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_records.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"

namespace {

class Relayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
};

std::vector<LineRecord> AllRecords(const Document* doc) {
    std::vector<LineRecord> all;
    for (const Paragraph* p = doc->mainFlow->firstParagraph; p; p = p->next)
        all.insert(all.end(), p->lines, p->lines + p->lineCount);
    return all;
}

bool SameRows(const std::vector<LineRecord>& a, const std::vector<LineRecord>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(LineRecord)) == 0;
}

TEST_F(Relayout, IncrementalRelayoutAfterRandomEditsGivesTheRowsOfAFullLayout) {
    LayoutDocument d;
    const int times = d.CharFormatOf("Times New Roman", 200);
    const int arial = d.CharFormatOf("Arial", 167, kAttrWeightBold);
    const int f1 = d.ParaFormatWith([&](ParaFormat& f) { f.charFormat = static_cast<int16_t>(times); });
    const int f2 = d.ParaFormatWith([&](ParaFormat& f) {
        f.charFormat = static_cast<int16_t>(arial);
        f.flags = (f.flags & ~kParaAlignMask) | 3;
        f.spaceAfter = 120;
    });
    std::mt19937 random(12);
    auto words = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += std::string(1 + random() % 9, static_cast<char>('a' + random() % 26)) + " ";
        return s;
    };
    std::vector<Paragraph*> paragraphs;
    for (int i = 0; i < 120; ++i) paragraphs.push_back(d.Add(words(10 + random() % 60), i % 3 ? f1 : f2));
    ASSERT_EQ(d.Layout(), 1);
    for (int edit = 0; edit < 40; ++edit) {
        Paragraph* p = paragraphs[random() % paragraphs.size()];
        std::string text(p->text, p->length);
        const size_t at = random() % (text.size() + 1);
        if (random() % 2 && !text.empty())
            text.erase(at < text.size() ? at : text.size() - 1, 1 + random() % 20);
        else
            text.insert(at, words(1 + random() % 12));
        ASSERT_EQ(SetParagraphTextLength(p, static_cast<uint16_t>(text.size())), 1);
        std::memcpy(p->text, text.data(), text.size());
        p->text[text.size()] = 0;
        TextPosition from{};
        from.paragraph = p;
        from.ordinal = p->ordinal;
        ASSERT_EQ(InvalidateFlowLayout(d.doc()->mainFlow, &from, 0), 1);
        ASSERT_EQ(FormatFlowCompletely(d.doc()->mainFlow, nullptr), 1);
        const std::vector<LineRecord> incremental = AllRecords(d.doc());
        const int pages = d.PageCount();
        ASSERT_EQ(d.Layout(), 1);
        ASSERT_TRUE(SameRows(incremental, AllRecords(d.doc()))) << "after edit " << edit;
        ASSERT_EQ(pages, d.PageCount());
    }
}

TEST_F(Relayout, ALongDocumentIsLaidOutWholeBeyondTheOldPageCap) {
    LayoutDocument d;
    // Exact spacing of 5000 units: two rows to a page.
    const int tall = d.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 5000; });
    for (int i = 0; i < 6000; ++i) d.Add("row", tall);
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(d.PageCount(), 3000);
    const Paragraph* last = GetLastParagraph(d.doc()->mainFlow->firstParagraph)->previous;
    EXPECT_EQ(LinePage(last->lines[0]), 2999);
    EXPECT_FALSE(last->lines[0].ascent & kAscentNotFitting);
    EXPECT_EQ(d.doc()->pages[2999].pageTop - d.doc()->pages[2998].pageTop, 13200 + 2 * d.doc()->pageGap);
}

}  // namespace
