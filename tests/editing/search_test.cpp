// Finding texts with class codes and formats in a laid-out document: where
// hits begin and end, what they may run over, and what the search leaves
// behind when it finds nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "document/objects/doc_object.h"
#include "editing/search/search_formats.h"
#include "editing/search/search_patterns.h"
#include "editing/search/search_scans.h"
#include "editing/search/search_text.h"
#include "editing/text/text_positions.h"
#include "layout/formatter/layout_device.h"
#include "tables/model/table.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_table.h"
#include "views/cursor/selection.h"
#include "views/window/view_context.h"

namespace {

std::string Converted(const char* text, int replacement) {
    char out[kSearchTextSize];
    ConvertSearchText(out, text, replacement);
    return out;
}

struct Hit {
    int anchorParagraph, anchorOffset, cursorParagraph, cursorOffset;
    bool operator==(const Hit&) const = default;
};

// A character format to find that compares the weight alone: bold.
CharFormat BoldToFind() {
    CharFormat find;
    InitCharFormatUnset(&find);
    find.attributes = kAttrWeightBold;
    find.mixed = static_cast<uint16_t>(~1u);
    return find;
}

std::ostream& operator<<(std::ostream& out, const Hit& h) {
    return out << "anchor " << h.anchorParagraph << ":" << h.anchorOffset << " cursor " << h.cursorParagraph << ":"
               << h.cursorOffset;
}

class Search : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        if (!ReferenceContext()) {
            ASSERT_EQ(CreateReferenceDC(LayoutDevice(), 640, kReferenceContextHeight), 1);
        }
    }
    void TearDown() override {
        if (view_) {
            UnlinkView(view_);
        }
    }

    // Paragraphs are numbered from 0 in the main text; formats default to 0.
    void Build(const std::vector<std::string>& texts, const std::vector<int>& formats = {}) {
        for (size_t i = 0; i < texts.size(); ++i) d_.Add(texts[i], i < formats.size() ? formats[i] : 0);
        ASSERT_EQ(d_.Layout(), 1);
        view_ = CreateView(nullptr, d_.doc());
        ASSERT_NE(view_, nullptr);
        view_->tool = 1;
        view_->findFlow = d_.doc()->mainFlow;
    }
    Paragraph* Nth(int i) {
        Paragraph* p = d_.doc()->mainFlow->firstParagraph;
        while (i-- > 0) p = p->next;
        return p;
    }
    int IndexOf(const Paragraph* p) {
        int i = 0;
        for (Paragraph* q = d_.doc()->mainFlow->firstParagraph; q && q != p; q = q->next) ++i;
        return i;
    }
    void PlaceCaret(int paragraph, int offset) {
        TextPosition at{};
        at.paragraph = Nth(paragraph);
        at.ordinal = at.paragraph->ordinal;
        at.offset = static_cast<uint16_t>(offset);
        at.charFormat = static_cast<int16_t>(CharFormatAtOffset(d_.doc(), at.paragraph, at.offset));
        ASSERT_EQ(SetSelection(d_.doc()->mainFlow, view_, &at, &at), 1);
    }
    Hit Selection() {
        return {IndexOf(view_->anchor.position.paragraph), view_->anchor.position.offset,
                IndexOf(view_->cursor.position.paragraph), view_->cursor.position.offset};
    }
    int Forward(const char* typed, int ignoreCase = 0, int wholeWords = 0) {
        return FindTextForward(view_, Converted(typed, 0).c_str(), nullptr, nullptr, nullptr, ignoreCase, wholeWords);
    }
    int Backward(const char* typed, int ignoreCase = 0, int wholeWords = 0) {
        return FindTextBackward(view_, Converted(typed, 0).c_str(), nullptr, nullptr, nullptr, ignoreCase, wholeWords);
    }

    LayoutDocument d_;
    DocumentView* view_ = nullptr;
};

}  // namespace

TEST(SearchPatterns, CaretCodesConvertBySearchOrReplacement) {
    struct Case {
        const char* typed;
        std::string search, replacement;
    } cases[] = {
        {"a^tb^zc", "a\tb\nc", "a\tb\nc"},
        {"end^a", "end\r", "end\r"},
        {"^?^#^$", "\x08\x07\x06", "^?^#^$"},
        {"^^x", "^x", "^x"},
        {"^A^q", "^A^q", "^A^q"},  // only lower-case a, t and z are codes
        {"tail^", "tail^", "tail^"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Converted(c.typed, 0), c.search) << c.typed;
        EXPECT_EQ(Converted(c.typed, 1), c.replacement) << c.typed;
    }
    // A typed text longer than the field holds is cut, never overrun.
    const std::string longText(400, 'x');
    EXPECT_EQ(Converted(longText.c_str(), 0).size(), 255u);
}

TEST(SearchPatterns, WholeWordsLookThroughCodesButStopAtFieldsAndAnchors) {
    const std::string bold = AttributeCodeText(kKindWeight, 7);
    struct Case {
        std::string text;
        uint16_t start, end;
        int whole;
    } cases[] = {
        {"a cat sat", 2, 5, 1},
        {"concat", 3, 6, 0},
        {"cats", 0, 3, 0},
        {"x" + bold + "cat", 8, 11, 0},  // an attribute code is looked through
        {"cat" + FieldCodeText(1, "12"), 0, 3, 1},
        {"9cat", 1, 4, 0},
        {"cat", 0, 3, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(IsWholeWordMatch(c.text.c_str(), c.start, c.end), c.whole) << c.text;
    EXPECT_EQ(IsWordChar(0xE4), 1);
    EXPECT_EQ(IsWordChar('7'), 0);
    EXPECT_EQ(IsWordChar(0), 0);
}

TEST(SearchFormats, UnsetFieldsAndMixedGroupsMatchAnything) {
    CharFormat find;
    InitCharFormatUnset(&find);
    CharFormat text{};
    text.size = 240;
    text.attributes = kAttrWeightBold | kAttrItalic;
    text.offset = 0;
    EXPECT_EQ(CharFormatMatches(&find, &text), 1);
    find.attributes = kAttrWeightBold;
    find.mixed = static_cast<uint16_t>(~1u);  // only the weight group is compared
    EXPECT_EQ(CharFormatMatches(&find, &text), 1);
    text.attributes = kAttrWeightNormal | kAttrItalic;
    EXPECT_EQ(CharFormatMatches(&find, &text), 0);
    find.mixed = 0xFFFF;
    find.size = 200;
    EXPECT_EQ(CharFormatMatches(&find, &text), 0);
    find.size = kUnsetWord;
    find.offset = 5;
    EXPECT_EQ(CharFormatMatches(&find, &text), 0);
}

TEST_F(Search, TextRunsOverCodesFieldsAndParagraphBreaks) {
    const std::string bold = AttributeCodeText(kKindWeight, 7);
    Build({"The brown fo" + bold + "x jumps", "over the " + FieldCodeText(1, std::string(4, '\0') + "12") + "lazy dog",
           "last line"});
    PlaceCaret(0, 0);
    ASSERT_EQ(Forward("fox"), 1);
    EXPECT_EQ(Selection(), (Hit{0, 10, 0, 20}));
    PlaceCaret(0, 0);
    ASSERT_EQ(Forward("the lazy"), 1);  // the field between the words is passed over
    EXPECT_EQ(Selection().anchorParagraph, 1);
    PlaceCaret(0, 0);
    ASSERT_EQ(Forward("jumps^aover"), 1);
    EXPECT_EQ(Selection(), (Hit{0, 21, 1, 4}));
    PlaceCaret(0, 0);
    ASSERT_EQ(Forward("jumps^a"), 1);  // a hit ending in a break ends at the next paragraph's start
    EXPECT_EQ(Selection(), (Hit{0, 21, 1, 0}));
    PlaceCaret(0, 0);
    EXPECT_EQ(Forward("dog^$"), 0);  // a word character never matches a paragraph end
    PlaceCaret(0, 0);
    EXPECT_EQ(Forward("^#^#"), 0);  // digits inside a field are no text
}

TEST_F(Search, CaseWholeWordsAndRetriesAfterAPartialHit) {
    Build({"concatenate the Cat and a cat", "caat cat"});
    PlaceCaret(0, 0);
    ASSERT_EQ(Forward("cat", 0, 1), 1);
    EXPECT_EQ(Selection(), (Hit{0, 26, 0, 29}));
    PlaceCaret(0, 0);
    ASSERT_EQ(Forward("CAT", 1, 1), 1);
    EXPECT_EQ(Selection(), (Hit{0, 16, 0, 19}));
    PlaceCaret(0, 0);
    ASSERT_EQ(Forward("cat"), 1);
    EXPECT_EQ(Selection(), (Hit{0, 3, 0, 6}));
    PlaceCaret(1, 0);
    ASSERT_EQ(Forward("cat"), 1);  // "caat" fails at its second "a" and is retried from the next byte
    EXPECT_EQ(Selection(), (Hit{1, 5, 1, 8}));
    // The next search of the same direction starts after the hit.
    EXPECT_EQ(Forward("cat"), 0);
}

TEST_F(Search, BackwardHitsPutTheCursorAtTheStart) {
    Build({"one cat here", "two cat there"});
    PlaceCaret(1, 13);
    ASSERT_EQ(Backward("cat"), 1);
    EXPECT_EQ(Selection(), (Hit{1, 7, 1, 4}));
    ASSERT_EQ(Backward("cat"), 1);
    EXPECT_EQ(Selection(), (Hit{0, 7, 0, 4}));
    EXPECT_EQ(Backward("cat"), 0);
    PlaceCaret(1, 3);
    ASSERT_EQ(Backward("here^atwo"), 1);
    EXPECT_EQ(Selection(), (Hit{1, 3, 0, 8}));
    PlaceCaret(1, 13);
    ASSERT_EQ(Backward("CAT", 1, 1), 1);
    EXPECT_EQ(Selection(), (Hit{1, 7, 1, 4}));
}

TEST_F(Search, FormatRunsAndParagraphFormats) {
    const std::string bold = AttributeCodeText(kKindWeight, 7), plain = AttributeCodeText(kKindWeight, kValueToBase);
    const int centred = d_.ParaFormatWith([](ParaFormat& f) { f.flags = (f.flags & ~kParaAlignMask) | 2; });
    Build({"plain " + bold + "bold words" + plain + " plain", "first centred", "second centred", "left again"},
          {0, centred, centred, 0});
    const CharFormat boldFind = BoldToFind();
    PlaceCaret(0, 0);
    ASSERT_EQ(FindFormatForward(view_, &boldFind, nullptr, nullptr), 1);
    EXPECT_EQ(Selection(), (Hit{0, 13, 0, 30}));  // the run ends at the first plain position, after the code
    PlaceCaret(0, 30);
    ASSERT_EQ(FindFormatBackward(view_, &boldFind, nullptr, nullptr), 1);
    EXPECT_EQ(Selection(), (Hit{0, 23, 0, 6}));  // from the last bold byte back to the first plain one

    ParaFormat centredFind;
    InitParaFormatChange(&centredFind);
    centredFind.flags = 2;
    centredFind.mixed = static_cast<uint8_t>(~kParaMixedAlign);
    PlaceCaret(1, 3);  // inside a matching paragraph: the next one is selected
    ASSERT_EQ(FindFormatForward(view_, nullptr, &centredFind, nullptr), 1);
    EXPECT_EQ(Selection(), (Hit{2, 0, 3, 0}));
    PlaceCaret(0, 0);  // two matching paragraphs in a row form one run
    ASSERT_EQ(FindFormatForward(view_, nullptr, &centredFind, nullptr), 1);
    EXPECT_EQ(Selection(), (Hit{1, 0, 3, 0}));
}

TEST_F(Search, AFormatRunNeverTakesTheFinalParagraphMark) {
    const std::string bold = AttributeCodeText(kKindWeight, 7);
    Build({"plain", bold + "bold to the end"});
    const CharFormat boldFind = BoldToFind();
    PlaceCaret(0, 0);
    ASSERT_EQ(FindFormatForward(view_, &boldFind, nullptr, nullptr), 1);
    const Hit hit = Selection();
    EXPECT_EQ(hit.anchorParagraph, 1);
    EXPECT_EQ(hit.cursorParagraph, 2);  // after the paragraph's own mark, at the final paragraph's start
    EXPECT_EQ(hit.cursorOffset, 0);
}

TEST_F(Search, SearchTextSelectsAndShowsOrRestoresTheSelection) {
    Build({"alpha beta gamma", "delta beta"});
    PlaceCaret(0, 2);
    FindOptions options{};
    options.view = view_;
    ASSERT_EQ(SearchText(&options, "beta"), 1);
    EXPECT_EQ(Selection(), (Hit{0, 6, 0, 10}));
    EXPECT_EQ(view_->selectionKind, kSelectionText);
    EXPECT_EQ(view_->cursor.state, kCursorGeometryValid);
    EXPECT_GT(view_->cursor.x, view_->anchor.x);
    ASSERT_EQ(SearchText(&options, "beta"), 1);
    EXPECT_EQ(Selection(), (Hit{1, 6, 1, 10}));
    const Hit before = Selection();
    EXPECT_EQ(SearchText(&options, "beta"), 0);  // no wrap-around
    EXPECT_EQ(Selection(), before);
    options.fromFlowStart = 1;
    ASSERT_EQ(SearchText(&options, "beta"), 1);
    EXPECT_EQ(Selection(), (Hit{0, 6, 0, 10}));
    options.fromFlowStart = 0;
    options.backwards = 1;
    PlaceCaret(1, 10);
    ASSERT_EQ(SearchText(&options, "^$a"), 1);  // "ta" of "beta", seen from its end
    EXPECT_EQ(Selection(), (Hit{1, 10, 1, 8}));
}

// The search goes into a table in the text, from its first cell to the next,
// and out of it to the text after it, the cursor with each hit.
TEST_F(Search, TheSearchWalksThroughATableInTheText) {
    d_.Add("before");
    Table* table = MakeTextTable(d_.doc(), 1, 2, "cell");
    AnchorTable(d_.doc(), table, d_.Add(""))->flags |= kObjectInline;
    d_.Add("after");
    Build({});
    PlaceCaret(0, 0);
    FindOptions options{};
    options.view = view_;
    const struct {
        const char* text;
        const TextFlow* flow;
    } steps[] = {
        {"cell", table->rows[0].firstCell[0].flow},
        {"cell", table->rows[0].firstCell[1].flow},
        {"after", d_.doc()->mainFlow},
    };
    for (const auto& step : steps) {
        ASSERT_EQ(SearchText(&options, step.text), 1) << step.text;
        EXPECT_EQ(view_->currentFlow, step.flow) << step.text;
        EXPECT_EQ(static_cast<size_t>(view_->cursor.position.offset - view_->anchor.position.offset),
                  std::strlen(step.text));
    }
    EXPECT_EQ(IndexOf(view_->cursor.position.paragraph), 2);
    EXPECT_EQ(SearchText(&options, "cell"), 0) << "no wrap-around";
}
