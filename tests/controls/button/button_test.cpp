/*
 * Tests buttons as windowless controls inside a test host, and once as a window in a recording
 * parent. Pen and key input is simulated and the message queue run dry, then the tests compare
 * button state, the codes reported to the host, or painted pixels. A click is only reported;
 * checking or clearing the button is left to the host, which sends BTM_SETCHECK. Reports pile up
 * in the host until a test clears them.
 */
#include "controls/button/button_core.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "platform/windows/display_facts.h"
#include "resources/resource_ids.h"
#include "tests/support/control_host.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

constexpr uint32_t kClicked = 2;

class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareControlTests(1);
        host_ = std::make_unique<TestControlHost>(10, 10, 220, 160);
    }
    // Destroying a window takes it out of the desktop's child list, so asking for the first child
    // again each time ends once none is left. The idle run handles messages still queued.
    void TearDown() override {
        host_.reset();
        while (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD)) DestroyWindow(top);
        QwkTestRunUntilIdle();
    }
    ButtonCore* Add(const char* text, RECT r, uint32_t id, uint32_t style) {
        // The cast relies on the ControlCore head standing first in ButtonCore.
        return reinterpret_cast<ButtonCore*>(host_->Add(kItemButton, text, r, id, style));
    }
    // Takes host coordinates, turns them into the screen coordinates the pen functions expect, and
    // runs the queue so that the caller can check the result at once.
    void Pen(void (*action)(int, int), int x, int y) {
        POINT p = host_->ScreenPoint(x, y);
        action(p.x, p.y);
        QwkTestRunUntilIdle();
    }
    std::vector<uint32_t> Commands(ButtonCore* b) { return host_->Notifications(&b->head); }
    std::unique_ptr<TestControlHost> host_;
};

TEST_F(Buttons, AClickIsReportedOnlyWhenThePenIsReleasedOverTheButton) {
    ButtonCore* ok = Add("OK", RECT{10, 10, 70, 30}, 1, kButtonPush);
    Pen(QwkTestPenDown, 20, 20);
    EXPECT_EQ(host_->focused(), &ok->head);
    EXPECT_EQ(ok->state & (kButtonTracking | kButtonPressedLook), kButtonTracking | kButtonPressedLook);
    // The point lies outside 10,10 to 70,30: tracking goes on, but the pressed look is lost until
    // the pen comes back.
    Pen(QwkTestPenMove, 100, 100);
    EXPECT_EQ(ok->state & kButtonPressedLook, 0);
    Pen(QwkTestPenMove, 30, 20);
    EXPECT_NE(ok->state & kButtonPressedLook, 0);
    Pen(QwkTestPenUp, 30, 20);
    EXPECT_EQ(Commands(ok), (std::vector<uint32_t>{kNotifyFocusGained, kClicked}));
    EXPECT_EQ(ok->state & kButtonTracking, 0);

    // The button already has the focus, so a press released outside it leaves no report at all,
    // not even a focus code.
    host_->reports().clear();
    Pen(QwkTestPenDown, 20, 20);
    Pen(QwkTestPenMove, 150, 20);
    Pen(QwkTestPenUp, 150, 20);
    EXPECT_TRUE(Commands(ok).empty());
}

TEST_F(Buttons, CheckStatesFollowTheKind) {
    // The kind limits what a set value becomes: 5 ends as 2 on a three-state button but as 0 on a
    // check box, and a plain push button stays at 0 even for 1.
    const struct {
        uint32_t kind;
        uint32_t set;
        uint32_t expected;
    } cases[] = {
        {kButtonThreeState, 5, 2}, {kButtonCheck, 5, 0}, {kButtonCheck, 1, 1},
        {kButtonPush, 1, 0},       {kButtonRadio, 1, 1}, {kButtonDefault, 1, 1},
    };
    for (const auto& c : cases) {
        ButtonCore* b = Add("x", RECT{0, 0, 50, 14}, 1, c.kind);
        SendToCore(host_->host(), &b->head, BTM_SETCHECK, c.set, 0);
        EXPECT_EQ(SendToCore(host_->host(), &b->head, BTM_GETCHECK, 0, 0), static_cast<int>(c.expected)) << c.kind;
    }
}

TEST_F(Buttons, RadioButtonsOfAGroupAreCheckedByTheirHostOneAtATime) {
    ButtonCore* radios[3];
    for (int i = 0; i < 3; i++)
        radios[i] = Add("Choice", RECT{10, 10 + 20 * i, 100, 26 + 20 * i}, 10 + i, kButtonRadio);
    EXPECT_EQ(radios[0]->state & kButtonRadioGlyph, kButtonRadioGlyph);
    // The host answers a click by checking the clicked radio and clearing the others.
    auto clickRadio = [&](int index) {
        // Each radio is 16 high and they stand 20 apart, so the pen lands 8 below the top: for
        // index 2 at y 58, within 50 to 66.
        Pen(QwkTestPenDown, 20, 18 + 20 * index);
        Pen(QwkTestPenUp, 20, 18 + 20 * index);
        for (const CoreReport& r : host_->reports())
            if (r.code == WM_COMMAND && (r.wParam >> 16) == kClicked)
                for (ButtonCore* b : radios)
                    SendToCore(host_->host(), &b->head, BTM_SETCHECK, &b->head == r.core ? 1 : 0, 0);
        host_->reports().clear();
    };
    clickRadio(1);
    clickRadio(2);
    EXPECT_EQ(radios[0]->checkState, 0);
    EXPECT_EQ(radios[1]->checkState, 0);
    EXPECT_EQ(radios[2]->checkState, 1);
}

TEST_F(Buttons, KeysClickCheckBoxesAndGoOnToTheHost) {
    ButtonCore* box = Add("&Bold", RECT{10, 10, 100, 26}, 3, kButtonCheck);
    host_->Focus(&box->head);
    host_->reports().clear();
    QwkTestChar(u' ');
    QwkTestChar(u'-');
    QwkTestChar(u'+');
    QwkTestChar(u'x');
    QwkTestKey(VK_DOWN, 0);
    QwkTestRunUntilIdle();
    std::vector<std::pair<uint32_t, LPARAM>> got;
    for (const CoreReport& r : host_->reports())
        got.push_back({r.code == WM_COMMAND ? static_cast<uint32_t>(r.wParam >> 16) : r.code, r.lParam});
    // Space, minus and plus all report a click and differ in lParam: 0, 1 and 2. The x is passed
    // on as an unhandled character whose lParam is taken from the report itself, so only its code
    // and place are checked.
    const std::vector<std::pair<uint32_t, LPARAM>> expected = {{kClicked, 0},
                                                               {kClicked, 1},
                                                               {kClicked, 2},
                                                               {CTL_UNHANDLEDCHAR, host_->reports()[3].lParam},
                                                               {CTL_UNHANDLEDKEY, static_cast<LPARAM>(VK_DOWN) << 16}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(box->checkState, 0) << "the host decides what a click means";
}

TEST_F(Buttons, AToolBarButtonWithACaptionClicksOnThePress) {
    ButtonCore* tool = Add("Go", RECT{10, 10, 50, 30}, 4, kButtonPush | kButtonToolBar | kButtonNoFocus);
    DisplayFacts* display = TheDisplayFacts();
    display->displayFlags = 2;
    Pen(QwkTestPenDown, 20, 20);
    // With kButtonNoFocus set no focus code comes before the click, and the release below adds
    // nothing to the one report.
    EXPECT_EQ(Commands(tool), std::vector<uint32_t>{kClicked});
    Pen(QwkTestPenUp, 20, 20);
    EXPECT_EQ(Commands(tool).size(), 1u);
    EXPECT_EQ(display->displayFlags, 2u) << "painting a tool-bar button leaves the user's look alone";
}

TEST_F(Buttons, AnImageButtonLoadsItsIconsFromTheNumberInItsCaption) {
    // The digits before the space choose the icon and the rest becomes the caption; when nothing
    // follows the space, as with the second button, the caption is null.
    ButtonCore* b =
        Add((std::to_string(kIconProgram) + " Word").c_str(), RECT{10, 10, 100, 40}, 5, kButtonPush | kButtonImageBits);
    ASSERT_EQ(b->imageCount, 3);
    host_->Repaint();
    EXPECT_NE(b->images[0], nullptr);
    EXPECT_STREQ(b->caption, "Word");
    ButtonCore* bare =
        Add((std::to_string(kIconProgram) + " ").c_str(), RECT{10, 50, 100, 80}, 6, kButtonPush | kButtonImageBits);
    host_->Repaint();
    EXPECT_EQ(bare->caption, nullptr);
    EXPECT_NE(bare->images[0], nullptr);
}

TEST_F(Buttons, GroupBoxesLetTheBackgroundShowAndTakeNoPen) {
    ControlCore* group = host_->Add(kItemButton, "Options", RECT{5, 5, 200, 100}, 7, kButtonGroup);
    EXPECT_EQ(group->itemType, kItemGroupBox);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // A group box answers 0 where a push button answers 1; the region stays the test's own to
    // delete.
    EXPECT_EQ(SendToCore(host_->host(), group, CTL_GETREGION, reinterpret_cast<WPARAM>(region), 0), 0);
    ButtonCore* ok = Add("OK", RECT{10, 10, 70, 30}, 1, kButtonPush);
    EXPECT_EQ(SendToCore(host_->host(), &ok->head, CTL_GETREGION, reinterpret_cast<WPARAM>(region), 0), 1);
    DeleteObject(region);
}

// The owner draws into a context clipped to the button; the clip goes again
// afterwards, so the controls painted after it show.
TEST_F(Buttons, AnOwnerDrawnButtonLeavesThePaintContextAsItFoundIt) {
    Add("", RECT{10, 10, 60, 30}, 1, kButtonOwnerDraw);
    Add("After", RECT{80, 10, 160, 30}, 2, kButtonPush);
    host_->Repaint();
    QwkTestRunUntilIdle();
    HDC dc = GetDC(host_->window());
    // Scans the rectangle of the second button. A pixel counts as dark when its three channels add
    // up to less than 192, an average below 64.
    int dark = 0;
    for (int y = 10; y < 30; y++)
        for (int x = 80; x < 160; x++) {
            COLORREF c = GetPixel(dc, x, y);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 0x40) dark++;
        }
    ReleaseDC(host_->window(), dc);
    EXPECT_GT(dark, 20);  // the second button's frame and caption
}

TEST_F(Buttons, AWindowedButtonReportsToItsParentAndFollowsTheKeyboard) {
    HWND parent = CreateRecordingParent(0, 0, 200, 100);
    HWND button = CreateControlWindow("VLBUTTON", "&Apply", 0, RECT{10, 10, 80, 34}, parent, 21);
    ASSERT_NE(ControlWindowRecordOf(button), nullptr);
    QwkTestRunUntilIdle();
    QwkTestTap(30, 20);
    QwkTestRunUntilIdle();
    EXPECT_EQ(GetFocus(), button);
    std::vector<WPARAM> commands;
    for (const ParentMessage& m : ParentMessages())
        if (m.message == WM_COMMAND) commands.push_back(m.wParam);
    // The low word holds the control id and the high word the code, so the click arrives as 21 + 2
    // * 65536 = 131093.
    EXPECT_EQ(commands, (std::vector<WPARAM>{21 | (kNotifyFocusGained << 16), 21 | (kClicked << 16)}));
    char text[16];
    // The returned length of 7 counts the terminating null after the six characters.
    EXPECT_EQ(SendToCore(&ControlWindowRecordOf(button)->host, ControlWindowRecordOf(button)->core, WM_GETTEXT,
                         sizeof text, reinterpret_cast<LPARAM>(text)),
              7);
    EXPECT_STREQ(text, "&Apply");
    DestroyWindow(parent);
}

}  // namespace
