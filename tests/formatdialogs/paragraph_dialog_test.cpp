/*
 * Drives the paragraph dialog in its main mode on a ParaFormat and checks what comes back after
 * Enter and after Escape. RunMain copies the format into a ParagraphDialogState, starts the dialog
 * and lets a callback act on its window; Type fills fields there, and a queued key then ends the
 * dialog. The format is both input and output, so the tests compare it with what went in. They
 * cover untouched values, fields without a common value, lengths typed with their units, and
 * indents refused with a message.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "dialogs/dialog_items.h"
#include "dialogs/message_boxes.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "editing/formatting/paragraph_dialog_state.h"
#include "formatdialogs/paragraph_dialog.h"
#include "tests/formatdialogs/format_dialog_fixture.h"
#include "tests/support/test_document.h"

namespace {

using ParagraphDialog = FormatDialogs;

// Runs the main dialog on the format; inside acts on the dialog window.
int RunMain(HWND owner, TestDocument& doc, ParaFormat* format, const std::function<void(HWND)>& inside) {
    // The state starts with its own copy of the format and is freed here once the dialog has
    // returned, whatever the result, so callers see only the format and the result.
    ParagraphDialogState state = {};
    state.formatCopy = *format;
    int result = -2;
    WhileDialogRuns(
        inside, [&] { result = RunParagraphDialog(owner, doc.get(), nullptr, format, kParagraphDialogMain, &state); });
    FreeParagraphDialogState(&state);
    return result;
}

// Replaces the whole text of the field without needing the focus. The message is sent, so the text
// is in place before a key queued afterwards is handled.
void Type(HWND dialog, int id, const char* text) {
    SendItemMessage(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

TEST_F(ParagraphDialog, ConfirmedUntouchedEveryValueComesBackAsItWas) {
    TestDocument doc;
    ParaFormat mixed;
    // Leaves every field without a value, the case of a selection whose paragraphs differ.
    InitParaFormatChange(&mixed);
    // Lengths whose conversion to the dialog's unit and back is not exact.
    ParaFormat set = {};
    set.flags = 2 | kParaKeepWithNext;
    set.outlineLevel = 0;
    set.leftIndent = 1200;
    set.rightIndent = 3;
    set.firstIndent = -1;
    set.spaceBefore = 0;
    set.spaceAfter = 167;
    // The rule and the amount share this field, so both must survive the trip through the dialog.
    set.lineSpacing = kLineSpacingExact | 200;
    for (const ParaFormat& original : {mixed, set}) {
        ParaFormat f = original;
        EXPECT_EQ(RunMain(frame_, doc, &f, [](HWND) { QwkTestKey(VK_RETURN, 0); }), 1) << LastMessageBox()->text;
        // The whole record is compared; the fields are printed only to show which one changed.
        EXPECT_EQ(std::memcmp(&f, &original, sizeof f), 0)
            << f.leftIndent << " " << f.rightIndent << " " << f.firstIndent << " " << f.spaceBefore << " "
            << f.spaceAfter << " " << f.lineSpacing << " " << f.flags << " " << int(f.mixed);
        f = original;
        EXPECT_EQ(RunMain(frame_, doc, &f, [](HWND) { QwkTestKey(VK_ESCAPE, 0); }), 0);
        EXPECT_EQ(std::memcmp(&f, &original, sizeof f), 0);
    }
}

TEST_F(ParagraphDialog, TypedValuesReplaceOnlyTheirFields) {
    TestDocument doc;
    ParaFormat f;
    InitParaFormatChange(&f);
    std::string shown;
    EXPECT_EQ(RunMain(frame_, doc, &f,
                      [&](HWND dialog) {
                          char text[32] = "";
                          // Read before anything is typed, so it holds what the dialog itself put
                          // into the field.
                          SendItemMessage(dialog, 19, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
                          shown = text;
                          // A comma works as the decimal sign, and 2.54 cm is one inch, so both
                          // this field and the next must give 1200.
                          Type(dialog, 19, "2,54 cm");
                          Type(dialog, 17, "1 in");
                          QwkTestKey(VK_RETURN, 0);
                      }),
              1);
    EXPECT_EQ(shown, "");  // mixed: empty
    EXPECT_EQ(f.leftIndent, 1200);
    EXPECT_EQ(f.spaceAfter, 1200);
    EXPECT_EQ(f.rightIndent, kUnsetWord);
    // The cast gives the unset value the unsigned 16-bit form in which line spacing is compared; a
    // negative value would not match it.
    EXPECT_EQ(f.lineSpacing, static_cast<uint16_t>(kUnsetWord));
    EXPECT_EQ(f.mixed, 0xFF);
}

TEST_F(ParagraphDialog, IndentsThatLeaveNoRoomKeepTheDialogOpen) {
    TestDocument doc;
    // A message of 0 marks indents that are accepted. In the second case the first line starts 3
    // cm outside the left edge; in the third, 1 cm of left indent and -1 cm for the first line add
    // up to exactly 0, which is still allowed.
    struct Case {
        const char *left, *right, *first;
        uint32_t message;
    } cases[] = {
        {"10 cm", "10 cm", "0 cm", kTextIndentsTooWide},
        {"0 cm", "0 cm", "-3 cm", kTextFirstLineOutside},
        {"1 cm", "1 cm", "-1 cm", 0},
    };
    for (const Case& c : cases) {
        ParaFormat f = {};
        f.lineSpacing = 100;
        const int boxes = LastMessageBox()->count;
        char expected[200] = "";
        // Loaded from the resources, so the test compares with the wording the program itself
        // uses.
        if (c.message) LoadResString(nullptr, c.message, expected, sizeof expected);
        const int result = RunMain(frame_, doc, &f, [&](HWND dialog) {
            Type(dialog, 19, c.left);
            Type(dialog, 20, c.right);
            Type(dialog, 21, c.first);
            QwkTestKey(VK_RETURN, 0);
        });
        // Refused, the dialog stays open (until the loop with nothing left to do gives up).
        if (c.message)
            EXPECT_GT(LastMessageBox()->count, boxes) << c.left;
        else
            EXPECT_EQ(LastMessageBox()->count, boxes) << c.left;
        // A refused dialog is never confirmed, so it ends with 0.
        EXPECT_EQ(result, c.message ? 0 : 1) << c.left;
        if (c.message) {
            // The text tells which of the two checks refused the indents; the count alone would
            // not.
            EXPECT_STREQ(LastMessageBox()->text, expected);
        }
    }
}

}  // namespace
