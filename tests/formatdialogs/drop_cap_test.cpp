#include <gtest/gtest.h>

#include "dialogs/dialog_items.h"
#include "dialogs/message_boxes.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "editing/formatting/paragraph_dialog_state.h"
#include "formatdialogs/drop_cap_dialog.h"
#include "tests/formatdialogs/format_dialog_fixture.h"
#include "tests/support/test_document.h"

namespace {

using DropCap = FormatDialogs;

TEST_F(DropCap, TickedWithASizeTheDropCapIsKeptInTheStateAndFreedOnce) {
    TestDocument doc;
    const int off = AddDefaultParagraphBaseFormat(doc.get());
    ASSERT_GE(off, 0);
    ParagraphDialogState state = {};
    state.formatCopy.dropInitial = static_cast<int16_t>(off);
    bool disabled = false;
    int result = -1;
    WhileDialogRuns(
        [&](HWND dialog) {
            // Off and not mixed: only the check box can be used.
            disabled = !IsWindowEnabled(GetDlgItem(dialog, 17));
            QwkTestKey('D', QWK_MOD_ALT);
            QwkTestKey('S', QWK_MOD_ALT);
            Text("36");
            QwkTestKey(VK_RETURN, 0);
        },
        [&] { result = RunDropCapDialog(frame_, doc.get(), &state); });
    EXPECT_TRUE(disabled);
    EXPECT_EQ(result, 1);
    ASSERT_NE(state.dropCap, nullptr);
    EXPECT_EQ(state.dropCap->flags & (kDropInitialOn | kDropInitialUnset), kDropInitialOn);
    EXPECT_EQ(state.dropCapCharFormat->size, 600);  // 36 points
    // A second run continues from the first; a size that is no number is refused.
    const int boxes = LastMessageBox()->count;
    WhileDialogRuns(
        [&](HWND) {
            QwkTestKey('S', QWK_MOD_ALT);
            Text("none");
            QwkTestKey(VK_RETURN, 0);
            QwkTestKey(VK_ESCAPE, 0);
        },
        [&] { result = RunDropCapDialog(frame_, doc.get(), &state); });
    EXPECT_GT(LastMessageBox()->count, boxes);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(state.dropCapCharFormat->size, 600);
    // The blocks are the state's: freed once, and a second freeing finds nothing.
    FreeParagraphDialogState(&state);
    EXPECT_EQ(state.dropCap, nullptr);
    EXPECT_EQ(state.dropCapCharFormat, nullptr);
    FreeParagraphDialogState(&state);
}

}  // namespace
