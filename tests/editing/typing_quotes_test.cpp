// Straight quotes typed become the quotes of the style chosen in the options,
// apostrophes inside words and before digits become the apostrophe, and one
// undo step takes the typed text back with the characters it changed.
#include <gtest/gtest.h>

#include <string>

#include "base/memory/allocator.h"
#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/text/option_values.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/layout_device.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "views/cursor/selection.h"
#include "views/window/view_context.h"

namespace {

class TypingQuotes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ReserveEmergencyMemory(0);
        if (!ReferenceContext()) {
            ASSERT_EQ(CreateReferenceDC(LayoutDevice(), 640, kReferenceContextHeight), 1);
        }
        savedStyle_ = TheOptionValues()->quoteStyle;
        paragraph_ = d_.Add("");
        ASSERT_EQ(d_.Layout(), 1);
        view_ = CreateView(nullptr, d_.doc());
        ASSERT_NE(view_, nullptr);
        view_->tool = 1;
        flow_ = d_.doc()->mainFlow;
    }
    void TearDown() override {
        TheOptionValues()->quoteStyle = savedStyle_;
        ClearDocumentUndo(d_.doc());
        UnlinkView(view_);
    }

    // Types the text into the empty first paragraph; its text afterwards.
    std::string Type(const std::string& text) {
        TextPosition at{};
        at.paragraph = paragraph_;
        at.ordinal = paragraph_->ordinal;
        SetSelection(flow_, view_, &at, &at);
        for (char c : text) EXPECT_EQ(TypeCharacter(flow_, view_, static_cast<uint8_t>(c)), 1);
        return std::string(paragraph_->text, paragraph_->length);
    }

    std::string FirstText() const {
        const Paragraph* p = flow_->firstParagraph;
        return std::string(p->text, p->length);
    }

    LayoutDocument d_;
    Paragraph* paragraph_ = nullptr;
    DocumentView* view_ = nullptr;
    TextFlow* flow_ = nullptr;
    int32_t savedStyle_ = 0;
};

TEST_F(TypingQuotes, EachStyleGivesItsQuotesAndApostrophes) {
    const struct {
        int32_t style;
        std::string typed, expected;
    } cases[] = {
        {0, "\"it's\"", "\"it's\""},
        {1, "\"a\" 'b'",
         "\x84"
         "a\x93 \x91"
         "b\x92"},
        {2, "\"a\" 'b'",
         "\xBB"
         "a\xAB \x9B"
         "b\x8B"},
        {3, "(\"a\")",
         "(\x93"
         "a\x94)"},
        {4, "-\"a\"",
         "-\xAB"
         "a\xBB"},
        // An apostrophe inside a word, a shortened year, a doubled quote.
        {3, "it's '99 x''",
         "it\x92s \x92"
         "99 x\x92"},
        // A closing quote before punctuation stays a closing quote.
        {3, "'a'.",
         "\x91"
         "a\x92."},
    };
    for (const auto& c : cases) {
        TheOptionValues()->quoteStyle = c.style;
        EXPECT_EQ(Type(c.typed), c.expected) << "style " << c.style << ": " << c.typed;
        ClearDocumentUndo(d_.doc());
        paragraph_->length = 0;
        paragraph_->text[0] = 0;
        ASSERT_EQ(d_.Layout(), 1);
    }
}

TEST_F(TypingQuotes, UndoTakesBackTheApostropheTheQuoteBecame) {
    TheOptionValues()->quoteStyle = 3;
    const std::string typed =
        "x \x92"
        "9";
    // The opening quote before a digit turns into the apostrophe in place,
    // within the typing step that the digit continues.
    ASSERT_EQ(Type("x '9"), typed);
    // Undo and redo exchange the paragraph for its copy: read the flow's first.
    ASSERT_EQ(UndoRedoCommand(view_, 1), 1);
    EXPECT_EQ(FirstText(), "");
    ASSERT_EQ(UndoRedoCommand(view_, 0), 1);
    EXPECT_EQ(FirstText(), typed);
}

}  // namespace
