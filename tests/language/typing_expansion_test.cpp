#include "language/typing_expansion.h"

#include <gtest/gtest.h>

#include <string>

#include "document/model/document_view.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/text/text_positions.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"

namespace {

// The word before the cursor: back to white space, or the letters and
// digits only; none after a blank; a word at a paragraph's start is whole;
// inline codes are left out.
TEST(TypingExpansion, TheWordBeforeTheCursorIsFound) {
    OpenProgramResources();
    ASSERT_EQ(PrepareWindowlessEditing(), 1);
    const struct {
        const char* text;
        uint16_t cursor;
        int whitespaceMode;
        const char* word;
    } cases[] = {
        {"Typing wrnog", 12, 0, "wrnog"},
        {"Typing wrnog", 9, 0, "wr"},
        {"Typing ", 7, 0, ""},
        {"wrnog", 5, 0, "wrnog"},
        {"see a.b.c", 9, 1, "a.b.c"},
        {"see a.b.c", 9, 0, "c"},
        // An optional hyphen is one byte: the letter after it stays in the word.
        {"see m\x04"
         "fg",
         8, 1, "mfg"},
        {"see m\x04"
         "fg",
         8, 0, "mfg"},
    };
    for (const auto& c : cases) {
        LayoutDocument d;
        Paragraph* p = d.Add(c.text);
        ASSERT_EQ(d.Layout(), 1);
        DocumentView view = MakeView(d.doc(), d.doc()->mainFlow);
        view.cursor.position = PositionIn(p, c.cursor);
        ASSERT_NE(ResolvePositionLine(&view.cursor.position), kPositionFailed);
        char word[kExpansionBufferSize];
        const int length = GetWordBeforeCursor(&view, word, sizeof word, c.whitespaceMode, nullptr);
        EXPECT_EQ(std::string(word), c.word) << c.text << " " << c.cursor;
        EXPECT_EQ(length, static_cast<int>(std::string(c.word).size())) << c.text;
    }
}

}  // namespace
