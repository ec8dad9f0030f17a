// Document statistics: the word and sentence rules over paragraph text,
// what a selection counts, tables, and the texts the page shows.
#include <gtest/gtest.h>

#include <string>

#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/view_list.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_commands.h"
#include "fields/footnote_commands.h"
#include "formatdialogs/document_statistics.h"
#include "formatdialogs/statistics_page.h"
#include "tests/formatdialogs/flow_documents.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_table.h"
#include "views/cursor/selection.h"

namespace {

// The full stop ends sentences, the comma ends words, blank and line break separate.
CharacterClasses Classes() {
    CharacterClasses classes;
    MakeCharacterClasses(&classes, ",", ".", " \n");
    return classes;
}

// Counts a whole main flow for the tests that need no selection. The scope is checked here, so
// each caller also proves that the count did not fall back to some other range.
StatisticsCounts CountFlowText(MainFlowDocument& d) {
    const CharacterClasses classes = Classes();
    DocumentView view = MakeView(d.get(), d.flow);
    StatisticsCounts counts;
    StatisticsScope scope;
    EXPECT_EQ(CountViewStatistics(&classes, &view, &counts, &scope), 1);
    EXPECT_EQ(scope, kCountedPageLayout);
    return counts;
}

// In "One two. Three" the 14 characters less two blanks give 12, and the words have 3 + 3 + 5 = 11
// letters. The closed sentence is "One two", 7 characters with its inner blank but without the
// full stop, and 2 words. Closing the second sentence adds the 5 characters of "Three" and one
// word, giving 12 and 3; the blank between the sentences belongs to neither. In "a,b" the comma
// parts two words but is no separator, so all 3 characters remain in the second count.
TEST(DocumentStatistics, WordsSentencesAndCharactersFollowTheClasses) {
    struct Case {
        const char* what;
        std::initializer_list<std::string> texts;
        uint32_t characters, withoutSeparators, words, sentences, paragraphs, letters, inSentences, wordsInSentences;
    } cases[] = {
        // Text after the last sentence end is no sentence.
        {"open sentence", {"One two. Three"}, 14, 12, 3, 1, 1, 11, 7, 2},
        {"closed sentence", {"One two. Three."}, 15, 13, 3, 2, 1, 11, 12, 3},
        // A listed line break is no character, but still parts words.
        {"line break", {"ab\ncd"}, 4, 4, 2, 0, 1, 4, 0, 0},
        {"comma", {"a,b"}, 3, 3, 2, 0, 1, 2, 0, 0},
        // A paragraph of separators only is no paragraph; the paragraph end closes a sentence.
        {"paragraphs", {"Hi.", "  ", "", "Yes"}, 8, 6, 2, 1, 2, 5, 2, 1},
        {"empty", {""}, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        MainFlowDocument d(c.texts);
        const StatisticsCounts n = CountFlowText(d);
        EXPECT_EQ(n.characters, c.characters) << c.what;
        EXPECT_EQ(n.charactersWithoutSeparators, c.withoutSeparators) << c.what;
        EXPECT_EQ(n.words, c.words) << c.what;
        EXPECT_EQ(n.sentences, c.sentences) << c.what;
        EXPECT_EQ(n.paragraphs, c.paragraphs) << c.what;
        EXPECT_EQ(n.lettersInWords, c.letters) << c.what;
        EXPECT_EQ(n.charactersInSentences, c.inSentences) << c.what;
        EXPECT_EQ(n.wordsInSentences, c.wordsInSentences) << c.what;
    }
}

TEST(DocumentStatistics, LinesPagesAndSectionsSpanTheRun) {
    MainFlowDocument d({"one", "two", "three"});
    const StatisticsCounts n = CountFlowText(d);
    // Each text paragraph is one row; the closing paragraph is no line of the text.
    EXPECT_EQ(n.lines, 3u);
    // These are numbers of pages, sections and layouts touched, not differences between the first
    // and the last: a text that begins and ends on the same page counts 1.
    EXPECT_EQ(n.pages, 1u);
    EXPECT_EQ(n.sections, 1u);
    EXPECT_EQ(n.columnLayouts, 1u);
}

TEST(DocumentStatistics, AFlowThatIsNotLaidOutFails) {
    MainFlowDocument d({"one"});
    // A paragraph without rows stands for a flow that has not been laid out. The count then
    // reports 0, and the counts and the scope are not looked at.
    d.flow->firstParagraph->lineCount = 0;
    const CharacterClasses classes = Classes();
    DocumentView view = MakeView(d.get(), d.flow);
    StatisticsCounts counts;
    StatisticsScope scope;
    EXPECT_EQ(CountViewStatistics(&classes, &view, &counts, &scope), 0);
}

TEST(DocumentStatistics, ASelectionCountsOnlyItsTextAndAnEmptyOneTheDocument) {
    MainFlowDocument d({"alpha beta", "gamma delta epsilon"});
    const CharacterClasses classes = Classes();
    DocumentView view = MakeView(d.get(), d.flow);
    // Offsets into "gamma delta epsilon": 6 to 11 is "delta", one word. The backwards case runs
    // from offset 6 of "alpha beta" to offset 5 here, so it takes in "beta" and "gamma", two words
    // in two paragraphs.
    Paragraph* second = NthParagraph(d.flow, 1);
    StatisticsCounts counts;
    StatisticsScope scope;
    struct Case {
        const char* what;
        Paragraph* anchorParagraph;
        uint16_t anchorOffset;
        Paragraph* cursorParagraph;
        uint16_t cursorOffset;
        StatisticsScope scope;
        uint32_t words, paragraphs, lines;
    } cases[] = {
        {"within a paragraph", second, 6, second, 11, kCountedSelection, 1, 1, 1},
        // The cursor before the anchor: the same range.
        {"backwards over two paragraphs", second, 5, d.flow->firstParagraph, 6, kCountedSelection, 2, 2, 2},
        {"empty", second, 3, second, 3, kCountedPageLayout, 5, 2, 2},
    };
    for (const Case& c : cases) {
        // The selection stays switched on in the empty case too, so it is the equal ends alone
        // that make the count turn to the whole document with its 5 words. The view is shared by
        // the cases, hence each one sets both ends.
        view.selectionShown = 1;
        view.selectionKind = kSelectionText;
        view.anchor.position = PositionIn(c.anchorParagraph, c.anchorOffset);
        view.cursor.position = PositionIn(c.cursorParagraph, c.cursorOffset);
        ASSERT_EQ(CountViewStatistics(&classes, &view, &counts, &scope), 1) << c.what;
        EXPECT_EQ(scope, c.scope) << c.what;
        EXPECT_EQ(counts.words, c.words) << c.what;
        EXPECT_EQ(counts.paragraphs, c.paragraphs) << c.what;
        EXPECT_EQ(counts.lines, c.lines) << c.what;
    }
}

TEST(DocumentStatistics, ATableParagraphCountsTheTableOnceAndEachRowsCells) {
    MainFlowDocument d({"intro", ""});
    Table* table = MakeTextTable(d.get(), 2, 3, "cell text");
    ASSERT_NE(table, nullptr);
    // The table hangs on the empty second paragraph, which has no text of its own and would not
    // count as a paragraph without it.
    ASSERT_NE(AnchorTable(d.get(), table, NthParagraph(d.flow, 1)), nullptr);
    const StatisticsCounts n = CountFlowText(d);
    EXPECT_EQ(n.tables, 1u);
    // One word for the intro and two for each of the 2 x 3 cells, 13 in all.
    EXPECT_EQ(n.words, 1u + 2 * 3 * 2);
    // The cells' paragraphs, the intro and the table paragraph, which holds objects.
    EXPECT_EQ(n.paragraphs, 1u + 6 + 1);
}

// A footnote counts as one, its text with the document's unless the view
// mode leaves notes out; the note's frame is no text frame of the document.
TEST(DocumentStatistics, AFootnoteCountsWithItsTextExceptInTheContinuousView) {
    ASSERT_EQ(OpenProgramResources(), 1);
    ASSERT_EQ(PrepareWindowlessEditing(), 1);
    LayoutDocument d;
    Paragraph* main = d.Add("Main text");
    ASSERT_EQ(d.Layout(), 1);
    DocumentView* view = CreateView(nullptr, d.doc());
    ASSERT_NE(view, nullptr);
    view->tool = 1;
    TextPosition at = PositionIn(main, main->length);
    // An empty selection at the end of the main text is where the footnote will be inserted.
    ASSERT_EQ(SetSelection(d.doc()->mainFlow, view, &at, &at), 1);
    ASSERT_EQ(InsertNewFootnote(view, ""), 1);
    // The insertion leaves the view in the note's flow, so currentFlow is read again for each
    // character and the words go into the note, not the main text.
    for (const char* c = "Three note words"; *c; ++c) ASSERT_EQ(TypeCharacter(view->currentFlow, view, *c), 1);
    // The typed text needs rows of its own, as a flow that is not laid out makes the count fail.
    ASSERT_EQ(d.Layout(), 1);
    // With no selection shown the count covers the document and not just the place of the cursor.
    view->selectionShown = 0;
    const CharacterClasses classes = Classes();
    struct Case {
        int32_t kind;
        StatisticsScope scope;
        uint32_t words;
    } cases[] = {{kDocumentPageLayout, kCountedPageLayout, 5}, {kDocumentContinuous, kCountedContinuous, 2}};
    // Only the kind is switched between the rounds. The page layout counts 2 words of main text
    // and 3 of the note; the continuous view drops the note's 3 words but still counts the
    // footnote itself.
    for (const Case& c : cases) {
        d.doc()->kind = c.kind;
        StatisticsCounts counts;
        StatisticsScope scope;
        ASSERT_EQ(CountViewStatistics(&classes, view, &counts, &scope), 1) << c.kind;
        EXPECT_EQ(scope, c.scope);
        EXPECT_EQ(counts.footnotes, 1u) << c.kind;
        EXPECT_EQ(counts.words, c.words) << c.kind;
        EXPECT_EQ(counts.textFrames, 0u) << c.kind;
    }
    d.doc()->kind = kDocumentPageLayout;
    // Insertion and typing have recorded undo steps. They are cleared and the view is unlinked
    // while the document still exists, before d goes out of scope.
    ClearDocumentUndo(d.doc());
    UnlinkView(view);
}

// Zeroed counts come first because the averages divide by words and sentences. Afterwards 11
// letters in 3 words give 3, 13 characters in 2 sentences give 6, and 5 words in 2 sentences give
// 2, each with the fraction cut off.
TEST(StatisticsTexts, AveragesTruncateAndAreZeroWithoutWordsOrSentences) {
    StatisticsCounts counts = {};
    char texts[kStatisticsRecordCount][16];
    StatisticsTexts(counts, texts);
    EXPECT_STREQ(texts[4], "0");
    EXPECT_STREQ(texts[5], "0");
    EXPECT_STREQ(texts[13], "0");
    counts.words = 3;
    counts.lettersInWords = 11;
    counts.sentences = 2;
    counts.charactersInSentences = 13;
    counts.wordsInSentences = 5;
    // Above 2147483647, so a signed conversion would show a negative number. Its ten digits fit
    // easily into the 16 bytes of a text.
    counts.characters = 4000000000u;
    StatisticsTexts(counts, texts);
    EXPECT_STREQ(texts[4], "3");
    EXPECT_STREQ(texts[5], "6");
    EXPECT_STREQ(texts[13], "2");
    EXPECT_STREQ(texts[14], "4000000000");
    EXPECT_STREQ(texts[kStatisticsHeadingRecord], "");
}

}  // namespace
