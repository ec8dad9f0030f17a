// Every control kind in each display look, enabled on the left and disabled
// on the right, saved as one screenshot per look for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/button/button_core.h"
#include "controls/core/control_messages.h"
#include "controls/edit/edit_core.h"
#include "controls/scrollbar/scroll_bar_core.h"
#include "controls/static/static_core.h"
#include "shell/app_record.h"
#include "tests/support/control_host.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

// The distance between the two sets of controls. The second starts at 4 + 316 = 320, the middle of
// the 640-pixel window, and a set reaches no further than 304 from its start.
constexpr int kColumn = 316;

// Adds one set of controls at x and appends their cores to made in creation order. The test picks
// a control by its index there, so a control inserted near the top would shift the one that gets
// the focus.
void AddColumn(TestControlHost& h, int x, bool disabled, std::vector<ControlCore*>* made) {
    const uint32_t off = disabled ? kCoreDisabled : 0;
    // Rectangles are written relative to the set and moved sideways by x. The id is the number of
    // cores made so far plus one, and because both sets share the list, the second set goes on
    // counting and repeats no id.
    auto add = [&](uint32_t type, const char* text, RECT r, uint32_t style) {
        OffsetRect(&r, x, 0);
        ControlCore* core = h.Add(type, text, r, static_cast<uint32_t>(made->size() + 1), style | off);
        made->push_back(core);
        return core;
    };
    add(kItemStatic, disabled ? "Disabled controls" : "Enabled controls", RECT{8, 6, 300, 22}, kStaticText);
    add(kItemButton, "Options", RECT{4, 24, 304, 138}, kButtonGroup);
    ControlCore* check = add(kItemButton, "&Bold", RECT{14, 44, 150, 60}, kButtonCheck);
    SendToCore(h.host(), check, BTM_SETCHECK, 1, 0);
    // The value 2 puts a three-state button in its third state, which 0 and 1 cannot show.
    ControlCore* mixed = add(kItemButton, "&Mixed", RECT{14, 64, 150, 80}, kButtonThreeState);
    SendToCore(h.host(), mixed, BTM_SETCHECK, 2, 0);
    add(kItemButton, "&Plain", RECT{14, 84, 150, 100}, kButtonCheck);
    ControlCore* radio = add(kItemButton, "&Left", RECT{160, 44, 296, 60}, kButtonRadio);
    SendToCore(h.host(), radio, BTM_SETCHECK, 1, 0);
    add(kItemButton, "&Right", RECT{160, 64, 296, 80}, kButtonRadio);
    add(kItemButton, "&Centre", RECT{160, 84, 296, 100}, kButtonRadio);
    add(kItemStatic, "Caption &with a mnemonic", RECT{14, 110, 296, 126}, kStaticText);
    add(kItemStatic, "&Name:", RECT{8, 148, 60, 164}, kStaticText);
    // Edit fields are made without text and get it by message afterwards.
    ControlCore* name = add(kItemEdit, nullptr, RECT{64, 144, 304, 164}, kEditBorder | kEditAutoHScroll);
    SendToCore(h.host(), name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Anna Lindqvist"));
    ControlCore* notes = add(kItemEdit, nullptr, RECT{8, 172, 220, 252},
                             kEditBorder | kEditMultiLine | kEditAutoVScroll | kEditVScrollBar);
    SendToCore(h.host(), notes, WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>("Notes wrap at the edge of the field and scroll with the bar on the right "
                                        "once there are more lines than fit.\r\nSecond paragraph.\r\nThird.\r\n"
                                        "Fourth line of notes.\r\nFifth."));
    add(kItemStatic, "Bordered static", RECT{228, 172, 304, 190}, kStaticText | kStaticBordered | kStaticCentred);
    add(kItemStatic, "", RECT{228, 196, 304, 198}, kStaticEtchedFrame);
    add(kItemStatic, "Sunken", RECT{228, 204, 304, 222}, kStaticText | kStaticSunkenEdge);
    // The range is 0 to 100 with a proportion of 30 in 100 and a value of 40, so the bar has a
    // thumb of visible size away from either end.
    ControlCore* hbar = add(kItemScrollBar, nullptr, RECT{8, 262, 220, 278}, 0);
    SendToCore(h.host(), hbar, SBM_SETRANGE, 0, 100);
    SendToCore(h.host(), hbar, SBM_SETPROPORTION, 100, 30);
    SendToCore(h.host(), hbar, SBM_SETVALUE, 40, 0);
    ControlCore* vbar = add(kItemScrollBar, nullptr, RECT{284, 228, 300, 330}, kScrollVertical);
    SendToCore(h.host(), vbar, SBM_SETRANGE, 0, 10);
    SendToCore(h.host(), vbar, SBM_SETPROPORTION, 10, 3);
    add(kItemButton, "OK", RECT{8, 290, 84, 312}, kButtonDefault);
    add(kItemButton, "Cancel", RECT{92, 290, 168, 312}, kButtonPush);
    add(kItemButton, "More", RECT{176, 290, 268, 312}, kButtonPush | kButtonDropDown);
    // The spin control is a window of its own and not a core added through the helper. That is why
    // x is added by hand, why it is disabled with EnableWindow instead of a style bit, and why it
    // is missing from made.
    HWND spin = CreateControlWindow("VLSPIN", "", 0, RECT{x + 222, 228, x + 238, 252}, h.window(), 99);
    if (disabled) EnableWindow(spin, FALSE);
}

TEST(ControlsScreenshot, EveryKindInEveryLookEnabledAndDisabled) {
    // Each look is a single bit, prepared before the host and its controls are created.
    for (uint32_t style : {1u, 2u, 4u, 8u, 16u}) {
        PrepareControlTests(style);
        {
            // The inner block ends the host's life before the next look is prepared.
            TestControlHost h(0, 0, 640, 340);
            std::vector<ControlCore*> made;
            AddColumn(h, 4, false, &made);
            AddColumn(h, 4 + kColumn, true, &made);
            // Focus on the check box of the enabled column shows its focus mark.
            h.Focus(made[2]);
            // Painting has to be complete before the screen is saved and, further down, pixels are
            // read.
            h.Repaint();
            QwkTestRunUntilIdle();
            std::string path = SaveTestScreen(("controls_look_" + std::to_string(style)).c_str());
            // Only the file's existence is checked here; the picture is not compared with a
            // reference.
            EXPECT_TRUE(std::filesystem::exists(path)) << path;
            // The disabled column draws its text in grey: its darkest caption
            // pixel is much lighter than the enabled column's.
            HDC dc = GetDC(h.window());
            // Returns the lowest sum of red, green and blue in a strip 120 wide over rows 6 to 21,
            // the rows of the caption at the top of a set. It starts from 765, the sum for white.
            auto darkest = [&](int left) {
                int least = 255 * 3;
                for (int y = 6; y < 22; y++)
                    for (int x = left; x < left + 120; x++) {
                        COLORREF c = GetPixel(dc, x, y);
                        int sum = GetRValue(c) + GetGValue(c) + GetBValue(c);
                        if (sum < least) least = sum;
                    }
                return least;
            };
            // The limits are sums of three channels: below 144 for the enabled caption and above
            // 288 for the disabled one. The gap leaves room for looks that draw slightly different
            // shades.
            EXPECT_LT(darkest(8), 3 * 0x30) << style;
            EXPECT_GT(darkest(8 + kColumn), 3 * 0x60) << style;
            ReleaseDC(h.window(), dc);
        }
    }
}

}  // namespace
