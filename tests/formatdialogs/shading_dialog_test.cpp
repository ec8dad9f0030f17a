/*
 * Drives the shading dialog through its windows and checks the Shading record it was given. Run
 * opens the dialog, lets a callback act on the current page through Tap, ChooseColour or
 * TypePercent, and then queues the key that ends it. The dialog reads its starting state from the
 * record and writes to it when confirmed, so tests compare the record before and after. Values on
 * which a selection disagrees have marks of their own, which must come through a run unharmed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/tabbed_dialogs.h"
#include "document/formats/borders.h"
#include "document/formats/palette.h"
#include "formatdialogs/shading_dialog.h"
#include "tests/formatdialogs/format_dialog_fixture.h"
#include "tests/support/test_document.h"

namespace {

class ShadingDialogs : public FormatDialogs {
protected:
    void SetUp() override {
        FormatDialogs::SetUp();
        // The colour count is program-wide, so the palette is loaded just when it is still empty
        // and not again for each test.
        if (GetBuiltinColorCount() == 0) {
            ASSERT_EQ(LoadBuiltinPalette(), 1);
        }
    }

    // Runs the dialog on the shading; act works on the page, then key ends it.
    int Run(Shading* shading, const std::function<void(HWND page)>& act, BYTE key = VK_RETURN) {
        // Neither 1 for confirmed nor 0 for cancelled, so a dialog that never ran is noticed.
        int result = -1;
        WhileDialogRuns(
            [&](HWND sheet) {
                SheetRecord* data = GetTabData(sheet);
                ASSERT_NE(data, nullptr);
                // The callback gets the window of the current tab page, not the sheet, because the
                // item numbers used by the helpers belong to the page.
                act(data->currentPageWindow);
                QwkTestKey(key, 0);
            },
            [&] { result = RunShadingDialog(doc_.get(), frame_, shading, 0); });
        return result;
    }

    // Sends the notification a control would send its parent: item number in the low word, code in
    // the high word, and the control's window as lParam.
    static void Command(HWND page, int id, int code) {
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
    }
    // A tap in the middle of the item, as the pen gives it.
    static void Tap(HWND page, int id) {
        RECT r{};
        ASSERT_EQ(GetItemRect(page, id, &r), 1);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // The item rectangle is relative to the page, while the tap is given in screen
        // coordinates.
        ClientToScreen(page, &p);
        QwkTestTap(p.x, p.y);
        // Lets the tap be handled now, before Run queues the key that closes the dialog.
        PumpProgramLoop();
    }
    // Selects the list entry and then notifies the page. For ordinary colours the entry equals the
    // colour number, so entry 3 gives colour 3; the special background, -2, is entry 8.
    static void ChooseColour(HWND page, int id, int entry) {
        SendItemMessage(page, id, CBM_SELECTITEM, static_cast<WPARAM>(entry), 0);
        Command(page, id, 10);
    }
    // Replaces the whole text of the field, so a percentage shown before does not mix with the
    // typed one.
    static void TypePercent(HWND page, const char* text) {
        SendItemMessage(page, kShadingPercentId, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        Command(page, kShadingPercentId, 3);
    }

    static Shading Make(uint8_t pattern, uint8_t percent, int16_t foreground, int16_t background) {
        Shading s{};
        s.pattern = pattern;
        s.percent = percent;
        s.foreground = foreground;
        s.background = background;
        return s;
    }

    TestDocument doc_;
};

// The swatches stand for eighths of 100, rounded: swatch 4 is 3/8, or 37.5, and matches 38. A
// percentage in between, such as 30 or 99, gets 0, which means no swatch.
TEST_F(ShadingDialogs, SwatchOfAPercentageOnlyWhenItShowsItExactly) {
    const struct {
        int32_t percent, swatch;
    } cases[] = {{0, 1}, {13, 2}, {25, 3}, {30, 0}, {38, 4}, {50, 5}, {88, 8}, {100, 9}, {99, 0}};
    for (const auto& c : cases) EXPECT_EQ(PercentSwatchOf(c.percent), c.swatch) << c.percent;
}

// The special background has to be turned into a list entry on opening and back into -2 on
// confirming; otherwise 8 would end up in the record. The second half makes two changes and
// cancels, and not one byte may differ.
TEST_F(ShadingDialogs, ConfirmedUntouchedKeepsTheRecordAndCancelDropsEveryChange) {
    const Shading patterns = Make(5, 40, 3, kShadingSpecialBackground);
    Shading s = patterns;
    EXPECT_EQ(Run(&s, [](HWND) {}), 1);
    EXPECT_EQ(std::memcmp(&s, &patterns, sizeof s), 0) << "-2 comes back as -2 through list entry 8";

    s = patterns;
    EXPECT_EQ(Run(
                  &s,
                  [](HWND page) {
                      Tap(page, kShadingFirstPercentSwatch + 2);
                      ChooseColour(page, kShadingForegroundId, 6);
                  },
                  VK_ESCAPE),
              0);
    EXPECT_EQ(std::memcmp(&s, &patterns, sizeof s), 0);
}

// A pattern swatch sets the pattern and leaves the percentage at 40. A percentage swatch also sets
// pattern 1, the one shaded by percentage; the third of them is 2/8, or 25.
TEST_F(ShadingDialogs, SwatchesSetPatternOrPercentage) {
    const struct {
        int id;
        uint8_t pattern, percent;
    } cases[] = {
        {kShadingFirstPatternSwatch, 2, 40}, {kShadingLastPatternSwatch, 13, 40},
        {kShadingFirstPercentSwatch, 1, 0},  {kShadingFirstPercentSwatch + 2, 1, 25},
        {kShadingLastPercentSwatch, 1, 100},
    };
    for (const auto& c : cases) {
        Shading s = Make(1, 40, 2, 7);
        EXPECT_EQ(Run(&s, [&](HWND page) { Tap(page, c.id); }), 1);
        EXPECT_EQ(s.pattern, c.pattern) << c.id;
        EXPECT_EQ(s.percent, c.percent) << c.id;
    }
}

// With pattern 0 the stored colours 4 and 5 are dropped for 0 and 7 even if nothing is touched.
// Choosing a colour then switches to pattern 1 at 100 percent, whatever percentage the record
// held.
TEST_F(ShadingDialogs, NoShadingShowsBlackOnWhiteAndAColourMakesAFullShade) {
    Shading s = Make(0, 30, 4, 5);
    EXPECT_EQ(Run(&s, [](HWND) {}), 1);
    EXPECT_EQ(s.pattern, 0);
    EXPECT_EQ(s.foreground, 0);
    EXPECT_EQ(s.background, 7);

    s = Make(0, 30, 4, 5);
    EXPECT_EQ(Run(&s, [](HWND page) { ChooseColour(page, kShadingForegroundId, 3); }), 1);
    EXPECT_EQ(s.pattern, 1);
    EXPECT_EQ(s.percent, 100);
    EXPECT_EQ(s.foreground, 3);
}

TEST_F(ShadingDialogs, MixedValuesStayMixedUnlessTheUserSetsThem) {
    // A percentage of 255 and the colour 0x8000 mark mixed values. The cast is needed because
    // 0x8000 does not fit a signed 16-bit number as it stands; it becomes -32768.
    Shading s = Make(1, 255, 2, static_cast<int16_t>(0x8000));
    EXPECT_EQ(Run(&s, [](HWND page) { ChooseColour(page, kShadingForegroundId, 4); }), 1);
    EXPECT_EQ(s.pattern, 1);
    EXPECT_EQ(s.percent, 255) << "only the colour was chosen";
    EXPECT_EQ(s.foreground, 4);
    EXPECT_EQ(s.background, static_cast<int16_t>(0x8000));

    s = Make(kShadingPatternUnset, 255, 2, 2);
    EXPECT_EQ(Run(&s, [](HWND) {}), 1);
    EXPECT_EQ(s.pattern, kShadingPatternUnset);
}

// Starts from another pattern with a mixed percentage, so both fields have to be replaced: typing
// 150 gives pattern 1 and 100 percent.
TEST_F(ShadingDialogs, TypedPercentagesMakeAShadeAndAreCappedAt100) {
    const struct {
        const char* typed;
        uint8_t percent;
    } cases[] = {{"30", 30}, {"150", 100}};
    for (const auto& c : cases) {
        Shading s = Make(6, 255, 2, 7);
        EXPECT_EQ(Run(&s, [&](HWND page) { TypePercent(page, c.typed); }), 1);
        EXPECT_EQ(s.pattern, 1) << c.typed;
        EXPECT_EQ(s.percent, c.percent) << c.typed;
    }
}

}  // namespace
