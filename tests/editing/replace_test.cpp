// Replacing found text and formats: what replace all leaves in the text and
// counts, and that one undo step gives every place back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "document/formats/char_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/search/replacing.h"
#include "editing/search/search_text.h"
#include "editing/text/text_positions.h"
#include "editing/text/text_units.h"
#include "editing/undo/range_list_undo.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "views/cursor/selection.h"
#include "views/window/view_context.h"

namespace {

using TextList = std::vector<std::string>;

// The paragraph texts of the main text without attribute codes, the final paragraph left out.
TextList TextsOf(TextFlow* flow) {
    // The walk stops at the paragraph that has no next one, which is how the final paragraph drops
    // out. Inside a paragraph it moves by units, so the bytes within a code are never taken for
    // letters; of a unit that is no attribute code, its first byte is added.
    TextList texts;
    for (Paragraph* p = flow->firstParagraph; p && p->next; p = p->next) {
        std::string text;
        for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at)) {
            if (static_cast<uint8_t>(p->text[at]) != kCodeAttribute) text += p->text[at];
        }
        texts.push_back(text);
    }
    return texts;
}

// Every Build throws the old document away and makes a new one, so one test can go through many
// texts. The options are not reset by it: apart from the view, what a test sets in options_ stays
// in force for its later builds.
class Replace : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override { ASSERT_EQ(PrepareWindowlessEditing(), 1); }
    void TearDown() override { Drop(); }
    // The order matters: the view is unlinked and the undo entries are cleared while the document
    // they belong to still exists, and only then is it freed. Both pointers are null afterwards,
    // so a second call does nothing, as in TearDown after a Build that failed halfway.
    void Drop() {
        if (view_) UnlinkView(view_);
        view_ = nullptr;
        if (d_) ClearDocumentUndo(d_->doc());
        d_.reset();
    }

    void Build(const TextList& texts) {
        Drop();
        d_ = std::make_unique<LayoutDocument>();
        for (const std::string& text : texts) d_->Add(text);
        ASSERT_EQ(d_->Layout(), 1);
        view_ = CreateView(nullptr, d_->doc());
        ASSERT_NE(view_, nullptr);
        view_->tool = 1;
        flow_ = d_->doc()->mainFlow;
        view_->findFlow = flow_;
        options_.view = view_;
        PlaceCaret(0, 0);
    }
    // The same position is passed as both ends, which makes an empty selection. The offset counts
    // bytes in the paragraph's text, codes included, not visible characters.
    void PlaceCaret(int paragraph, int offset) {
        TextPosition at{};
        at.paragraph = ParagraphAtIndex(flow_, paragraph);
        at.ordinal = at.paragraph->ordinal;
        at.offset = static_cast<uint16_t>(offset);
        at.charFormat = static_cast<int16_t>(CharFormatAtOffset(d_->doc(), at.paragraph, at.offset));
        ASSERT_EQ(SetSelection(flow_, view_, &at, &at), 1);
    }
    // An empty history gives 0, so a test that expects 1 also fails when no step was recorded. The
    // flow is laid out again before returning, so the next search or comparison works on a
    // finished layout.
    int Undo() {
        UndoEntry* entry = LastUndoEntry(d_->doc());
        if (!entry) return 0;
        const int result = static_cast<int>(PerformUndoEntry(entry, view_));
        FormatFlowCompletely(flow_, view_);
        return result;
    }
    // The same call performs both directions; only the entry differs, here the first one that can
    // be redone.
    int Redo() {
        UndoEntry* entry = FirstRedoEntry(d_->doc());
        if (!entry) return 0;
        const int result = static_cast<int>(PerformUndoEntry(entry, view_));
        FormatFlowCompletely(flow_, view_);
        return result;
    }
    int UndoSteps() {
        int steps = 0;
        for (UndoEntry* e = LastUndoEntry(d_->doc()); e; e = PreviousDocumentUndoEntry(e, d_->doc())) ++steps;
        return steps;
    }

    std::unique_ptr<LayoutDocument> d_;
    DocumentView* view_ = nullptr;
    TextFlow* flow_ = nullptr;
    FindOptions options_ = {};
};

}  // namespace

// "cat" stands three times in the first paragraph and once in "cats", hence the count of 4. With
// "big^acat" each hit adds a paragraph break, so 3 paragraphs become 3 + 4 = 7. "cat^ano" goes the
// other way: its one hit runs over a break, and replacing it joins two paragraphs.
TEST_F(Replace, ReplaceAllChangesEveryPlaceAndOneUndoRestoresThem) {
    struct Case {
        const char* find;
        const char* replacement;
        int backwards;
        TextList expected;
        int count;
    } cases[] = {
        {"cat", "dog", 0, {"a dog, a dog and a dog", "no pets", "dogs"}, 4},
        {"cat", "", 0, {"a , a  and a ", "no pets", "s"}, 4},
        {"cat", "big^acat", 0, {"a big", "cat, a big", "cat and a big", "cat", "no pets", "big", "cats"}, 4},
        {"cat", "lion", 1, {"a lion, a lion and a lion", "no pets", "lions"}, 4},
        {"cat^ano", "cat no", 0, {"a cat, a cat and a cat no pets", "cats"}, 1},
        {"pets^acats", "", 0, {"a cat, a cat and a cat", "no "}, 1},
        {"^#", "x", 0, {"a cat, a cat and a cat", "no pets", "cats"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.find) + " -> " + c.replacement);
        Build({"a cat, a cat and a cat", "no pets", "cats"});
        const TextList original = TextsOf(flow_);
        // Build leaves the caret at the very start, with nothing before it to find. Offset 4 is
        // the end of "cats", so all four hits lie before the caret.
        if (c.backwards) PlaceCaret(2, 4);
        options_.backwards = c.backwards;
        EXPECT_EQ(ReplaceAll(c.find, c.replacement, &options_), c.count);
        FormatFlowCompletely(flow_, view_);
        EXPECT_EQ(TextsOf(flow_), c.expected);
        // Without a hit there is no replacement to take back, so the undo checks are passed over;
        // the text has already been compared.
        if (c.count == 0) continue;
        EXPECT_EQ(UndoSteps(), 1);
        ASSERT_EQ(Undo(), 1);
        EXPECT_EQ(TextsOf(flow_), original);
        ASSERT_EQ(Redo(), 1);
        EXPECT_EQ(TextsOf(flow_), c.expected);
        // Undoing once more after the redo shows that the redone step can still be taken back.
        ASSERT_EQ(Undo(), 1);
        EXPECT_EQ(TextsOf(flow_), original);
    }
}

TEST_F(Replace, FormatsAloneChangeTheHitsAndLeaveTheirText) {
    Build({"one two one", "one"});
    CharFormat bold;
    InitCharFormatUnset(&bold);
    bold.attributes = kAttrWeightBold;
    // All bits but the lowest are set, which leaves the weight as the one group this format
    // decides.
    bold.mixed = static_cast<uint16_t>(~1u);
    options_.replaceCharFormat = &bold;
    options_.useReplaceCharFormat = 1;
    // With a replacement format in use, an empty replacement keeps the found text, whereas without
    // one it deletes the hit. The 3 hits are two in the first paragraph and one in the second.
    EXPECT_EQ(ReplaceAll("one", "", &options_), 3);
    EXPECT_EQ(TextsOf(flow_), (TextList{"one two one", "one"}));
    // The offset counts characters here and is turned into a byte offset first, because the new
    // weight codes take up bytes in the text. In "one two one", 1 lies in the first word, 5 in
    // "two" and 9 in the last word.
    auto weightAt = [&](int paragraph, int offset) {
        Paragraph* p = ParagraphAtIndex(flow_, paragraph);
        return d_->doc()
                   ->charFormats.records[CharFormatAtOffset(d_->doc(), p, OffsetOfCharIndex(p, offset))]
                   .attributes &
               kAttrWeight;
    };
    EXPECT_EQ(weightAt(0, 1), kAttrWeightBold);
    EXPECT_EQ(weightAt(0, 5), kAttrWeightNormal);
    EXPECT_EQ(weightAt(0, 9), kAttrWeightBold);
    EXPECT_EQ(weightAt(1, 1), kAttrWeightBold);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(weightAt(0, 1), kAttrWeightNormal);
    EXPECT_EQ(weightAt(1, 1), kAttrWeightNormal);
}

// A place whose paragraph cannot grow by the replacement is neither counted
// nor half replaced (its hit is not deleted), and the search goes on after it.
TEST_F(Replace, APlaceThatCannotTakeTheReplacementStaysAndIsNotCounted) {
    // The text is 3 + kMaxParagraphLength - 40 bytes long, 37 below the constant, and "tiger" for
    // "cat" needs just 2 more. It is still refused, so growth ends some way before the constant
    // itself.
    const std::string full = "cat" + std::string(kMaxParagraphLength - 40, 'z');
    Build({"cat one", full, "cat two"});
    EXPECT_EQ(ReplaceAll("cat", "tiger", &options_), 2);
    const TextList texts = TextsOf(flow_);
    EXPECT_EQ(texts[0], "tiger one");
    EXPECT_EQ(texts[1], full);
    EXPECT_EQ(texts[2], "tiger two");
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(TextsOf(flow_), (TextList{"cat one", full, "cat two"}));
}

// The search selects a hit and ReplaceOne then changes it, once per turn. Taking back one step
// therefore restores the second "red" and leaves the first "blue" in place.
TEST_F(Replace, SingleReplacementsAreStepsOfTheirOwn) {
    Build({"red red"});
    options_.found = 1;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(SearchText(&options_, "red"), 1);
        ASSERT_EQ(ReplaceOne(flow_, view_, "blue", &options_), 1);
        FormatFlowCompletely(flow_, view_);
    }
    EXPECT_EQ(TextsOf(flow_), (TextList{"blue blue"}));
    EXPECT_EQ(UndoSteps(), 2);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(TextsOf(flow_), (TextList{"blue red"}));
}

// Corrections of one spelling check join one step; the next check starts its own.
TEST_F(Replace, ASpellingCheckStartsAStepEvenAfterAnOpenCorrection) {
    Build({"teh cat teh dog", "teh end"});
    // The search must come first, since ReplaceSelection works on whatever is selected.
    auto correct = [&] {
        ASSERT_EQ(SearchText(&options_, "teh"), 1);
        ASSERT_EQ(ReplaceSelection(flow_, view_, "the", nullptr, nullptr, nullptr, kUndoTypeSpelling, 1), 1);
        FormatFlowCompletely(flow_, view_);
    };
    // The 1 starts a new step for the next correction alone: the second one follows without
    // another call and joins the first. The third comes after a new call, so three corrections
    // make two steps, and the first undo gives back just "teh end".
    SetNewRangeListRecord(1);
    correct();
    correct();
    SetNewRangeListRecord(1);
    correct();
    SetNewRangeListRecord(0);
    EXPECT_EQ(UndoSteps(), 2);
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(TextsOf(flow_), (TextList{"the cat the dog", "teh end"}));
    ASSERT_EQ(Undo(), 1);
    EXPECT_EQ(TextsOf(flow_), (TextList{"teh cat teh dog", "teh end"}));
}
