/*
 * Tests the dialog manager, which turns a binary template into a dialog window with items and
 * handles its focus, keys, taps and modal loop. The tests build a template from a list of items,
 * create or run the dialog with RecordingDialogProc, feed it simulated input and then compare the
 * focused item, the recorded commands or the end code. Tests on DialogManagerTest keep a modeless
 * dialog open and pump the messages themselves. Those on ModalDialogTest queue input first,
 * because running a modal dialog does not return until it has ended.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/memory/allocator.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_focus.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_running.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/dialog_units.h"
#include "dialogs/dialog_window.h"
#include "platform/windows/window_utils.h"
#include "tests/support/control_host.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_template_builder.h"
#include "tests/support/program_resources.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// These have the values of the Win32 window styles for caption, visible, tab stop, group and
// disabled.
constexpr uint32_t kCaption = 0x00C00000;
constexpr uint32_t kVisible = 0x10000000;
constexpr uint32_t kTab = 0x00010000;
constexpr uint32_t kGroup = 0x00020000;
constexpr uint32_t kDisabled = 0x08000000;

// A small form: a label with a mnemonic before an edit field, a check box, a
// group of three radio buttons, a group box, OK (default) and Cancel.
std::vector<TestDialogItem> FormItems() {
    // The order of the items matters: Tab visits the tab stops in this order, and a group runs
    // from an item with kGroup to the next one that has it. So 13 to 15 form the radio group,
    // ended by 16. The low bits of a button's style choose its kind: 0 push button, 1 default
    // button, 2 check box, 3 group box, 4 radio button.
    return {
        {"VLSTATIC", 10, 6, 6, 40, 10, kVisible, "&Name:"},
        {"VLEDIT", 11, 50, 4, 90, 12, kVisible | kTab | kGroup, ""},
        {"VLBUTTON", 12, 6, 22, 80, 12, kVisible | kTab | kGroup | 2, "&Bold"},
        {"VLBUTTON", 13, 6, 38, 60, 12, kVisible | kTab | kGroup | 4, "&Left"},
        {"VLBUTTON", 14, 6, 50, 60, 12, kVisible | 4, "&Centre"},
        {"VLBUTTON", 15, 6, 62, 60, 12, kVisible | 4, "&Right"},
        {"VLBUTTON", 16, 80, 36, 60, 40, kVisible | kGroup | 3, "Align"},
        {"VLBUTTON", 1, 40, 84, 50, 14, kVisible | kTab | kGroup | 1, "OK"},
        {"VLBUTTON", 2, 94, 84, 50, 14, kVisible | kTab | 0, "Cancel"},
    };
}

class DialogManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareDialogTests();
        ASSERT_EQ(OpenProgramResources(), 1);
    }
    void TearDown() override {
        // A test may have destroyed the dialog already, so the handle is checked before it is
        // used.
        if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
        PumpProgramLoop();
    }

    HWND OpenForm(std::vector<TestDialogItem> items = FormItems(), uint32_t style = kCaption) {
        uint8_t* block = BuildDialogTemplate(style, 10, 10, 150, 104, "Form", items);
        dialog_ = CreateDialogFromTemplate(nullptr, block, nullptr, RecordingDialogProc);
        // The dialog does not need the template once it has been created, so the block is freed at
        // once.
        MemFree(block);
        PumpProgramLoop();
        return dialog_;
    }

    // Queues one key and pumps until it is handled, so the caller can check focus and commands
    // right afterwards.
    void Key(BYTE key, UINT modifiers = 0) {
        QwkTestKey(key, modifiers);
        PumpProgramLoop();
    }

    // The window keeps the pointer to its record in a window long. Fetch it while the window
    // exists; to use the record longer it has to be locked.
    DialogRecord* Record() { return reinterpret_cast<DialogRecord*>(GetWindowLongW(dialog_, kDialogRecordLong)); }

    HWND dialog_ = nullptr;
};

TEST_F(DialogManagerTest, TemplateBecomesItemsInDialogUnits) {
    ASSERT_NE(OpenForm(), nullptr);
    DialogRecord* record = Record();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->itemCount, 9);
    EXPECT_EQ(GetItemType(dialog_, 11), static_cast<int32_t>(kItemEdit));
    EXPECT_EQ(GetItemType(dialog_, 16), static_cast<int32_t>(kItemGroupBox));  // button style 3
    EXPECT_EQ(GetItemType(dialog_, 99), kItemChildWindow);                     // no such item
    RECT r;
    ASSERT_TRUE(GetItemRect(dialog_, 11, &r));
    EXPECT_EQ(r.left, DialogUnitsToPixelsX(50));
    EXPECT_EQ(r.top, DialogUnitsToPixelsY(4));
    EXPECT_EQ(r.right - r.left, DialogUnitsToPixelsX(90));
    // defaultButton is an index into the items, not a control id, so the id is translated before
    // comparing.
    EXPECT_EQ(record->defaultButton, FindItemIndex(record, 1));
    EXPECT_EQ(GetFocusItemId(dialog_), 11);  // WM_INITDIALOG asked for the first tab stop
    char name[20];
    GetClassNameNarrow(dialog_, name, sizeof name);
    EXPECT_STREQ(name, "VLDIALOG");
    RECT client;
    GetClientRect(dialog_, &client);
    // The size in the template is that of the client area; frame and caption come on top of it.
    EXPECT_EQ(client.right, DialogUnitsToPixelsX(150));
}

TEST_F(DialogManagerTest, DialogUnitConversionsAndLengths) {
    // The base packs the width unit into the low word and the height unit into the high word.
    EXPECT_EQ(GetDialogUnitBase() & 0xFFFF, static_cast<uint32_t>(DialogBaseUnitX()));
    EXPECT_EQ(GetDialogUnitBase() >> 16, static_cast<uint32_t>(DialogBaseUnitY()));
    // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
    // base height, so 4 and 8 units give exactly one base unit.
    EXPECT_EQ(DialogUnitsToPixelsX(4), DialogBaseUnitX());
    EXPECT_EQ(DialogUnitsToPixelsY(8), DialogBaseUnitY());
    EXPECT_EQ(ScaleLengthForDisplay(1200), 1017);
    // Even a length of 0 gives 1.
    EXPECT_EQ(ScaleLengthForDisplay(0), 1);
}

TEST_F(DialogManagerTest, SecondDefaultButtonAndCaptionlessHeight) {
    std::vector<TestDialogItem> items = {{"VLBUTTON", 1, 4, 4, 40, 14, kVisible | kTab | 1, "A"},
                                         {"VLBUTTON", 2, 50, 4, 40, 14, kVisible | kTab | 1, "B"}};
    ASSERT_NE(OpenForm(items, 0), nullptr);
    // Both buttons ask to be the default; the first one, at index 0, gets it.
    EXPECT_EQ(Record()->defaultButton, 0);
    RECT w;
    GetWindowRect(dialog_, &w);
    // Without a caption the window is higher than its client area by four dialog frame heights and
    // nothing else.
    EXPECT_EQ(w.bottom - w.top, DialogUnitsToPixelsY(104) + 4 * GetSystemMetrics(SM_CYDLGFRAME));
}

TEST_F(DialogManagerTest, DamagedTemplateMakesNoDialog) {
    uint8_t* block = BuildDialogTemplate(kCaption, 0, 0, 100, 50, "Form", FormItems());
    // Cut the block inside the last item: the parse must stop at the end of the block.
    uint8_t* cut = static_cast<uint8_t*>(MemAlloc(60));
    // No length is passed along with the template, so the parser has to find the end of the 60
    // bytes from the block itself.
    memcpy(cut, block, 60);
    EXPECT_EQ(CreateDialogFromTemplate(nullptr, cut, nullptr, RecordingDialogProc), nullptr);
    MemFree(cut);
    MemFree(block);
    EXPECT_EQ(RunDialog(nullptr, 65000, nullptr, RecordingDialogProc), -1);  // no such template
}

TEST_F(DialogManagerTest, TabAndShiftTabWalkTheTabStopsAndWrap) {
    ASSERT_NE(OpenForm(), nullptr);
    // The walk starts at the edit field 11. The radio buttons 14 and 15 and the group box 16 are
    // no tab stops and are passed over, and after Cancel it wraps to 11.
    const int forward[] = {12, 13, 1, 2, 11};
    for (int id : forward) {
        Key(VK_TAB);
        EXPECT_EQ(GetFocusItemId(dialog_), id);
    }
    Key(VK_TAB, QWK_MOD_SHIFT);
    EXPECT_EQ(GetFocusItemId(dialog_), 2);
}

TEST_F(DialogManagerTest, ShiftTabFromARadioButtonLeavesTheGroup) {
    ASSERT_NE(OpenForm(), nullptr);
    Key(VK_TAB);
    Key(VK_TAB);  // the first radio button
    Key(VK_DOWN);
    Key(VK_DOWN);  // the third radio button, clicked by the arrow
    EXPECT_EQ(GetFocusItemId(dialog_), 15);
    Key(VK_TAB, QWK_MOD_SHIFT);
    // The radio group counts as one stop: going back from its third button leads to the check box
    // before the group, not to the first radio button 13.
    EXPECT_EQ(GetFocusItemId(dialog_), 12);
}

TEST_F(DialogManagerTest, ArrowsInARadioGroupSkipDisabledButtonsWrapAndClick) {
    std::vector<TestDialogItem> items = FormItems();
    // Index 4 in the list is the item with id 14.
    items[4].style |= kDisabled;  // Centre
    ASSERT_NE(OpenForm(items), nullptr);
    Key(VK_TAB);
    Key(VK_TAB);
    // Commands caused by the two Tab keys are dropped, so the first one recorded below belongs to
    // the arrow.
    ReceivedCommands().clear();
    // Down from 13 passes the disabled 14 and lands on 15; the next Down wraps to 13. Each move
    // also clicks the button it reaches.
    Key(VK_DOWN);
    EXPECT_EQ(GetFocusItemId(dialog_), 15);
    Key(VK_DOWN);
    EXPECT_EQ(GetFocusItemId(dialog_), 13);
    ASSERT_GE(ReceivedCommands().size(), 2u);
    EXPECT_EQ(ReceivedCommands()[0].id, 15);
    // Code 2 in a button's command stands for a click.
    EXPECT_EQ(ReceivedCommands()[0].code, 2);
    EXPECT_EQ(ReceivedCommands().back().id, 13);
}

TEST_F(DialogManagerTest, EnterClicksTheDefaultButtonAndEscCancels) {
    ASSERT_NE(OpenForm(), nullptr);
    ReceivedCommands().clear();
    Key(VK_RETURN);  // the edit field is active: the default button
    Key(VK_ESCAPE);
    ASSERT_EQ(ReceivedCommands().size(), 2u);
    EXPECT_EQ(ReceivedCommands()[0].id, 1);
    EXPECT_EQ(ReceivedCommands()[0].code, 2);
    // Esc arrives as a command of item 2, the Cancel button, although that button never had the
    // focus.
    EXPECT_EQ(ReceivedCommands()[1].id, 2);
}

TEST_F(DialogManagerTest, EnterOnAPushButtonClicksThatButton) {
    ASSERT_NE(OpenForm(), nullptr);
    for (int i = 0; i < 4; i++) Key(VK_TAB);  // Cancel
    ASSERT_EQ(GetFocusItemId(dialog_), 2);
    ReceivedCommands().clear();
    Key(VK_RETURN);
    ASSERT_EQ(ReceivedCommands().size(), 1u);
    // A push button with the focus takes Enter for itself; the default button 1 gets no command.
    EXPECT_EQ(ReceivedCommands()[0].id, 2);
}

TEST_F(DialogManagerTest, DisabledDefaultButtonIsNotClicked) {
    ASSERT_NE(OpenForm(), nullptr);
    EnableItem(dialog_, 1, 0);
    ReceivedCommands().clear();
    Key(VK_RETURN);
    // Enter is swallowed when the default button is disabled; no other button is clicked in its
    // place.
    EXPECT_TRUE(ReceivedCommands().empty());
}

TEST_F(DialogManagerTest, MnemonicsJumpToTheFieldOrClickTheButton) {
    ASSERT_NE(OpenForm(), nullptr);
    Key(VK_TAB);  // the check box has the focus
    ReceivedCommands().clear();
    // The label cannot take the focus, so its mnemonic passes on to the item after it, the edit
    // field, and sends no command.
    Key('N', QWK_MOD_ALT);  // label before the edit field
    EXPECT_EQ(GetFocusItemId(dialog_), 11);
    EXPECT_TRUE(ReceivedCommands().empty());
    Key('B', QWK_MOD_ALT);  // check box: clicked and focused
    EXPECT_EQ(GetFocusItemId(dialog_), 12);
    ASSERT_EQ(ReceivedCommands().size(), 1u);
    EXPECT_EQ(ReceivedCommands()[0].id, 12);
    Key('R');  // a plain letter where no edit field takes it
    EXPECT_EQ(GetFocusItemId(dialog_), 15);
    Key('B', QWK_MOD_CTRL);  // Ctrl is no mnemonic
    EXPECT_EQ(GetFocusItemId(dialog_), 15);
}

TEST_F(DialogManagerTest, PenTapsReachEnabledItemsOnly) {
    ASSERT_NE(OpenForm(), nullptr);
    RECT r;
    GetItemRect(dialog_, 12, &r);
    POINT p = {r.left + 4, r.top + 4};
    // Item rectangles are relative to the dialog, while taps are given in screen coordinates.
    ClientToScreen(dialog_, &p);
    ReceivedCommands().clear();
    QwkTestTap(p.x, p.y);
    PumpProgramLoop();
    ASSERT_FALSE(ReceivedCommands().empty());
    EXPECT_EQ(ReceivedCommands().back().id, 12);
    EnableItem(dialog_, 12, 0);
    ReceivedCommands().clear();
    QwkTestTap(p.x, p.y);
    PumpProgramLoop();
    // Other items may still report something, so only commands of the disabled item are ruled out.
    for (const ReceivedCommand& c : ReceivedCommands()) EXPECT_NE(c.id, 12);
}

TEST_F(DialogManagerTest, ItemInterfaceByWindowAndId) {
    ASSERT_NE(OpenForm(), nullptr);
    // The desktop is no dialog, so the call finds no item and answers 0 instead of failing.
    EXPECT_EQ(SendItemMessage(GetDesktopWindow(), 11, WM_GETTEXTLENGTH, 0, 0), 0);
    SendItemMessage(dialog_, 11, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
    EXPECT_EQ(SendItemMessage(dialog_, 11, WM_GETTEXTLENGTH, 0, 0), 3);
    // The last argument is the button to check; the others from 13 to 15 are cleared.
    CheckRadioInRange(dialog_, 13, 15, 14);
    EXPECT_EQ(SendItemMessage(dialog_, 14, BTM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendItemMessage(dialog_, 13, BTM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SetItemResString(dialog_, 12, 65001), 0);  // missing text: nothing changes
    char text[20];
    SendItemMessage(dialog_, 12, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "&Bold");
    // Disabling the focused item moves the focus on; hiding it does not.
    ASSERT_EQ(GetFocusItemId(dialog_), 11);
    EnableItem(dialog_, 11, 0);
    EXPECT_FALSE(IsItemEnabled(dialog_, 11));
    EXPECT_EQ(GetFocusItemId(dialog_), 12);
    ShowItem(dialog_, 12, 0);
    EXPECT_EQ(GetFocusItemId(dialog_), 12);
    EXPECT_EQ(GetItemStyle(dialog_, 12) & kVisible, 0u);
    // The rectangle holds edges, not sizes, so the item ends at x 40 and y 20.
    RECT moved = {2, 2, 40, 20};
    SetItemRect(dialog_, 2, &moved);
    RECT got;
    GetItemRect(dialog_, 2, &got);
    EXPECT_EQ(got.left, 2);
    EXPECT_EQ(got.bottom, 20);
}

TEST_F(DialogManagerTest, RecordOutlivesItsWindowWhileLocked) {
    ASSERT_NE(OpenForm(), nullptr);
    DialogRecord* record = LockDialogRecord(dialog_);
    ASSERT_NE(record, nullptr);
    DestroyWindow(dialog_);
    // While the lock is held, destroying the window only marks the record for deletion.
    EXPECT_EQ(record->deletePending, 1u);
    EXPECT_EQ(record->itemCount, 9);  // still readable
    // This unlock gives the record up, so it must not be read after this line.
    EXPECT_EQ(UnlockDialogRecord(record), 1);
    // The window is gone already; clearing the handle keeps TearDown away from it.
    dialog_ = nullptr;
}

class ModalDialogTest : public DialogManagerTest {
protected:
    // Blocks until the dialog ends, so a test queues its keys before calling it. The window is not
    // stored in dialog_, and TearDown has nothing to destroy.
    int32_t RunForm(HWND owner = nullptr) {
        uint8_t* block = BuildDialogTemplate(kCaption, 10, 10, 150, 104, "Form", FormItems());
        const int32_t result = RunModalDialog(nullptr, block, owner, RecordingDialogProc);
        MemFree(block);
        return result;
    }
};

TEST_F(ModalDialogTest, RunsFromQueuedKeysAndReturnsTheEndCode) {
    QwkTestKey(VK_TAB, 0);
    QwkTestKey(VK_ESCAPE, 0);
    EXPECT_EQ(RunForm(), 2);
    ASSERT_FALSE(ReceivedCommands().empty());
    EXPECT_EQ(ReceivedCommands().back().id, 2);
    EXPECT_FALSE(IsModalDialogRunning());
}

TEST_F(ModalDialogTest, OwnerIsDisabledWhileTheDialogRuns) {
    TestControlHost owner(0, 0, 200, 150);
    // A dialog procedure is a plain function pointer, so the lambda below cannot capture anything
    // and shares its data through statics.
    static HWND ownerWindow;
    static BOOL enabledDuringRun;
    ownerWindow = owner.window();
    // Starting with TRUE makes sure that a FALSE at the end was really read while the dialog ran.
    enabledDuringRun = TRUE;
    uint8_t* block = BuildDialogTemplate(kCaption, 10, 10, 150, 104, "Form", FormItems());
    QwkTestKey(VK_RETURN, 0);
    const int32_t result = RunModalDialog(nullptr, block, owner.window(),
                                          [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
                                              if (message == WM_COMMAND && HIWORD(wParam) == 2)
                                                  enabledDuringRun = IsWindowEnabled(ownerWindow);
                                              return RecordingDialogProc(window, message, wParam, lParam);
                                          });
    MemFree(block);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(enabledDuringRun);
    EXPECT_TRUE(IsWindowEnabled(owner.window()));
}

TEST_F(ModalDialogTest, StrayEndRequestDoesNotEndTheNextDialog) {
    EndModalDialog(nullptr, 7);  // no modal loop runs
    QwkTestKey(VK_ESCAPE, 0);
    // The result has to be 2 from Esc; a 7 would mean that the earlier request had been kept for
    // this loop.
    EXPECT_EQ(RunForm(), 2);
}

TEST_F(ModalDialogTest, NobodyAtTheScreenAnswersWithTheDefaultButton) {
    EXPECT_EQ(RunForm(), 1);  // nothing queued: Enter is pressed for the absent user
}

TEST_F(ModalDialogTest, NestedDialogEndsOnlyItself) {
    static int innerResult;
    innerResult = 0;
    uint8_t* block = BuildDialogTemplate(kCaption, 10, 10, 150, 104, "Outer", FormItems());
    // Keys are queued as each dialog is about to read them: the device hands
    // queued keys to the window that has the focus when they are taken.
    QwkTestKey('B', QWK_MOD_ALT);  // the outer's check box opens the inner dialog
    const int32_t result =
        RunModalDialog(nullptr, block, nullptr, [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            // The low word holds the item id 12, the check box, and the high word the click code
            // 2.
            if (message == WM_COMMAND && wParam == (12 | 2 << 16)) {
                uint8_t* inner = BuildDialogTemplate(kCaption, 20, 20, 150, 104, "Inner", FormItems());
                QwkTestKey(VK_ESCAPE, 0);  // ends the inner dialog
                innerResult = RunModalDialog(nullptr, inner, window, RecordingDialogProc);
                MemFree(inner);
                QwkTestKey(VK_RETURN, 0);  // then the outer one
                return 0;
            }
            return RecordingDialogProc(window, message, wParam, lParam);
        });
    MemFree(block);
    EXPECT_EQ(innerResult, 2);
    // The outer dialog has its focus on the check box, so Enter goes to its default button and
    // gives 1.
    EXPECT_EQ(result, 1);
}

TEST_F(ModalDialogTest, CloseMessageEndsAModalDialogWithZero) {
    static int32_t result;
    uint8_t* block = BuildDialogTemplate(kCaption, 10, 10, 150, 104, "Form", FormItems());
    result = RunModalDialog(nullptr, block, nullptr, [](HWND window, UINT message, WPARAM, LPARAM) -> LRESULT {
        // The message is posted, not sent, so it waits in the queue until the dialog has been set
        // up and its loop reads it.
        if (message == WM_INITDIALOG) PostMessageW(window, WM_CLOSE, 0, 0);
        return message == WM_INITDIALOG;
    });
    MemFree(block);
    // The procedure does not end the dialog itself, so the 0 comes from the manager's own handling
    // of WM_CLOSE.
    EXPECT_EQ(result, 0);
}

}  // namespace
