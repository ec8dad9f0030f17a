/*
 * Checks the strip manager: the mapping between context choices and mask bytes, the lookup of
 * strip names, and the dialog itself. For the dialog, WhileDialogShows runs one function that
 * opens it and another that operates it while it is showing, by sending the messages its controls
 * would send. The effects are read afterwards from the shared command bar record and the strips'
 * own data.
 */
#include "commandbars/strips/strip_manager.h"

#include "base/text/strings.h"
#include "commandbars/command_bar_record.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "tests/commandbars/strip_fixture.h"
#include "tests/support/dialog_shots.h"
#include "wince/api/testing.h"

namespace {

// Item ids in the dialog; they have to agree with the ones the dialog uses, or the messages below
// reach nothing.
constexpr int kStripList = 10, kDeleteButton = 12, kRenameButton = 13, kContextChoice = 18, kBottomButton = 21,
              kResetButton = 27;

class StripManager : public StripTest {
protected:
    // MakeStrip calls each strip "Test" and gives it the mask 0x2FF, so name and mask can only be
    // set after it returns. An id of 0 makes a strip of the user's.
    HWND Named(const char* name, int id, uint16_t mask = 0x2FF) {
        HWND strip = MakeStrip({Def(5600, kKindIconButton)}, kDockTop, 640, 27, 0, 27, id);
        WithStrip(strip, [&](DialogRecord*, StripData* data) {
            StrCopy(data->name, name);
            data->contextMask = mask;
        });
        return strip;
    }
    // The row is selected by message and the list's notification, code 6, is then sent by hand, so
    // that the dialog refreshes its buttons for the new row.
    static void Select(HWND dialog, int row) {
        SendItemMessage(dialog, kStripList, LBM_SELECTITEM, static_cast<WPARAM>(row), 0);
        SendMessageW(dialog, WM_COMMAND, kStripList | (6 << 16), 0);
    }
    static void Click(HWND dialog, int id, int code = kNotifyClicked) {
        SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(id | (code << 16)), 0);
    }
};

}  // namespace

TEST(StripManagerChoices, SubContextChoicesMapToMaskBytesAndBack) {
    const int masks[] = {0xFF, 0x01, 0x02, 0x04, 0x00};
    for (int choice = 0; choice < 5; ++choice) {
        EXPECT_EQ(ContextChoiceMask(choice), masks[choice]);
        EXPECT_EQ(ContextChoiceOfMask(masks[choice]), choice);
    }
    EXPECT_EQ(ContextChoiceMask(7), 0xFF);
    // The choices are tried in order: 0x06 holds neither all of 0xFF nor 0x01, but it does hold
    // 0x02, which is choice 2. The mask 0x08 holds none of them and falls through to choice 4,
    // whose mask 0 fits everything.
    EXPECT_EQ(ContextChoiceOfMask(0x06), 2) << "the first choice whose bits it holds";
    EXPECT_EQ(ContextChoiceOfMask(0x08), 4);
}

TEST_F(StripManager, NewNamesMustDifferInMoreThanCapitals) {
    Named("Alpha", 2100);
    bool refused = false;
    // A refusal opens a message box, which would wait for an answer, so the call has to run inside
    // WhileDialogShows. The flag proves that the box appeared.
    WhileDialogShows([&](HWND) { refused = true; }, [] { EXPECT_EQ(IsNewStripNameFree("ALPHA"), 0); });
    EXPECT_TRUE(refused);
    EXPECT_EQ(IsNewStripNameFree("Alphabet"), 1);
    EXPECT_EQ(FindStripByName("Alpha"), 0);
    // The lookup itself compares capitals exactly and returns the index in the strip list, or -1.
    EXPECT_EQ(FindStripByName("alpha"), -1);
}

TEST_F(StripManager, TheDialogSwitchesDocksChoosesContextsAndDeletesUserStrips) {
    HWND alpha = Named("Alpha", 2100);
    Named("Mine", 0);
    HWND gamma = Named("Gamma", 2102);
    // The mask 0x1FF lacks bit 0x200, so this strip is in the program's list but not in the
    // dialog's.
    Named("Elsewhere", 2103, 0x1FF);
    CommandBarRecord* bars = TheCommandBarRecord();
    int rows = 0, userButtons = -1, builtInButtons = -1;
    WhileDialogShows(
        [&](HWND dialog) {
            SaveScreenShot("strip_manager");
            rows = static_cast<int>(SendItemMessage(dialog, kStripList, LBM_GETCOUNT, 0, 0));
            Select(dialog, 1);
            // Three button states packed into one number: delete counts 4, rename 2 and reset 1.
            // Mine should give 4 + 2 = 6 and Alpha only 1.
            userButtons = IsItemEnabled(dialog, kDeleteButton) * 4 + IsItemEnabled(dialog, kRenameButton) * 2 +
                          IsItemEnabled(dialog, kResetButton);
            Select(dialog, 0);
            builtInButtons = IsItemEnabled(dialog, kDeleteButton) * 4 + IsItemEnabled(dialog, kRenameButton) * 2 +
                             IsItemEnabled(dialog, kResetButton);
            Click(dialog, kStripList, 4);  // the check column: Alpha off
            Click(dialog, kBottomButton);
            // Alpha is still the selected row, so the choice goes to it. Choice 2 stands for 0x02,
            // which replaces the low byte of the mask while bit 0x200 stays: 0x2FF becomes 0x202.
            SendItemMessage(dialog, kContextChoice, 1241, 2, 0);
            Click(dialog, kContextChoice, 3);
            // Deleting Mine, confirmed with Enter.
            Select(dialog, 1);
            // Deleting opens a second dialog on top of the manager, so Click returns only once
            // that one has been answered.
            WhileDialogShows([](HWND) { QwkTestKey(VK_RETURN, 0); }, [&] { Click(dialog, kDeleteButton); }, false);
            // Both counts go into one number: 3 rows before and 2 after give 3 * 10 + 2 = 32.
            rows = rows * 10 + static_cast<int>(SendItemMessage(dialog, kStripList, LBM_GETCOUNT, 0, 0));
        },
        [&] { EXPECT_EQ(RunStripManager(frame_, 0x200, 0), 0) << "cancelled"; });
    EXPECT_EQ(rows, 32) << "three strips of the context, then two";
    EXPECT_EQ(userButtons, 6) << "delete and rename for a strip of the user's";
    EXPECT_EQ(builtInButtons, 1) << "reset for a built-in strip";
    // Leaving with cancel takes nothing back: the deletion, the new dock side, the hidden state
    // and the mask have all been applied already. Alpha, Gamma and Elsewhere remain.
    ASSERT_EQ(bars->stripCount, 3);
    EXPECT_EQ(bars->stripWindow[1], gamma) << "the later strips move down with their ids";
    EXPECT_EQ(bars->stripId[1], 2102);
    EXPECT_EQ(bars->stripVisible[0], 0);
    WithStrip(alpha, [](DialogRecord*, StripData* strip) {
        EXPECT_EQ(DockSide(strip), kDockBottom);
        EXPECT_EQ(strip->contextMask, 0x202);
    });
}
