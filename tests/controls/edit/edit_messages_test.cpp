/*
 * Checks how edit fields answer messages, focus changes, pen input and typing, by reading the
 * caret, the selection extent and the reports that reach the host. Fields added to the fixture's
 * host are read directly through their EditCore; the last test goes through a real window, its
 * parent's recorded messages and its pixels. Reports pile up in the host, so a test clears them
 * before the step it wants to judge alone.
 */
#include "controls/core/control_window.h"
#include "edit_fixture.h"

namespace {

TEST_F(EditTest, SelectionAndLineMessages) {
    EditCore* e = Focused(0, "0123456789");
    // The extent is signed and counts from the caret: 5 with -3 selects 2 to 5, and EDM_GETSEL
    // packs the start low and the end high.
    e->caret = 5;
    e->selExtent = -3;
    EXPECT_EQ(Send(e, EDM_GETSEL), 2 | (5 << 16));
    for (uint32_t message : {EDM_GETLINE, EDM_GETLINECOUNT, EDM_LINEFROMCHAR, EDM_LINEINDEX})
        EXPECT_EQ(Send(e, message, 0, 0), 0) << message;
    char buffer[4];
    // All four bytes go to text and none to a terminator, so the comparison below has to pass the
    // length.
    EXPECT_EQ(Send(e, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");

    host_->reports().clear();
    Send(e, EDM_SETSEL, 0, PenParam(0, -1));
    EXPECT_EQ(SelectionEnd(e), 10);
    // A start of -1 drops the selection and leaves the caret at its end, 10.
    Send(e, EDM_SETSEL, 0, PenParam(-1, 0));
    EXPECT_EQ(e->caret, 10);
    EXPECT_EQ(e->selExtent, 0);
    EXPECT_FALSE(Noted(e, kEditSelectionMoved));
}

TEST_F(EditTest, FocusByKeyboardSelectsAllAndByPenPlacesTheCaret) {
    EditCore* a = Add(0, RECT{10, 10, 210, 30}, "first");
    EditCore* b = Add(0, RECT{10, 40, 210, 60}, "second");
    EXPECT_TRUE(host_->reports().empty()) << "a field's first text is no change";
    host_->Focus(&a->head);
    EXPECT_EQ(SelectionEnd(a) - SelectionStart(a), 5);
    EXPECT_EQ(host_->Notifications(&a->head).front(), kNotifyFocusGained);
    // The point lies in the second field's rectangle, close to its left edge, hence caret 0.
    Pen(QwkTestPenDown, 13, 50);
    Pen(QwkTestPenUp, 13, 50);
    EXPECT_EQ(host_->focused(), &b->head);
    EXPECT_EQ(b->selExtent, 0);
    EXPECT_EQ(b->caret, 0);
    EXPECT_EQ(a->hasFocus, 0);
}

// A nonzero result takes the character away from the field.
int32_t swallowDigits(HWND, uint32_t, uint32_t message, WPARAM wParam, LPARAM) {
    return message == WM_CHAR && wParam >= '0' && wParam <= '9';
}

TEST_F(EditTest, AKeyFilterThatTakesACharacterLeavesTheFieldAlone) {
    EditCore* e = Focused(0);
    Send(e, EDM_SETKEYFILTER, 0, reinterpret_cast<LPARAM>(swallowDigits));
    Type(u"a1b2");
    EXPECT_EQ(Text(e), "ab");
    host_->reports().clear();
    Type(u"3");
    EXPECT_TRUE(host_->reports().empty());
}

TEST_F(EditTest, UpAndDownInASpinPartnerFieldGoToTheSpin) {
    EditCore* e = Focused(kEditSpinPartner, "12");
    Key(VK_UP);
    Key(VK_DOWN);
    std::vector<WPARAM> spin;
    for (const CoreReport& r : host_->reports())
        if (r.core == nullptr && r.code == WM_COMMAND && (r.wParam & 0xFFFF) == 41) spin.push_back(r.wParam >> 16);
    EXPECT_EQ(spin, (std::vector<WPARAM>{1, 2}));
    EXPECT_EQ(host_->Notifications(&e->head, CTL_UNHANDLEDKEY).size(), 2u);
}

TEST_F(EditTest, AnEditWindowTakesTypingAndGreysItsTextWhenDisabled) {
    HWND parent = CreateRecordingParent(0, 0, 240, 100);
    HWND field = CreateControlWindow("VLEDIT", "", WS_BORDER, RECT{10, 10, 200, 34}, parent, 60);
    ControlWindowRecord* record = ControlWindowRecordOf(field);
    ASSERT_NE(record, nullptr);
    QwkTestRunUntilIdle();
    QwkTestTap(20, 20);
    QwkTestRunUntilIdle();
    ASSERT_EQ(GetFocus(), field);
    QwkTestText(u"typed");
    QwkTestRunUntilIdle();
    char text[16] = {};
    SendMessageW(field, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "typed");
    bool changed = false;
    // The low word is the control id 60 given at creation, the high word the notify code 3.
    for (const ParentMessage& m : ParentMessages()) changed |= m.message == WM_COMMAND && m.wParam == (60 | (3 << 16));
    EXPECT_TRUE(changed);

    auto inkColours = [&] {
        std::vector<uint32_t> colours;
        for (int x = 3; x < 60; x++)
            for (int y = 3; y < 20; y++) {
                uint32_t c = WindowPixel(field, x, y);
                if (c != GetSysColor(COLOR_WINDOW)) colours.push_back(c);
            }
        return colours;
    };
    // Focus leaves before the first sample, so the two samples differ by the enabled state and not
    // by focus.
    SetFocus(parent);
    QwkTestRunUntilIdle();
    std::vector<uint32_t> enabled = inkColours();
    EnableWindow(field, FALSE);
    QwkTestRunUntilIdle();
    std::vector<uint32_t> disabled = inkColours();
    ASSERT_FALSE(disabled.empty());
    EXPECT_NE(enabled, disabled);
    bool grey = false;
    for (uint32_t c : disabled) grey |= c == GetSysColor(COLOR_GRAYTEXT);
    EXPECT_TRUE(grey);
    DestroyWindow(parent);
}

}  // namespace
