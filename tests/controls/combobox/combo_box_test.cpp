#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/combobox/combo_box_core.h"
#include "controls/combobox/open_drop_down.h"
#include "controls/core/control_messages.h"
#include "controls/core/control_window.h"
#include "controls/listbox/list_box_core.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "tests/support/control_host.h"
#include "tests/support/device/reference_image.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

class ComboBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareControlTests(1);
        // Drop-downs open below the face while they stay within the main frame
        // (as high as the screen, kept out of the way at its left edge).
        frame_ = CreateAppWindow("TestControlParent", "", WS_POPUP, 0, 0, 1, 480, nullptr, nullptr, nullptr, nullptr);
        TheProgramFacts()->frameWindow = frame_;
        host_ = std::make_unique<TestControlHost>(20, 20, 400, 300);
    }
    void TearDown() override {
        host_.reset();
        TheProgramFacts()->frameWindow = nullptr;
        while (HWND top = GetWindow(GetDesktopWindow(), GW_CHILD)) DestroyWindow(top);
        QwkTestRunUntilIdle();
    }
    ComboBoxCore* Make(uint32_t style, RECT rect = RECT{10, 10, 160, 120}, uint32_t id = 7) {
        auto* combo = AsCombo(host_->Add(kItemComboBox, nullptr, rect, id, style));
        for (const char* text : {"Arial", "Courier", "Helvetica", "Times"})
            SendToCore(host_->host(), &combo->head, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(text));
        host_->reports().clear();
        return combo;
    }
    int Send(ComboBoxCore* combo, uint32_t message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendToCore(host_->host(), &combo->head, message, wParam, lParam);
    }
    std::vector<uint32_t> Reports(ComboBoxCore* combo) const { return host_->Notifications(&combo->head); }
    HWND DropWindow() const { return host_->host()->auxWindow; }
    void Key(ComboBoxCore* combo, BYTE key) { Send(combo, CTL_KEYDOWN, 0, static_cast<LPARAM>(key) << 16); }
    void PenDown(ComboBoxCore* combo, int x, int y) { Send(combo, WM_LBUTTONDOWN, 0, PenParam(x, y)); }

    HWND frame_ = nullptr;
    std::unique_ptr<TestControlHost> host_;
};

TEST_F(ComboBoxes, DropDownKindsOpenAndCloseTheirSharedList) {
    ComboBoxCore* edit = Make(0);
    ComboBoxCore* pick = Make(kComboDropList, RECT{170, 10, 320, 120}, 8);
    EXPECT_EQ(edit->head.rect.bottom - edit->head.rect.top, ComboItemHeight() + 6);  // only the face remains
    ASSERT_NE(DropWindow(), nullptr);
    EXPECT_EQ(edit->listHost->window, pick->listHost->window);
    EXPECT_FALSE(IsWindowVisible(DropWindow()));

    Send(edit, CBM_SHOWDROPDOWN, 1);
    EXPECT_TRUE(IsWindowVisible(DropWindow()));
    EXPECT_EQ(Send(edit, CBM_GETDROPPEDSTATE), 1);
    RECT drop, face;
    GetWindowRect(DropWindow(), &drop);
    GetWindowRect(host_->window(), &face);
    EXPECT_EQ(drop.top, face.top + edit->listRect.top);  // right below the face
    Send(edit, CBM_SHOWDROPDOWN, 0);
    EXPECT_FALSE(IsWindowVisible(DropWindow()));
    EXPECT_EQ(Reports(edit), (std::vector<uint32_t>{kComboDropOpening, kComboDropClosed}));

    // A press on the arrow opens, a second one closes; the drop-list kind opens from its whole face.
    PenDown(edit, 150, 15);
    EXPECT_EQ(edit->dropped, 1);
    EXPECT_TRUE(edit->comboFlags & kComboOpenedByPress);
    PenDown(edit, 150, 15);
    EXPECT_EQ(edit->dropped, 0);
    PenDown(edit, 40, 15);  // the edit part's own area
    EXPECT_EQ(edit->dropped, 0);
    PenDown(pick, 200, 15);
    EXPECT_EQ(pick->dropped, 1);
    EXPECT_EQ(static_cast<ComboBoxCore*>(reinterpret_cast<void*>(GetWindowLongW(DropWindow(), 0))), pick);
}

TEST_F(ComboBoxes, AnotherWindowTakingThePenClosesTheDropDown) {
    ComboBoxCore* combo = Make(kComboDropList);
    host_->Focus(&combo->head);
    PenDown(combo, 60, 15);
    ASSERT_TRUE(IsWindowVisible(DropWindow()));
    // A spin button elsewhere on the screen takes the pen.
    HWND parent = CreateRecordingParent(420, 20, 100, 100);
    HWND spin = CreateControlWindow("VLSPIN", "", 0, RECT{10, 10, 26, 40}, parent, 3);
    QwkTestRunUntilIdle();
    POINT p{8, 15};
    ClientToScreen(spin, &p);
    ASSERT_EQ(WindowFromPoint(p), spin);
    QwkTestPenDown(p.x, p.y);
    QwkTestPenUp(p.x, p.y);
    QwkTestRunUntilIdle();
    EXPECT_FALSE(IsWindowVisible(DropWindow()));
    EXPECT_EQ(combo->dropped, 0);
    // The combobox had the focus: it goes to the main frame.
    EXPECT_EQ(GetFocus(), frame_);
}

TEST_F(ComboBoxes, LosingTheFocusClosesAndForgets) {
    ComboBoxCore* one = Make(0);
    ComboBoxCore* two = Make(0, RECT{170, 10, 320, 120}, 8);
    host_->Focus(&one->head);
    Send(one, CBM_SHOWDROPDOWN, 1);
    host_->Focus(&two->head);
    EXPECT_EQ(one->dropped, 0);
    // The other combobox of the host lost the focus too: nothing is remembered.
    host_->Focus(nullptr);
    Send(two, CBM_SHOWDROPDOWN, 1);
    Send(two, CBM_SHOWDROPDOWN, 0);
    Send(one, CBM_SHOWDROPDOWN, 1);
    host_->reports().clear();
    Send(one, WM_DESTROY, 0);
    CloseOpenDropDown();
    EXPECT_TRUE(host_->reports().empty());
    Send(one, CBM_SHOWDROPDOWN, 0);
}

TEST_F(ComboBoxes, EscapeAndEnterOnAnOpenDropDown) {
    ComboBoxCore* combo = Make(kComboDropList);
    Send(combo, CBM_SHOWDROPDOWN, 1);
    host_->reports().clear();
    Key(combo, VK_ESCAPE);
    EXPECT_EQ(Reports(combo), (std::vector<uint32_t>{kComboEscape, kComboDropClosed}));
    Send(combo, CBM_SHOWDROPDOWN, 1);
    host_->reports().clear();
    Key(combo, VK_RETURN);
    EXPECT_EQ(Reports(combo), (std::vector<uint32_t>{kComboDropClosed, kComboEnter}));
    host_->reports().clear();
    Key(combo, VK_DOWN);  // a navigation key opens a closed drop-down
    EXPECT_EQ(combo->dropped, 1);
    Send(combo, CBM_SHOWDROPDOWN, 0);
}

TEST_F(ComboBoxes, TextsAreCopiedWithinTheCallersBuffers) {
    ComboBoxCore* pick = Make(kComboDropList);
    EXPECT_EQ(Send(pick, WM_GETTEXTLENGTH), -1);
    Send(pick, CBM_SETFACETEXT, 0, reinterpret_cast<LPARAM>("Helvetica!"));
    char small[6] = "xxxxx";
    EXPECT_EQ(Send(pick, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(small)), 10);
    EXPECT_STREQ(small, "Hel");
    EXPECT_EQ(small[4], 'x');

    char item[4];
    ListTextBuffer buffer{item, sizeof item};
    EXPECT_EQ(Send(pick, CBM_GETITEMTEXT, 2, reinterpret_cast<LPARAM>(&buffer)), 9);
    EXPECT_STREQ(item, "Hel");
    EXPECT_EQ(Send(pick, CBM_GETITEMTEXTLEN, 2), 9);
    EXPECT_EQ(Send(pick, CBM_GETCOUNT), 4);
    EXPECT_EQ(Send(pick, CBM_FINDEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Times")), 3);
    EXPECT_EQ(Send(pick, CBM_SETEDITSEL, 0, 0), -1);  // no edit part
}

TEST_F(ComboBoxes, TypingALongTextMatchesTheListSafely) {
    ComboBoxCore* combo = Make(kComboEditScrolls);
    host_->Focus(&combo->head);
    const std::string longText(150, 'H');
    Send(combo, CBM_SETFACETEXT, 0, reinterpret_cast<LPARAM>(longText.c_str()));
    EXPECT_TRUE(Reports(combo).empty() ||
                Reports(combo) == (std::vector<uint32_t>{kComboFocusGained}));  // setting the face is quiet
    host_->reports().clear();
    // Typing reads the edit text for matching: a text longer than the read
    // must still be read as a terminated text.
    Send(combo, CTL_KEYDOWN, 0, static_cast<LPARAM>(VK_END) << 16 | 0);
    Send(combo, WM_CHAR, 'x', 0);
    std::vector<uint32_t> reports = Reports(combo);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), kComboEditChanged);
    Send(combo, CBM_SHOWDROPDOWN, 0);
}

TEST_F(ComboBoxes, ADropDownNearTheScreenEdgesMovesInside) {
    host_ = std::make_unique<TestControlHost>(480, 300, 160, 180);
    ComboBoxCore* combo = Make(0, RECT{0, 150, 150, 260});
    Send(combo, CBM_SHOWDROPDOWN, 1);
    RECT drop, face;
    GetWindowRect(DropWindow(), &drop);
    GetWindowRect(host_->window(), &face);
    EXPECT_LE(drop.right, 640);
    EXPECT_TRUE(combo->comboFlags & kComboListAbove);
    EXPECT_LT(drop.bottom, face.top + 150 + 2);  // above the face
    Send(combo, CBM_SHOWDROPDOWN, 0);
    EXPECT_FALSE(combo->comboFlags & kComboListAbove);
}

TEST_F(ComboBoxes, AComboWhoseDropListCannotBeMadeGivesBackItsEditPart) {
    // With the main frame gone the shared drop list window cannot be made: the
    // combobox fails whole, and the edit part's text does not stay behind (the
    // leak checker of the sanitizer build sees it).
    DestroyWindow(frame_);
    EXPECT_EQ(host_->Add(kItemComboBox, "Arial", RECT{10, 10, 160, 120}, 7, 0), nullptr);
    EXPECT_EQ(DropWindow(), nullptr);
    // A simple combobox needs no drop list window and is still made.
    EXPECT_NE(host_->Add(kItemComboBox, "Arial", RECT{10, 10, 160, 120}, 8, kComboSimple), nullptr);
}

TEST_F(ComboBoxes, TheSimpleKindShowsItsListInItsOwnHost) {
    ComboBoxCore* combo = Make(kComboSimple);
    EXPECT_EQ(combo->listHost, host_->host());
    EXPECT_EQ(Send(combo, CBM_GETDROPPEDSTATE), 1);
    Send(combo, CBM_SHOWDROPDOWN, 0);
    EXPECT_EQ(Send(combo, CBM_GETDROPPEDSTATE), 1);
    EXPECT_EQ(DropWindow(), nullptr);
}

// A combobox window in a parent of its own, as dialogs and control strips
// hold them: there the combobox loses the focus, and so its open list, when
// another window takes the activation.
class ComboBoxWindows : public ComboBoxes {
protected:
    void SetUp() override {
        ComboBoxes::SetUp();
        parent_ = CreateRecordingParent(420, 20, 200, 300);
        combo_ = CreateControlWindow("VLCOMBOBOX", "", kComboDropList, RECT{10, 10, 160, 120}, parent_, 7);
        for (const char* text : {"Arial", "Courier", "Helvetica", "Times"})
            SendMessageW(combo_, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(text));
        QwkTestRunUntilIdle();
    }
    // A tap at a client point of a window, as the pen gives it.
    static void Tap(HWND window, int x, int y) {
        POINT p{x, y};
        ClientToScreen(window, &p);
        QwkTestPenDown(p.x, p.y);
        QwkTestPenUp(p.x, p.y);
        QwkTestRunUntilIdle();
    }
    void TapArrow() {
        RECT face;
        GetClientRect(combo_, &face);
        Tap(combo_, face.right - 5, face.bottom / 2);
        ASSERT_EQ(SendMessageW(combo_, CBM_GETDROPPEDSTATE, 0, 0), 1);
        ParentMessages().clear();
    }
    LRESULT Selection() const { return SendMessageW(combo_, CBM_GETSELECTION, 0, 0); }
    // The combobox's notification codes that reached the parent.
    static std::vector<uint32_t> ParentCodes() {
        std::vector<uint32_t> codes;
        for (const ParentMessage& m : ParentMessages())
            if (m.message == WM_COMMAND && LOWORD(m.wParam) == 7) codes.push_back(HIWORD(m.wParam));
        return codes;
    }

    HWND parent_ = nullptr;
    HWND combo_ = nullptr;
};

TEST_F(ComboBoxWindows, ATapOnAnEntryOfTheOpenListChoosesIt) {
    // A tap on the arrow opens the list and leaves it open.
    TapArrow();
    ASSERT_EQ(GetFocus(), combo_);
    HWND drop = ControlWindowRecordOf(combo_)->host.auxWindow;
    const int row = static_cast<int>(SendMessageW(combo_, CBM_GETITEMHEIGHT, 0, 0));
    Tap(drop, 20, 2 * row + row / 2);  // the third entry
    EXPECT_EQ(SendMessageW(combo_, CBM_GETDROPPEDSTATE, 0, 0), 0);
    EXPECT_EQ(Selection(), 2);
    char face[16] = {};
    SendMessageW(combo_, WM_GETTEXT, sizeof face, reinterpret_cast<LPARAM>(face));
    EXPECT_STREQ(face, "Helvetica");
    EXPECT_EQ(ParentCodes(), (std::vector<uint32_t>{kComboSelectionChanged, kComboDropClosed,
                                                    kComboClosedWithOtherSelection, kComboChosenWithPen}));
    // The list took neither the activation nor the focus.
    EXPECT_EQ(GetActiveWindow(), parent_);
    EXPECT_EQ(GetFocus(), combo_);
}

TEST_F(ComboBoxWindows, ATapElsewhereClosesTheListWithoutChoosing) {
    HWND field = CreateControlWindow("VLEDIT", "", WS_BORDER, RECT{10, 200, 160, 224}, parent_, 8);
    QwkTestRunUntilIdle();
    TapArrow();
    Tap(field, 20, 10);
    EXPECT_EQ(SendMessageW(combo_, CBM_GETDROPPEDSTATE, 0, 0), 0);
    EXPECT_EQ(Selection(), -1);
    EXPECT_EQ(ParentCodes(), (std::vector<uint32_t>{kComboFocusLost, kComboDropClosed}));
    EXPECT_EQ(GetFocus(), field);
}

// In the raised and classic looks the edit part fills the face up to the drop
// button, when made and when moved, so no strip beside it goes unpainted.
TEST_F(ComboBoxes, TheEditPartRunsUpToTheDropButton) {
    for (uint32_t look : {1u, 2u}) {
        PrepareControlTests(look);
        ComboBoxCore* combo = Make(0, RECT{10, 10, 160, 120}, 20 + look);
        const auto editRight = [&] { return combo->editPart->rect.right; };
        EXPECT_GE(editRight(), 160 - ComboButtonWidth()) << look;
        const RECT moved = {30, 40, 230, 150};
        Send(combo, CTL_MOVE, 0, reinterpret_cast<LPARAM>(&moved));
        EXPECT_GE(editRight(), 230 - ComboButtonWidth()) << look;
    }
}

TEST_F(ComboBoxes, Screenshot) {
    ComboBoxCore* edit = Make(0, RECT{10, 10, 160, 120});
    Send(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Courier"));
    ComboBoxCore* pick = Make(kComboDropList, RECT{170, 10, 320, 120}, 8);
    Send(pick, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Helvetica"));
    ComboBoxCore* simple = Make(kComboSimple, RECT{10, 60, 160, 160}, 9);
    Send(simple, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Times"));
    Send(pick, CBM_SHOWDROPDOWN, 1);
    host_->Repaint();
    QwkTestRunUntilIdle();
    std::string path = SaveTestScreen("combo_boxes");
    EXPECT_EQ(CompareWithReference(path, "combo_boxes", ImageTolerance{40, 0.02}), "");
    Send(pick, CBM_SHOWDROPDOWN, 0);
}

}  // namespace
