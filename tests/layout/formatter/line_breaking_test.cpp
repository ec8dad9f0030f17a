#include "layout/formatter/line_breaking.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/formats/borders.h"
#include "document/formats/para_formats.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/formatter_state.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"

namespace {

// Courier New: every character has one width, so rows can be counted by hand.
class MonoLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ASSERT_NE(d.doc(), nullptr);
        mono = d.CharFormatOf("Courier New", 167);
        ASSERT_GT(mono, 0);
        cw = CharWidth(d.doc(), mono, 'a');
        ASSERT_GT(cw, 0);
        ASSERT_EQ(CharWidth(d.doc(), mono, ' '), cw);
        plain = d.ParaFormatWith([&](ParaFormat& f) { f.charFormat = static_cast<int16_t>(mono); });
    }
    // Text width of the default page: 10200 less both 945 margins.
    static constexpr int kTextWidth = 10200 - 2 * 945;
    LayoutDocument d;
    int mono = 0, plain = 0;
    int32_t cw = 0;
};

TEST_F(MonoLayout, WordsWrapAtTheLastBlankThatFits) {
    const int perRow = kTextWidth / cw;  // characters that fit one row
    // Words of 9 letters and a blank: a row holds perRow / 10 whole words
    // unless the tenth letter of a word ends exactly at the edge.
    std::string text;
    for (int i = 0; i < 40; ++i) text += "abcdefghi ";
    Paragraph* p = d.Add(text, plain);
    ASSERT_EQ(d.Layout(), 1);
    const int wordsPerRow = (perRow + 1) / 10;
    const auto rows = d.Rows(p);
    ASSERT_EQ(static_cast<int>(rows.size()), (40 + wordsPerRow - 1) / wordsPerRow);
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->textOffset, i * 10 * wordsPerRow);
        EXPECT_EQ(d.RowText(p, rows[i]).size(), static_cast<size_t>(10 * wordsPerRow));
    }
    EXPECT_TRUE(p->lines[p->lineCount - 1].flags & kLineLastRow);
    EXPECT_TRUE(p->lines[p->lineCount - 1].flags & kLineEndsAtMark);
}

TEST_F(MonoLayout, ALongWordBreaksAtTheLastCharacterThatFits) {
    const int perRow = kTextWidth / cw;
    Paragraph* p = d.Add(std::string(perRow * 2 + 5, 'x'), plain);
    ASSERT_EQ(d.Layout(), 1);
    const auto rows = d.Rows(p);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->textOffset, perRow);
    EXPECT_EQ(rows[2]->textOffset, 2 * perRow);
}

TEST_F(MonoLayout, HyphensAndSlashesAreBreakOpportunities) {
    const int perRow = kTextWidth / cw;
    struct Case {
        const char* joint;
        int secondRowStart;  // offset of the second row, -1 = the word breaks by force
    };
    // The joint sits so that the word after it crosses the edge.
    const std::string lead(perRow - 6, 'a');
    const Case cases[] = {
        {"bb-cccccccc", perRow - 3},   // after the hyphen
        {"bb/cccccccc", perRow - 3},   // after the slash
        {" -cccccccccc", perRow - 5},  // a hyphen after a blank: break after the blank
    };
    for (const Case& c : cases) {
        LayoutDocument doc;
        const int f = doc.ParaFormatWith(
            [&](ParaFormat& pf) { pf.charFormat = static_cast<int16_t>(doc.CharFormatOf("Courier New", 167)); });
        Paragraph* p = doc.Add(lead + c.joint, f);
        ASSERT_EQ(doc.Layout(), 1);
        const auto rows = doc.Rows(p);
        ASSERT_EQ(rows.size(), 2u) << c.joint;
        EXPECT_EQ(rows[1]->textOffset, c.secondRowStart) << c.joint;
    }
}

TEST_F(MonoLayout, AnOptionalHyphenThatIsTakenShowsItsHyphen) {
    const int perRow = kTextWidth / cw;
    std::string text(perRow - 6, 'a');
    text += " bbb";
    text += '\x04';
    text += "cccccc";
    Paragraph* p = d.Add(text, plain);
    ASSERT_EQ(d.Layout(), 1);
    const auto rows = d.Rows(p);
    ASSERT_EQ(rows.size(), 2u);
    const LineRecord& end = p->lines[(rows[1] - p->lines) - 1];
    EXPECT_TRUE(end.flags & kLineHyphen);
    EXPECT_EQ(end.x + end.width, 945 + (perRow - 1) * cw);  // "bbb" and the hyphen
    EXPECT_EQ(rows[1]->textOffset, perRow - 1);
}

TEST_F(MonoLayout, AnEmptyParagraphHasOneRecordWithTheFontHeightAndTheMark) {
    Paragraph* p = d.Add("", plain);
    ASSERT_EQ(d.Layout(), 1);
    ASSERT_EQ(p->lineCount, 1);
    const LineRecord& r = p->lines[0];
    EXPECT_EQ(r.textLength, 0);
    EXPECT_TRUE(r.flags & kLineEndsAtMark);
    EXPECT_GT(r.textHeight, 0);
    EXPECT_GT(r.width, 0);
}

TEST_F(MonoLayout, ExactLineSpacingFixesAscentAndDescent) {
    const int exact = d.ParaFormatWith([&](ParaFormat& f) {
        f.charFormat = static_cast<int16_t>(mono);
        f.lineSpacing = kLineSpacingExact | 1000;
    });
    Paragraph* p = d.Add("one row", exact);
    Paragraph* q = d.Add("next", plain);
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(p->lines[0].ascent & kAscentMask, 800);
    EXPECT_EQ(p->lines[0].textHeight, 1000);
    EXPECT_EQ(q->lines[0].rowTop, p->lines[0].rowTop + 1000);
}

TEST_F(MonoLayout, RowsStackByTheirAdvanceAndPagesFill) {
    for (int i = 0; i < 200; ++i) d.Add("line", plain);
    ASSERT_EQ(d.Layout(), 1);
    Paragraph* first = d.doc()->mainFlow->firstParagraph;
    const int advance = first->lines[0].rowAdvance;
    ASSERT_GT(advance, 0);
    const int textHeight = 13200 - 2 * 945;
    // A row fits while its bottom stays within the text area.
    const int rowsPerPage = (textHeight - first->lines[0].textHeight) / advance + 1;
    EXPECT_EQ(d.PageCount(), (200 + rowsPerPage - 1) / rowsPerPage);
    Paragraph* p = first;
    for (int i = 0; i < rowsPerPage; ++i) p = p->next;
    EXPECT_EQ(LinePage(p->lines[0]), 1);
    EXPECT_EQ(p->lines[0].rowTop, 945);
    EXPECT_EQ(LinePage(p->previous->lines[0]), 0);
}

}  // namespace

namespace {

TEST_F(MonoLayout, ADropInitialStandsBesideTheRowsItReachesDownTo) {
    const int big = d.CharFormatOf("Courier New", 3 * 167);
    ParagraphBaseFormat initial{};
    initial.flags = kDropInitialOn;
    initial.after = 60;
    initial.charFormat = static_cast<int16_t>(big);
    const int drop = InternDropInitial(d.doc(), &initial);
    ASSERT_GT(drop, 0);
    const int format = d.ParaFormatWith([&](ParaFormat& f) {
        f.charFormat = static_cast<int16_t>(mono);
        f.dropInitial = static_cast<int16_t>(drop);
    });
    std::string text;
    for (int i = 0; i < 60; ++i) text += "abcdefghi ";
    Paragraph* p = d.Add(text, format);
    Paragraph* after = d.Add("after", plain);
    ASSERT_EQ(d.Layout(), 1);
    const LineRecord& letter = p->lines[0];
    ASSERT_EQ(letter.charFormat, big);
    EXPECT_EQ(letter.textLength, 1);
    EXPECT_EQ(letter.x, 945);
    const int32_t right = 945 + CharWidth(d.doc(), big, 'a') + 60;
    EXPECT_EQ(letter.width, right - 945);
    const int32_t bottom = letter.textTop + letter.textHeight;
    const auto rows = d.Rows(p);
    ASSERT_GT(rows.size(), 4u);
    EXPECT_EQ(p->lines[1].x, right);
    EXPECT_GT(letter.textHeight, p->lines[1].textHeight);
    int beside = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        const int32_t x = rows[i]->x;
        if (rows[i]->rowTop < bottom) {
            EXPECT_EQ(x, right) << i;
            ++beside;
        } else {
            EXPECT_EQ(x, 945) << i;
        }
    }
    EXPECT_GE(beside, 1);
    EXPECT_EQ(after->lines[0].x, 945);
    // Laid out again from its second row, the rows beside the initial stay.
    const std::vector<LineRecord> whole(p->lines, p->lines + p->lineCount);
    TextPosition from{
        p, p->ordinal, rows[1]->textOffset, rows[1]->charFormat, static_cast<uint16_t>(rows[1] - p->lines), 0, 0};
    p->flags |= 0x8000;
    ASSERT_EQ(InvalidateFlowLayout(d.doc()->mainFlow, &from, 0), 1);
    ASSERT_EQ(FormatFlowCompletely(d.doc()->mainFlow, nullptr), 1);
    ASSERT_EQ(p->lineCount, whole.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        EXPECT_EQ(p->lines[i].x, whole[i].x) << i;
        EXPECT_EQ(p->lines[i].rowTop, whole[i].rowTop) << i;
    }
}

}  // namespace

namespace {

// The records of a paragraph as (row top, x, offset) triples, for comparing
// two layouts of the same text.
std::vector<std::vector<int>> RecordPlaces(const Paragraph* p) {
    std::vector<std::vector<int>> places;
    for (int i = 0; i < p->lineCount; ++i)
        places.push_back({p->lines[i].rowTop, p->lines[i].x, p->lines[i].textOffset, p->lines[i].width});
    return places;
}

TEST_F(MonoLayout, AHiddenParagraphMarkJoinsTheNextParagraphIntoItsRow) {
    const std::string hide = AttributeCodeText(kKindHidden, 1);
    std::string words;
    for (int i = 0; i < 30; ++i) words += "abcdefghi ";
    struct Case {
        bool hideHidden;  // the document hides hidden text
        bool joined;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        LayoutDocument doc;
        const int f = doc.ParaFormatWith(
            [&](ParaFormat& pf) { pf.charFormat = static_cast<int16_t>(doc.CharFormatOf("Courier New", 167)); });
        if (c.hideHidden) doc.doc()->options |= kDocHideHiddenText;
        Paragraph* a = doc.Add("abc" + hide, f);
        Paragraph* b = doc.Add(words, f);
        Paragraph* after = doc.Add("after", f);
        ASSERT_EQ(doc.Layout(), 1);
        const LineRecord& first = a->lines[0];
        if (!c.joined) {
            EXPECT_GT(b->lines[0].rowTop, first.rowTop);
            EXPECT_EQ(b->lines[0].x, 945);
            continue;
        }
        // "abc", the zero-width mark, then b from where a ended, in one row.
        ASSERT_EQ(a->lineCount, 2);
        EXPECT_EQ(a->lines[1].width, 0);
        EXPECT_TRUE(a->lines[1].flags & kLineLastRow);
        EXPECT_EQ(b->lines[0].x, 945 + 3 * cw);
        EXPECT_EQ(b->lines[0].rowTop, first.rowTop);
        EXPECT_FALSE(b->lines[0].flags & kLineRowStart);
        EXPECT_EQ(b->ordinal, a->ordinal + 1);
        // The joined row holds as many whole words as fit after "abc".
        const auto rows = doc.Rows(b);
        ASSERT_FALSE(rows.empty());
        const int firstRowWords = (kTextWidth / cw - 3 + 1) / 10;
        EXPECT_EQ(rows[0]->textOffset, firstRowWords * 10);
        EXPECT_EQ(rows[0]->x, 945);
        EXPECT_EQ(rows[0]->rowTop, first.rowTop + first.rowAdvance);
        // An edit in the joined paragraph lays the row out again from its
        // first paragraph: the same records as a whole layout.
        const auto joinedB = RecordPlaces(b), joinedAfter = RecordPlaces(after);
        TextPosition at{b, b->ordinal, 0, 0, 0, 0, 0};
        b->flags |= kParaRelayout;
        ASSERT_EQ(InvalidateFlowLayout(doc.doc()->mainFlow, &at, 0), 1);
        ASSERT_EQ(FormatFlowCompletely(doc.doc()->mainFlow, nullptr), 1);
        EXPECT_EQ(RecordPlaces(b), joinedB);
        EXPECT_EQ(RecordPlaces(after), joinedAfter);
    }
}

TEST_F(MonoLayout, AJoinedParagraphWhoseFirstWordDoesNotFitStartsTheNextRow) {
    d.doc()->options |= kDocHideHiddenText;
    const int perRow = kTextWidth / cw;
    Paragraph* a = d.Add(std::string(perRow - 3, 'a') + AttributeCodeText(kKindHidden, 1), plain);
    Paragraph* b = d.Add("bbbbbb cc", plain);
    ASSERT_EQ(d.Layout(), 1);
    ASSERT_EQ(b->lineCount, 1);
    EXPECT_EQ(b->lines[0].x, 945);
    EXPECT_EQ(b->lines[0].rowTop, a->lines[0].rowTop + a->lines[0].rowAdvance);
    EXPECT_TRUE(a->lines[a->lineCount - 1].flags & kLineLastRow);
}

}  // namespace

namespace {

// Paragraphs boxed by a BorderSet whose top and bottom borders take 60 units
// each (distance 40, width 20), rows of exact height 1000.
class BorderedRows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    int Boxed(int optionsByte = 0) {
        BorderSet set{};
        set.top = Border{kBorderSingle, 0, 20, 0, 0, 0};
        set.bottom = set.top;
        set.distances[1] = 40;
        set.distances[3] = 40;
        set.options = static_cast<uint8_t>(optionsByte);
        const int index = InternBorderSet(d.doc(), &set);
        return d.ParaFormatWith([&](ParaFormat& f) {
            f.lineSpacing = kLineSpacingExact | 1000;
            f.borders = static_cast<int16_t>(index);
        });
    }
    static std::string Rows(int n) {
        std::string text = "row";
        for (int i = 1; i < n; ++i) text += "\nrow";
        return text;
    }
    LayoutDocument d;
};

// A box broken by the page end opens again at the next page's top, also
// for a row that a relayout moves there unchanged.
TEST_F(BorderedRows, ABoxBrokenAcrossPagesOpensAgainOnTheNextPage) {
    const int filler = d.ParaFormatWith([](ParaFormat& f) { f.lineSpacing = kLineSpacingExact | 1000; });
    Paragraph* above = d.Add(Rows(9), filler);  // the text area ends at 12255
    Paragraph* boxed = d.Add(Rows(2), Boxed());
    ASSERT_EQ(d.Layout(), 1);
    ASSERT_EQ(LinePage(boxed->lines[boxed->lineCount - 1]), 0);

    const std::string longer = Rows(10);
    ASSERT_EQ(SetParagraphTextLength(above, static_cast<uint16_t>(longer.size())), 1);
    std::memcpy(above->text, longer.data(), longer.size());
    above->flags |= kParaRelayout;
    TextPosition from{};
    from.paragraph = above;
    ASSERT_EQ(InvalidateFlowLayout(d.doc()->mainFlow, &from, 0), 1);
    ASSERT_EQ(FormatFlowCompletely(d.doc()->mainFlow, nullptr), 1);
    for (int pass = 0; pass < 2; ++pass) {  // the relayout, then a full layout
        const auto rows = d.Rows(boxed);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0]->rowTop, 10945);
        EXPECT_EQ(rows[0]->textTop - rows[0]->rowTop, 60);
        ASSERT_EQ(LinePage(*rows[1]), 1);
        EXPECT_EQ(rows[1]->rowTop, 945);
        EXPECT_TRUE(rows[1]->flags & kLineTopBorder) << pass;
        EXPECT_EQ(rows[1]->textTop - rows[1]->rowTop, 60) << pass;
        EXPECT_EQ(rows[1]->rowAdvance, 1060 + 60) << pass;  // the box closes below it
        ASSERT_EQ(d.Layout(), 1);
    }
}

// Two paragraphs share a box until the second gets a box of its own: the
// first keeps its rows but now closes its box, and the relayout gives the
// rows of a full layout.
TEST_F(BorderedRows, ARowKeptInARelayoutOpensAndClosesTheBoxAsAFullLayoutDoes) {
    const int shared = Boxed();
    Paragraph* first = d.Add(Rows(2), shared);
    Paragraph* second = d.Add(Rows(2), shared);
    d.Add("after");
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_FALSE(first->lines[first->lineCount - 1].flags & kLineBottomBorder);
    EXPECT_FALSE(second->lines[0].flags & kLineTopBorder);

    second->paraFormat = static_cast<uint16_t>(Boxed(1));
    second->flags |= kParaRelayout;
    TextPosition from{};
    from.paragraph = first;
    ASSERT_EQ(InvalidateFlowLayout(d.doc()->mainFlow, &from, 0), 1);
    ASSERT_EQ(FormatFlowCompletely(d.doc()->mainFlow, nullptr), 1);
    const LineRecord closing = first->lines[first->lineCount - 1];
    EXPECT_TRUE(closing.flags & kLineBottomBorder);
    EXPECT_EQ(closing.rowAdvance, 1060);
    const std::vector<LineRecord> incremental(first->lines, first->lines + first->lineCount);
    ASSERT_EQ(d.Layout(), 1);
    ASSERT_EQ(first->lineCount, incremental.size());
    for (size_t i = 0; i < incremental.size(); ++i) {
        EXPECT_EQ(first->lines[i].flags, incremental[i].flags) << i;
        EXPECT_EQ(first->lines[i].rowAdvance, incremental[i].rowAdvance) << i;
        EXPECT_EQ(first->lines[i].textTop, incremental[i].textTop) << i;
    }
}

}  // namespace
