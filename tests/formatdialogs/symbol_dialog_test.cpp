// The symbol dialog: the order of its grid, the character and font chosen,
// and Cancel.
#include <gtest/gtest.h>

#include <cstring>

#include "document/model/document.h"
#include "formatdialogs/symbol_dialog.h"
#include "tests/formatdialogs/format_dialog_fixture.h"
#include "tests/support/document_ptr.h"

namespace {

// The grid has 8 rows of 28 columns for the codes 32 to 255. The index runs down the columns:
// index 1 is row 1, column 0, which is 32 + 28 = 60, and index 8 is row 0, column 1, which is 33.
TEST(SymbolGrid, RowsReadInCodeOrderWhileColumnsFillTopToBottom) {
    EXPECT_EQ(SymbolGridCharacter(0), 32);
    EXPECT_EQ(SymbolGridCharacter(1), 60);  // second in the first column
    EXPECT_EQ(SymbolGridCharacter(8), 33);
    EXPECT_EQ(SymbolGridCharacter(223), 255);
    for (int row = 0; row < 8; row++)
        for (int column = 0; column < 28; column++)
            EXPECT_EQ(SymbolGridCharacter(column * 8 + row), 32 + 28 * row + column) << row << "," << column;
}

TEST_F(FormatDialogs, SymbolStartsAtTheCallersCharacterAndGivesBackTheFontAsInstalled) {
    DocumentPtr document(CreateDocument(nullptr, 0));
    ASSERT_TRUE(document);
    struct Case {
        const char* what;
        // Unused places are zero and are skipped when the keys are queued.
        UINT keys[3];
        int result;
        uint32_t character;
    } cases[] = {
        {"the start character", {VK_RETURN}, 1, 65},
        {"cancelled", {VK_ESCAPE}, 0, 65},
        // The arrows walk the grid as it shows: a row holds 28 codes in order.
        {"right: the next code of the row", {VK_RIGHT, VK_RETURN}, 1, 66},
        {"left: the code before", {VK_LEFT, VK_RETURN}, 1, 64},
        {"down: the row below", {VK_DOWN, VK_RETURN}, 1, 93},
        {"up: the row above", {VK_UP, VK_RETURN}, 1, 37},
    };
    for (const Case& c : cases) {
        // Set afresh for each case, in lower case so that the installed spelling can be told from
        // the caller's. From 65, Down adds a row of 28 and gives 93, while Up gives 37.
        char font[30] = "times new roman";
        uint32_t character = 'A';
        for (UINT key : c.keys)
            if (key) QwkTestKey(key, 0);
        EXPECT_EQ(RunSymbolDialog(frame_, document.get(), font, &character), c.result) << c.what;
        EXPECT_EQ(character, c.character) << c.what;
        // The font name is checked after a confirmed run only.
        if (c.result) {
            EXPECT_STREQ(font, "Times New Roman") << c.what;
        }
    }
}

}  // namespace
