#include <gtest/gtest.h>

#include <string>

#include "base/resources/resource_file.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_running.h"
#include "dialogs/message_box_facts.h"
#include "dialogs/message_boxes.h"
#include "resources/resource_ids.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/program_resources.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareDialogTests();
        ASSERT_EQ(OpenProgramResources(), 1);
    }
};

TEST_F(MessageBoxTest, ErrorBoxShowsTheResourceTextUnderTheErrorCaption) {
    const int before = LastMessageBox()->count;
    EXPECT_EQ(ShowErrorBox(nullptr, kTextNotEnoughMemory), 1);  // nobody there: OK
    EXPECT_EQ(LastMessageBox()->count, before + 1);
    EXPECT_STREQ(LastMessageBox()->text, "There is not enough memory to complete this operation.");
    EXPECT_STREQ(LastMessageBox()->caption, "Error");
    EXPECT_EQ(LastMessageBox()->type, 16u);
}

TEST_F(MessageBoxTest, ButtonsAndEscapeAnswerByTheType) {
    struct Case {
        uint32_t type;
        BYTE key;
        UINT modifiers;
        int result;
    } cases[] = {
        {0x24, VK_ESCAPE, 0, 7},  // Yes/No: Esc is No
        {0x24, VK_RETURN, 0, 6},  // Enter: the first button, Yes
        {0x24, 'N', 0, 7},        // the mnemonic of No
        {0x23, VK_ESCAPE, 0, 2},  // Yes/No/Cancel: Esc is Cancel
        {0x01, VK_TAB, 0, 2},     // OK/Cancel: Tab then Enter picks Cancel
        {0x32, VK_ESCAPE, 0, 3},  // Abort/Retry/Ignore: Esc is ignored; nobody answers with Abort
        {0x06, VK_ESCAPE, 0, 1},  // an unknown set shows OK only; Esc is ignored
        {0x00, VK_ESCAPE, 0, 1},  // OK: Esc is OK
    };
    for (const Case& c : cases) {
        QwkTestKey(c.key, c.modifiers);
        if (c.key == VK_TAB) QwkTestKey(VK_RETURN, 0);
        EXPECT_EQ(ShowMessageBox(nullptr, kTextNotEnoughMemory, kTextErrorCaption, c.type), c.result) << c.type;
    }
}

TEST_F(MessageBoxTest, MissingTextsShowNothing) {
    const int before = LastMessageBox()->count;
    EXPECT_EQ(ShowMessageBox(nullptr, 65003, kTextErrorCaption, 0), 0);
    EXPECT_EQ(ShowFormattedMessageBox(nullptr, 65003, kTextErrorCaption, 0, 1), 2);
    EXPECT_EQ(LastMessageBox()->count, before);
}

TEST_F(MessageBoxTest, FormattedTextIsNotCutAtFiveHundredBytes) {
    std::string name(900, 'x');
    ShowFormattedMessageBox(nullptr, kTextCannotStartProgram, kTextProgramName, 0x30, name.c_str());
    EXPECT_NE(std::string(LastMessageBox()->text).find(name), std::string::npos);
    EXPECT_STREQ(LastMessageBox()->caption, "Quillwerk");
}

TEST_F(MessageBoxTest, AmpersandsAreShownAndNoMnemonics) {
    char doubled[8];
    DoubleAmpersands(doubled, "a&b", sizeof doubled);
    EXPECT_STREQ(doubled, "a&&b");
    DoubleAmpersands(doubled, "abcde&", 7);  // one place left for the ampersand: written once
    EXPECT_STREQ(doubled, "abcde&");
    QwkTestKey('B', QWK_MOD_ALT);  // no button is called B: the box stays, then nobody answers
    EXPECT_EQ(
        ShowMessageBox(nullptr, reinterpret_cast<uintptr_t>("Fish & Chips"), reinterpret_cast<uintptr_t>("Menu"), 0x24),
        6);
}

// A box opened while another runs keeps its own type: the outer box still
// maps its buttons and Esc by its own set afterwards.
TEST_F(MessageBoxTest, NestedBoxLeavesTheOuterBoxItsType) {
    static int inner;
    // The inner box is shown from a timer that fires in the outer box's loop.
    inner = 0;
    SetTimer(nullptr, 77, 1, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        QwkTestKey(VK_ESCAPE, 0);
        inner = ShowMessageBox(nullptr, kTextNotEnoughMemory, kTextErrorCaption, 0x01);
        QwkTestKey(VK_ESCAPE, 0);
    });
    QwkTestAdvanceTime(5);
    EXPECT_EQ(ShowMessageBox(nullptr, kTextNotEnoughMemory, kTextErrorCaption, 0x24), 7);
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(TheMessageBoxFacts()->messageBoxDepth, 0);
}

TEST_F(MessageBoxTest, LongTextWidensTheBoxButStaysOnTheScreen) {
    static RECT shown;
    SetTimer(nullptr, 78, 1, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        GetWindowRect(GetFocus(), &shown);
    });
    QwkTestAdvanceTime(5);
    std::string text;
    for (int i = 0; i < 60; i++) text += "word ";
    ShowMessageBox(nullptr, reinterpret_cast<uintptr_t>(text.c_str()), reinterpret_cast<uintptr_t>("Long"), 0x40);
    EXPECT_LE(shown.right - shown.left, GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(MessageBoxTest, ANoticeShowsItsPromptAndReportsItsBox) {
    // The box's mnemonic ticks it; Enter ends the notice with OK.
    int32_t value = -1;
    QwkTestKey('D', QWK_MOD_ALT);
    QwkTestKey(VK_RETURN, 0);
    EXPECT_EQ(RunTextInputDialog(nullptr, 0, kDialogNotice, kTextEmbeddedObjectsKept, &value), 1);
    EXPECT_EQ(value, 1);
    QwkTestKey(VK_RETURN, 0);
    EXPECT_EQ(RunTextInputDialog(nullptr, 0, kDialogNotice, kTextEmbeddedObjectsKept, &value), 1);
    EXPECT_EQ(value, 0);
    // The prompt is the notice's text; Esc cancels.
    char text[300] = "";
    WhileDialogRuns(
        [&](HWND dialog) {
            SendItemMessage(dialog, 10, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
            SaveScreenShot("notice_dialog");
            QwkTestKey(VK_ESCAPE, 0);
        },
        [&] { EXPECT_EQ(RunTextInputDialog(nullptr, 0, kDialogNotice, kTextEmbeddedObjectsLeftOut, nullptr), 0); });
    EXPECT_NE(std::string(text).find("not kept"), std::string::npos) << text;
    // Without its table nothing shows.
    EXPECT_EQ(RunTextInputDialog(nullptr, 0, 65003, kTextEmbeddedObjectsKept, &value), 0);
}

}  // namespace
