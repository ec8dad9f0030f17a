/*
 * Tests how shortcut keys are written as text, which keys count as shortcuts, and the edit field
 * that records them. A key word holds the virtual key in its low byte and the modifiers above it:
 * 0x100 for Shift, 0x200 for Ctrl, 0x400 for Alt. The field's filter keeps its result in the
 * globals behind ShortcutFirstKey and ShortcutSecondKey, which the tests set and read.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/memory/allocator.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/shortcut_field.h"
#include "platform/windows/message_loop_flags.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_template_builder.h"
#include "tests/support/program_resources.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

std::string Describe(uint16_t key, uint16_t second = 0) {
    char text[64];
    // The text is copied into the returned string before the local buffer goes out of scope.
    return FormatShortcutText(key, second, text);
}

TEST(ShortcutText, DescribesModifiersKeysAndSecondLetters) {
    ASSERT_EQ(OpenProgramResources(), 1);
    EXPECT_EQ(Describe(0x200 | 'S'), "Ctrl+S");
    // 0x600 is 0x400 and 0x200 together, so both modifiers are written, and the second key follows
    // after a comma.
    EXPECT_EQ(Describe(0x600 | 'K', 'B'), "Alt+Ctrl+K,B");
    EXPECT_EQ(Describe(0x74), "F5");
    EXPECT_EQ(Describe(0x100 | 0x2E), "Shift+Delete");
    EXPECT_EQ(Describe(0x412), "Alt+");  // Alt by itself: no key name
    EXPECT_EQ(Describe(0x200 | 0xBA), "Ctrl+\xDC");
    EXPECT_EQ(Describe(0x200 | 'S', kNoSecondKey), "Ctrl+S");
}

TEST(ShortcutText, OnlyModifiedAndFunctionKeysAreShortcuts) {
    // Shift is enough for Delete (0x2E) but not for a letter, and F5 (0x74) needs no modifier.
    // Ctrl+Tab (0x209) and Alt by itself (0x412) are refused.
    const struct {
        uint16_t key;
        int shortcut;
    } cases[] = {{0x200 | 'S', 1}, {0x100 | 'S', 0}, {'S', 0},   {0x74, 1},       {0x100 | 0x2E, 1},
                 {0x2E, 0},        {0x412, 0},       {0x209, 0}, {0x400 | '1', 1}};
    for (const auto& c : cases) EXPECT_EQ(IsShortcutKey(c.key), c.shortcut) << std::hex << c.key;
}

class ShortcutFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareDialogTests();
        ASSERT_EQ(OpenProgramResources(), 1);
        uint8_t* block = BuildDialogTemplate(
            0x00C00000, 0, 0, 120, 40, "Keys",
            {{"VLEDIT", 14, 4, 4, 100, 12, 0x10010000, ""}, {"VLBUTTON", 1, 4, 20, 40, 14, 0x10010001, "OK"}});
        dialog_ = CreateDialogFromTemplate(nullptr, block, nullptr, RecordingDialogProc);
        // The template is only needed to create the dialog, so it is freed at once.
        MemFree(block);
        SendItemMessage(dialog_, 14, EDM_SETKEYFILTER, 0, reinterpret_cast<LPARAM>(ShortcutFieldFilter));
        // These globals outlive the dialog, so they are reset or a test would start with the keys
        // of the one before.
        ShortcutFirstKey() = 0;
        ShortcutSecondKey() = 0;
        TheMessageLoopFlags()->keyCapture = 1;  // as the owning dialog sets it: function keys reach the field
        PumpProgramLoop();
    }
    void TearDown() override {
        // The flag is shared by the whole program; left set, it would carry over into later tests.
        TheMessageLoopFlags()->keyCapture = 0;
        DestroyWindow(dialog_);
        PumpProgramLoop();
    }
    std::string FieldText() {
        char text[64] = {};
        SendItemMessage(dialog_, 14, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
    void Key(BYTE key, UINT modifiers = 0) {
        QwkTestKey(key, modifiers);
        PumpProgramLoop();
    }
    HWND dialog_ = nullptr;
};

TEST_F(ShortcutFieldTest, TwoKeyShortcutIsEnteredAndTakenBackWithBackspace) {
    Key('K', QWK_MOD_CTRL);
    // A plain letter is no shortcut alone, but after Ctrl+K it is taken as the second key.
    Key('B');
    EXPECT_EQ(FieldText(), "Ctrl+K,B");
    Key('C');  // a third letter changes nothing
    EXPECT_EQ(FieldText(), "Ctrl+K,B");
    Key(VK_BACK);
    EXPECT_EQ(FieldText(), "Ctrl+K");
    Key(VK_BACK);
    EXPECT_EQ(FieldText(), "");
    EXPECT_EQ(ShortcutFirstKey(), 0);
}

TEST_F(ShortcutFieldTest, RefusedKeysReachTheFieldAndEnterStillConfirms) {
    // Set before the first key arrives, this value keeps the field from waiting for a second one.
    ShortcutSecondKey() = kNoSecondKey;
    Key('S', QWK_MOD_CTRL);
    Key(VK_F5);  // single keys only: a new key replaces the first
    EXPECT_EQ(FieldText(), "F5");
    EXPECT_EQ(ShortcutFirstKey(), 0x74);
    // Emptied so that only the command sent by Enter is counted; its id 1 is the OK button of the
    // template.
    ReceivedCommands().clear();
    Key(VK_RETURN);
    ASSERT_EQ(ReceivedCommands().size(), 1u);
    EXPECT_EQ(ReceivedCommands()[0].id, 1);
}

}  // namespace
