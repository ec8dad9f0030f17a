#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/formatter_state.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "views/window/view_context.h"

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

// Random edits of random paragraphs, each laid out incrementally and then
// again from the start. Headings keep with the next paragraph, some
// paragraphs keep their lines together or control widows: the keep rules
// remember their breaks in the paragraphs, and no remembered decision may
// give rows that a fresh layout would not.
std::vector<int32_t> PageTops(const Document* d) {
    std::vector<int32_t> tops;
    for (int i = 0; i < d->mainFlow->pageCount; ++i) tops.push_back(d->pages[i].pageTop);
    return tops;
}

// In the continuous view the page tops follow the text, and must also stand
// as a full layout puts them.
void CheckRandomEdits(unsigned seed, int32_t kind = kDocumentPageLayout) {
    LayoutDocument d;
    d.doc()->kind = kind;
    const int times = d.CharFormatOf("Times New Roman", 200);
    const int arial = d.CharFormatOf("Arial", 167, kAttrWeightBold);
    const int plain = d.ParaFormatWith([&](ParaFormat& f) { f.charFormat = static_cast<int16_t>(times); });
    const int justified = d.ParaFormatWith([&](ParaFormat& f) {
        f.charFormat = static_cast<int16_t>(arial);
        f.flags = (f.flags & ~kParaAlignMask) | 3;
        f.spaceAfter = 120;
    });
    const int heading = d.ParaFormatWith([&](ParaFormat& f) {
        f.charFormat = static_cast<int16_t>(arial);
        f.flags |= kParaKeepWithNext | kParaWidowControl;
    });
    const int together = d.ParaFormatWith([&](ParaFormat& f) {
        f.charFormat = static_cast<int16_t>(times);
        f.flags |= kParaKeepTogether;
    });
    const int widows = d.ParaFormatWith([&](ParaFormat& f) {
        f.charFormat = static_cast<int16_t>(times);
        f.flags |= kParaWidowControl;
    });
    const int formats[] = {plain, justified, heading, together, widows, plain};
    std::mt19937 random(seed);
    auto words = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += std::string(1 + random() % 9, static_cast<char>('a' + random() % 26)) + " ";
        return s;
    };
    std::vector<Paragraph*> paragraphs;
    for (int i = 0; i < 120; ++i) paragraphs.push_back(d.Add(words(10 + random() % 60), formats[i % 6]));
    ASSERT_EQ(d.Layout(), 1);
    for (int edit = 0; edit < 60; ++edit) {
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
        const std::vector<int32_t> tops = PageTops(d.doc());
        ASSERT_EQ(d.Layout(), 1);
        ASSERT_TRUE(SameRows(incremental, AllRecords(d.doc()))) << "seed " << seed << " after edit " << edit;
        ASSERT_EQ(tops, PageTops(d.doc())) << "seed " << seed << " after edit " << edit;
    }
}

TEST_F(Relayout, IncrementalRelayoutAfterRandomEditsGivesTheRowsOfAFullLayout) {
    // Seed 25 once kept an edited paragraph whole by its old shortness; seed
    // 18 let a paragraph moving whole hide the keep rule of the row before it.
    for (unsigned seed : {12u, 18u, 25u}) CheckRandomEdits(seed);
}

TEST_F(Relayout, IncrementalRelayoutAfterRandomEditsInTheContinuousViewGivesThePageTopsOfAFullLayout) {
    for (unsigned seed : {12u, 31u}) CheckRandomEdits(seed, kDocumentContinuous);
}

// Replaces a paragraph's text and marks the layout stale from its first row.
void EditParagraph(Document* d, Paragraph* p, const std::string& text) {
    ASSERT_EQ(SetParagraphTextLength(p, static_cast<uint16_t>(text.size())), 1);
    std::memcpy(p->text, text.data(), text.size());
    p->text[text.size()] = 0;
    TextPosition from{};
    from.paragraph = p;
    from.ordinal = p->ordinal;
    ASSERT_EQ(InvalidateFlowLayout(d->mainFlow, &from, kInvalidatePosition), 1);
}

int StepsToFinish(Document* d, int limit) {
    int steps = 0;
    while (d->mainFlow->formatState > kFlowLaidOutState && steps < limit) {
        if (FormatStep(d->mainFlow, nullptr) == 0) break;
        ++steps;
    }
    return steps;
}

// A paragraph that keeps its row count leaves the rest of a long document
// where it was: the relayout stops within the paragraphs after it, and its
// rows are those of a full layout. An edit that interrupts a relayout still
// lays out everything the first edit moved.
TEST_F(Relayout, RelayoutStopsWhereTheLayoutStandsAsBefore) {
    LayoutDocument d;
    std::vector<Paragraph*> paragraphs;
    for (int i = 0; i < 400; ++i) paragraphs.push_back(d.Add("Some words of paragraph " + std::to_string(i) + "."));
    ASSERT_EQ(d.Layout(), 1);
    ASSERT_GT(d.PageCount(), 5);

    EditParagraph(d.doc(), paragraphs[3], "Some other words of paragraph 3.");
    EXPECT_LT(StepsToFinish(d.doc(), 10000), 5);
    std::vector<LineRecord> incremental = AllRecords(d.doc());
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_TRUE(SameRows(incremental, AllRecords(d.doc())));

    // The first edit adds rows and so moves every row after it; three steps
    // in, a second edit before it keeps its rows.
    std::string longer;
    for (int i = 0; i < 40; ++i) longer += "many more words ";
    EditParagraph(d.doc(), paragraphs[5], longer);
    ASSERT_EQ(StepsToFinish(d.doc(), 3), 3);
    EditParagraph(d.doc(), paragraphs[2], "Changed words of paragraph 2.");
    StepsToFinish(d.doc(), 100000);
    ASSERT_LE(d.doc()->mainFlow->formatState, kFlowLaidOutState);
    incremental = AllRecords(d.doc());
    const int pages = d.PageCount();
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_TRUE(SameRows(incremental, AllRecords(d.doc())));
    EXPECT_EQ(pages, d.PageCount());
}

// Page tops land on whole screen pixels: here 12.5 units each.
class ScreenOf96Pixels {
public:
    ScreenOf96Pixels() : saved_(TheScreenMetrics()) { TheScreenMetrics().pixelsPerInchY = 96; }
    ~ScreenOf96Pixels() { TheScreenMetrics() = saved_; }

private:
    ScreenMetrics saved_;
};

// A continuous document whose paragraphs each start a page, rows of exact
// height 2000; `rows[i]` rows (joined by line breaks) in paragraph i.
struct ContinuousPages {
    ScreenOf96Pixels screen;
    LayoutDocument d;
    std::vector<Paragraph*> paragraphs;
    int pageBreak = 0, sameRun = 0;
    explicit ContinuousPages(const std::vector<int>& rows, const std::vector<bool>& newPage) {
        d.doc()->kind = kDocumentContinuous;
        pageBreak = d.ParaFormatWith([](ParaFormat& f) {
            f.lineSpacing = kLineSpacingExact | 2000;
            f.flags |= kParaPageBreak;
        });
        sameRun = d.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 2000; });
        for (size_t i = 0; i < rows.size(); ++i)
            paragraphs.push_back(d.Add(Text(rows[i]), newPage[i] ? pageBreak : sameRun));
    }
    static std::string Text(int rows) {
        std::string text = "row";
        for (int i = 1; i < rows; ++i) text += "\nrow";
        return text;
    }
    void SetRows(int paragraph, int rows) {
        Paragraph* p = paragraphs[paragraph];
        const std::string text = Text(rows);
        ASSERT_EQ(SetParagraphTextLength(p, static_cast<uint16_t>(text.size())), 1);
        std::memcpy(p->text, text.data(), text.size());
        p->flags |= kParaRelayout;
        TextPosition from{};
        from.paragraph = p;
        from.ordinal = p->ordinal;
        ASSERT_EQ(InvalidateFlowLayout(d.doc()->mainFlow, &from, kInvalidatePosition), 1);
    }
};

// In the continuous view a page is as tall in the page stack as its text:
// the next page's top follows the y at which the text left the page. A
// relayout that stops early, where its rows stand as before, still moves the
// tops of the pages after it with the page whose text changed.
TEST_F(Relayout, ContinuousPageTopsFollowTheTextAboveThemAfterARelayoutThatStopsEarly) {
    ContinuousPages c({2, 1, 1, 1, 1}, {false, false, true, true, true});
    Document* doc = c.d.doc();
    ASSERT_EQ(c.d.Layout(), 1);
    ASSERT_EQ(c.d.PageCount(), 4);
    const int32_t gap = 2 * doc->pageGap;
    const std::vector<int32_t> before = PageTops(doc);
    // Three rows and two gaps, 6120 units, take 489.6 pixels: the next page
    // starts 5 units lower, on the 490th.
    EXPECT_EQ(before[1] - before[0], 3 * 2000 + gap + 5);
    EXPECT_EQ(before[2] - before[1], 2000 + gap + 5);

    c.SetRows(1, 3);  // page 0 grows by two rows
    EXPECT_LT(StepsToFinish(doc, 100), 6);
    const std::vector<int32_t> after = PageTops(doc);
    EXPECT_EQ(after[1] - after[0], 5 * 2000 + gap + 5);
    for (int page = 2; page < 4; ++page) EXPECT_EQ(after[page], before[page] + 4000) << page;
    ASSERT_EQ(c.d.Layout(), 1);
    EXPECT_EQ(after, PageTops(doc));

    // A layout read from a file does not know where the text left its
    // pages: the relayout goes on until it has placed them.
    for (int i = 0; i < c.d.PageCount(); ++i) doc->mainFlow->pageRecords[i].breakY = 0;
    c.SetRows(1, 1);
    StepsToFinish(doc, 100);
    EXPECT_EQ(before, PageTops(doc));
}

// While the formatter stands on a page, the next page of the old layout
// starts no higher than a full page below it; a relayout interrupted there by
// an edit above it, which then stops early on that page, leaves every page
// top as a full layout does.
TEST_F(Relayout, AnInterruptedContinuousRelayoutLeavesThePageTopsOfAFullLayout) {
    ContinuousPages c({1, 1, 1, 1, 1, 1, 1}, {false, true, true, true, false, true, true});
    Document* doc = c.d.doc();
    ASSERT_EQ(c.d.Layout(), 1);
    ASSERT_EQ(c.d.PageCount(), 6);

    c.SetRows(2, 2);  // page 2
    int steps = 0;
    while (formatterState.pageIndex < 3 && steps++ < 20) ASSERT_NE(FormatStep(doc->mainFlow, nullptr), 0);
    ASSERT_EQ(formatterState.pageIndex, 3);
    EXPECT_EQ(doc->pages[4].pageTop, doc->pages[3].pageTop + doc->mainFlow->pageRecords[3].rect[3]);

    c.SetRows(0, 3);  // page 0, above the interrupted run
    EXPECT_LT(StepsToFinish(doc, 100), 12);
    const std::vector<int32_t> incremental = PageTops(doc);
    ASSERT_EQ(c.d.Layout(), 1);
    EXPECT_EQ(incremental, PageTops(doc));
}

TEST_F(Relayout, ALongDocumentIsLaidOutWholeBeyondTheOldPageCap) {
    ScreenOf96Pixels screen;
    LayoutDocument d;
    // Exact spacing of 5000 units: two rows to a page.
    const int tall = d.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 5000; });
    for (int i = 0; i < 6000; ++i) d.Add("row", tall);
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(d.PageCount(), 3000);
    const Paragraph* last = GetLastParagraph(d.doc()->mainFlow->firstParagraph)->previous;
    EXPECT_EQ(LinePage(last->lines[0]), 2999);
    EXPECT_FALSE(last->lines[0].ascent & kAscentNotFitting);
    EXPECT_EQ(d.doc()->pages[2999].pageTop - d.doc()->pages[2998].pageTop, 13325);
}

// On a screen of 96 pixels per inch a pixel is 12.5 units: a page 13200 units
// high with two gaps of 60 takes 1065.6 pixels in the page stack, and the
// next page starts on the whole pixel after it.
TEST_F(Relayout, PagesStartOnWholeScreenPixels) {
    ScreenOf96Pixels screen;
    LayoutDocument d;
    const int broken = d.ParaFormatWith([](ParaFormat& f) { f.flags |= kParaPageBreak; });
    for (int i = 0; i < 3; ++i) d.Add("page", broken);
    d.doc()->firstPageTop = 300;
    ASSERT_EQ(d.Layout(), 1);
    ASSERT_EQ(d.PageCount(), 3);
    EXPECT_EQ(d.doc()->pages[1].pageTop, 300 + 13325);
    EXPECT_EQ(d.doc()->pages[2].pageTop, 300 + 2 * 13325);
}

}  // namespace
