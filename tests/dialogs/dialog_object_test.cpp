/*
 * Tests the life of a dialog object: creating it, showing its data, running it, checking the
 * result, reading the controls back and ending it. PlainDialog is a small dialog class that notes
 * each hook as a letter, so a test can compare the order in which they ran. Its message map leads
 * commands to handlers, and its proxy map links two proxies to their control ids. Input is queued
 * or registered with During before DoModal, since that call returns only after the dialog has
 * closed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/control_proxy.h"
#include "dialogs/dialog_object.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "tests/dialogs/sheet_fixture.h"

namespace {

constexpr int kNumberId = 10, kCheckId = 11, kToolId = 31;

class PlainDialog : public DialogObject {
public:
    int Create() override { return InitFromResource(nullptr, kPlainDialog, 0); }
    const MessageMap* GetMessageMap() override {
        static MessageMapEntry entries[] = {
            MapEntry<18>(WM_COMMAND, kToolId, kToolId, 2, &PlainDialog::OnTool),
            MapEntry<7>(WM_COMMAND, 1, 1, 0, &PlainDialog::OnOk),
            MapEnd(),
        };
        // Linking to RootMessageMap keeps the handling of the base class for messages that have no
        // entry here.
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    ControlProxy* GetProxyMap(int32_t* selector) override {
        // The proxies belong to one object, so this array is built on each call, while the ids are
        // the same for the whole class. Both arrays must keep the same order, as a proxy is
        // matched to its id by position.
        ControlProxy* const proxies[] = {&numberProxy, &checkProxy};
        static const int32_t ids[] = {kNumberId, kCheckId};
        return AnswerProxySelector(this, selector, proxies, ids, 2);
    }
    int DataToControls() override {
        // The letters stand for data put into the controls (P), result checked (K) and controls
        // read back (C).
        steps.push_back('P');
        numberProxy.SetNumber(number);
        return 1;
    }
    int ControlsToData() override {
        steps.push_back('C');
        // The cursor is noted here because the wait cursor should already be up when the commit
        // begins.
        cursorAtCommit = GetAppCursor();
        number = numberProxy.GetNumber();
        checked = checkProxy.GetCheck();
        return 1;
    }
    int CheckResultHook() override {
        steps.push_back('K');
        return acceptResult;
    }
    LRESULT OnTool(int id) {
        toolIds.push_back(id);
        // currentField is the record of the control whose command is being handled; -1 is noted if
        // there is none.
        toolRecordIds.push_back(currentField ? currentField->id : -1);
        return 0;
    }
    // A 1 lets OK close the dialog; a 0 keeps it open.
    LRESULT OnOk() { return okAnswer; }

    NumberProxy numberProxy;
    CheckGroupProxy checkProxy;
    int number = 3;
    int cursorAtCommit = 0;
    int checked = -1;
    int acceptResult = 1;
    LRESULT okAnswer = 1;
    std::vector<char> steps;
    std::vector<int> toolIds, toolRecordIds;
};

class DialogObjectTest : public SheetFixture {};

TEST_F(DialogObjectTest, OkReadsBackAndCommitsThroughTheProxies) {
    PlainDialog dialog;
    ASSERT_EQ(CreateWithOwner(&dialog, nullptr), 1);
    EXPECT_EQ(dialog.numberProxy.controlId, kNumberId);
    EXPECT_EQ(dialog.numberProxy.owner, &dialog);
    std::vector<int32_t> ids;
    // The callback is a plain function without captures, so the vector travels through the user
    // pointer.
    ForEachProxy(
        &dialog,
        [](DialogObject*, ControlProxy* proxy, void* user) {
            static_cast<std::vector<int32_t>*>(user)->push_back(proxy->controlId);
        },
        &ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{kNumberId, kCheckId}));
    During([&] {
        EXPECT_EQ(ItemText(GetActiveWindow(), kNumberId), "3");
        // Backspace removes the 3 shown at the start, so that typing 7 gives 7 and not a longer
        // number.
        Press(VK_BACK);
        QwkTestText(u"7");
        Press('C', QWK_MOD_ALT);  // the check box by its mnemonic
        Press(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    // The check runs before the commit, which lets a class refuse a result before its data is
    // changed.
    EXPECT_EQ(dialog.steps, (std::vector<char>{'P', 'K', 'C'}));
    EXPECT_EQ(dialog.number, 7);
    EXPECT_EQ(dialog.checked, 1);
    EXPECT_EQ(dialog.End(), 1);
    // End frees the field table, so records must not be used after it.
    EXPECT_EQ(dialog.fieldTable, nullptr);
    EXPECT_EQ(dialog.ended, 1);
}

TEST_F(DialogObjectTest, CancelOrARejectedResultCommitsNothing) {
    PlainDialog cancelled;
    ASSERT_EQ(CreateWithOwner(&cancelled, nullptr), 1);
    QwkTestKey(VK_ESCAPE, 0);
    EXPECT_EQ(cancelled.DoModal(), 0);
    EXPECT_EQ(cancelled.steps, std::vector<char>{'P'});
    cancelled.End();

    PlainDialog rejected;
    rejected.acceptResult = 0;
    ASSERT_EQ(CreateWithOwner(&rejected, nullptr), 1);
    QwkTestKey(VK_RETURN, 0);
    // A refused result looks like Cancel to the caller: DoModal gives 0 and the window closes.
    // Only the K in the steps tells the two apart.
    EXPECT_EQ(rejected.DoModal(), 0);
    EXPECT_EQ(rejected.steps, (std::vector<char>{'P', 'K'}));
    EXPECT_FALSE(IsWindow(rejected.window));
    rejected.End();
}

TEST_F(DialogObjectTest, HandlersSeeTheirFieldAndMayKeepTheDialogOpen) {
    PlainDialog dialog;
    dialog.okAnswer = 0;
    ASSERT_EQ(CreateWithOwner(&dialog, nullptr), 1);
    During([&] {
        HWND window = GetActiveWindow();
        Press('T', QWK_MOD_ALT);
        // The window must survive this Enter; the second one, after okAnswer has become 1, closes
        // it.
        Press(VK_RETURN);  // the class refuses OK
        EXPECT_TRUE(IsWindow(window));
        dialog.okAnswer = 1;
        Press(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.toolIds, std::vector<int>{kToolId});
    EXPECT_EQ(dialog.toolRecordIds, std::vector<int>{kToolId});
    dialog.End();
}

TEST_F(DialogObjectTest, ProxiesShowTheirChangesInTheRunningDialog) {
    PlainDialog dialog;
    ASSERT_EQ(CreateWithOwner(&dialog, nullptr), 1);
    PlainProxy cancel;  // Cancel has no record: the proxy talks to the item
    cancel.controlId = 2;
    AssignObjectSerial(&cancel, &dialog);
    During([&] {
        HWND window = GetActiveWindow();
        dialog.numberProxy.SetNumber(4);
        EXPECT_EQ(ItemText(window, kNumberId), "4");
        // Between BeginUpdate and EndUpdate the record changes but the screen does not: the field
        // shows 4 through both calls, then goes straight to 6.
        dialog.numberProxy.BeginUpdate();
        dialog.numberProxy.SetNumber(8);
        dialog.numberProxy.SetNumber(6);
        EXPECT_EQ(ItemText(window, kNumberId), "4");
        dialog.numberProxy.EndUpdate();
        EXPECT_EQ(ItemText(window, kNumberId), "6");
        EXPECT_EQ(dialog.numberProxy.refreshPending, 0);

        cancel.SetText("Stop");
        EXPECT_EQ(ItemText(window, 2), "Stop");
        cancel.Enable(0);
        EXPECT_FALSE(IsItemEnabled(window, 2));
        EXPECT_FALSE(cancel.IsEnabled());
        // The proxy still has no record after these calls, so text and state went directly to the
        // item in the window.
        EXPECT_EQ(cancel.field, nullptr);
        Press(VK_RETURN);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.number, 6);
    dialog.End();
}

TEST_F(DialogObjectTest, DefaultButtonMovesOnlyToAnExistingItem) {
    PlainDialog dialog;
    ASSERT_EQ(CreateWithOwner(&dialog, nullptr), 1);
    During([&] {
        DialogRecord* record = RecordOf(dialog.window);
        const int32_t before = record->defaultButton;
        dialog.SetDefaultButton(99);
        // An id that does not exist leaves the old default button in place.
        EXPECT_EQ(record->defaultButton, before);
        dialog.SetDefaultButton(kToolId);
        EXPECT_EQ(record->defaultButton, FindItemIndex(record, kToolId));
        Press(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), 0);
    dialog.End();
}

TEST_F(DialogObjectTest, WaitCursorBeforeCommitLastsUntilTheObjectGoes) {
    int atCommit = 0;
    {
        PlainDialog dialog;
        dialog.SetWaitCursorFlags(kWaitBeforeCommit);
        ASSERT_EQ(CreateWithOwner(&dialog, nullptr), 1);
        QwkTestKey(VK_RETURN, 0);
        EXPECT_EQ(dialog.DoModal(), 1);
        atCommit = dialog.cursorAtCommit;
        // 32514 is the wait cursor and 32512 the arrow. The wait cursor stays after DoModal and
        // End; only the destructor at the end of this block brings the arrow back, which is why
        // the dialog has its own scope.
        EXPECT_EQ(GetAppCursor(), 32514);
        dialog.End();
    }
    EXPECT_EQ(atCommit, 32514);
    EXPECT_EQ(GetAppCursor(), 32512);
}

TEST_F(DialogObjectTest, AMissingTableMeansTheDialogCannotBeShown) {
    class Missing : public DialogObject {
        // There is no table with this number, so loading fails and CreateWithOwner passes the 0
        // on; no window is ever run.
        int Create() override { return InitFromResource(nullptr, 64000, 0); }
    } missing;
    EXPECT_EQ(CreateWithOwner(&missing, nullptr), 0);
}

// Commands that never call End leave nothing behind: the leak checker of the
// sanitised build fails this binary otherwise.
TEST_F(DialogObjectTest, ObjectWithoutEndFreesItsTable) {
    PlainDialog dialog;
    ASSERT_EQ(CreateWithOwner(&dialog, nullptr), 1);
    QwkTestKey(VK_RETURN, 0);
    EXPECT_EQ(dialog.DoModal(), 1);
    // The table outlives DoModal, so without End it is left to the destructor to free it.
    EXPECT_NE(dialog.fieldTable, nullptr);
}

}  // namespace
