// The line sheet: the kind enables the widths (the gap stays on), the
// fields reach the caller's line only when the sheet is confirmed, and a
// field that shows no value keeps the line's "not set" value.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "controls/combobox/combo_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/tabbed_dialogs.h"
#include "document/formats/borders.h"
#include "document/formats/palette.h"
#include "formatdialogs/line_color_sheet.h"
#include "tests/formatdialogs/format_dialog_fixture.h"
#include "tests/support/test_document.h"

namespace {

// The cast matters: the line's fields are 16-bit signed, so they hold this value as -32768, and a
// plain 0x8000 (32768) would never compare equal to them.
constexpr int16_t kUnset = static_cast<int16_t>(0x8000);
// What a typed width of 3 is stored as: at 1200 units to the inch, 3/72 inch is 50 units.
constexpr int16_t kThreePoints = 50;

class LineColorSheets : public FormatDialogs {
protected:
    // The palette is loaded only while it is empty, so one already in place is used again. A
    // failed load is fatal here, and gtest then skips the test body.
    void SetUp() override {
        FormatDialogs::SetUp();
        if (GetBuiltinColorCount() == 0) {
            ASSERT_EQ(LoadBuiltinPalette(), 1);
        }
    }

    // Runs the sheet on the line; act works on the page, then key ends it.
    int Run(Border* line, const std::function<void(HWND page)>& act, BYTE key = VK_RETURN) {
        // Neither 0 (cancelled) nor 1 (confirmed), so a dialog that never returned a result can't
        // pass for either.
        int result = -1;
        // The second callback starts the dialog and blocks until it closes; the first gets the
        // sheet's window while it is open. The controls sit on the current page, not on the sheet,
        // so act is given the page. The key comes after act, so every change is made before the
        // sheet is ended.
        WhileDialogRuns(
            [&](HWND sheet) {
                SheetRecord* data = GetTabData(sheet);
                ASSERT_NE(data, nullptr);
                act(data->currentPageWindow);
                QwkTestKey(key, 0);
            },
            [&] { result = RunLineAndColorDialog(frame_, doc_.get(), line); });
        return result;
    }

    // Sets the combo's selection and then sends the page a command carrying the combo's id in the
    // low word and the notification code in the high word. Both are sent, not posted, so the page
    // has handled them on return and a test may read the other controls at once.
    static void ChooseKind(HWND page, int kind) {
        SendItemMessage(page, kLineKindId, CBM_SELECTITEM, static_cast<WPARAM>(kind), 0);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(kLineKindId, 6), 0);
    }
    // Typed text goes to the control that has the focus, so the width field must get it first.
    static void TypeWidth(HWND page, const char* points) {
        FocusItem(page, kLineWidthId);
        Text(points);
    }

    static Border Single(int16_t width, int16_t colour) {
        Border line;
        // Fields not named here, such as the gap, get their values from InitBorders; otherwise
        // they would be indeterminate and a comparison of the whole record would mean nothing.
        InitBorders(&line, 1);
        line.kind = kBorderSingle;
        line.width = width;
        line.colour = colour;
        return line;
    }

    TestDocument doc_;
};

TEST_F(LineColorSheets, TheKindEnablesTheWidthsAndLeavesTheGapOn) {
    const struct {
        uint8_t kind;
        // The expected answers of IsItemEnabled, 1 for enabled and 0 for disabled; the gap needs
        // no column because it is 1 for each kind.
        int width, second;
    } cases[] = {{kBorderNone, 0, 0}, {kBorderSingle, 1, 0}, {kBorderDouble, 1, 1}};
    for (const auto& c : cases) {
        Border line = Single(17, 0);
        line.kind = c.kind;
        EXPECT_EQ(Run(&line,
                      [&](HWND page) {
                          EXPECT_EQ(IsItemEnabled(page, kLineWidthId), c.width) << int(c.kind);
                          EXPECT_EQ(IsItemEnabled(page, kLineSecondWidthId), c.second) << int(c.kind);
                          EXPECT_EQ(IsItemEnabled(page, kLineGapId), 1) << int(c.kind);
                      }),
                  1);
    }
    // Choosing double on the page enables the second width at once.
    Border line = Single(17, 0);
    // The default key confirms the sheet, so the kind chosen on the page must also have reached
    // the line afterwards.
    Run(&line, [&](HWND page) {
        ChooseKind(page, kBorderDouble);
        EXPECT_EQ(IsItemEnabled(page, kLineSecondWidthId), 1);
    });
    EXPECT_EQ(line.kind, kBorderDouble);
}

TEST_F(LineColorSheets, TheLineChangesOnlyWhenConfirmed) {
    const Border before = Single(17, 3);
    Border line = before;
    EXPECT_EQ(Run(
                  &line,
                  [](HWND page) {
                      ChooseKind(page, kBorderDouble);
                      TypeWidth(page, "3");
                  },
                  VK_ESCAPE),
              0);
    // Compares the whole record, so a cancelled sheet may not touch even a field that the test
    // didn't edit.
    EXPECT_EQ(std::memcmp(&line, &before, sizeof line), 0);
    // The same edits on the same line, which the cancelled run left as it was: only the closing
    // key differs.
    EXPECT_EQ(Run(&line,
                  [](HWND page) {
                      ChooseKind(page, kBorderDouble);
                      TypeWidth(page, "3");
                  }),
              1);
    EXPECT_EQ(line.kind, kBorderDouble);
    EXPECT_EQ(line.width, kThreePoints);
    EXPECT_EQ(line.colour, 3);
}

TEST_F(LineColorSheets, FieldsWithoutAValueKeepTheLineUnset) {
    Border mixed;
    InitBordersUnset(&mixed, 1);
    // A kind and a width are given so that the width field is enabled and can be typed into, while
    // colour and gap stay unset.
    mixed.kind = kBorderSingle;
    mixed.width = 17;
    Border line = mixed;
    EXPECT_EQ(Run(&line, [](HWND page) { TypeWidth(page, "3"); }), 1);
    EXPECT_EQ(line.width, kThreePoints);
    EXPECT_EQ(line.colour, kUnset);
    EXPECT_EQ(line.gap, kUnset);
}

}  // namespace
