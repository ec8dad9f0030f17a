#include <gtest/gtest.h>

#include "shell/tips_dialog.h"
#include "tests/shell/shell_dialogs.h"
#include "tests/support/dialog_shots.h"

namespace {

class Tips : public ShellDialogs {
protected:
    void SetUp() override {
        ShellDialogs::SetUp();
        ResetTipsRun();
    }
    static void Store(uint16_t key, const char* value) {
        ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(key), value);
    }
    static int Stored(uint16_t key) {
        return ProfileGetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(key), -1);
    }
};

TEST_F(Tips, SwitchedOffTheyAreNotShownAtStartButOnRequest) {
    Store(kTextKeyTipsAtStart, "0");
    EXPECT_EQ(RunTipsDialog(nullptr, 0), 1);
    EXPECT_EQ(ShownTip(0), 0);
    QwkTestKey(VK_ESCAPE, 0);
    RunTipsDialog(nullptr, 1);
    EXPECT_EQ(ShownTip(0), kTextTipGeneral1);
    EXPECT_EQ(Stored(kTextKeyTipsAtStart), 0);
    EXPECT_EQ(Stored(kTextKeyTipsFirstPage), 1);
}

TEST_F(Tips, EachStartShowsThePagesNextTipAndWrapsAtTheEndOfItsRange) {
    // The last tip of the writing page was shown last: the first comes next.
    Store(kTextKeyTipsPage, "1");
    Store(kTextKeyTipsSecondPage, "49");
    WhileDialogShows([](HWND) { SaveScreenShot("tips"); }, [] { RunTipsDialog(nullptr, 0); });
    EXPECT_EQ(ShownTip(1), kTextTipWriting1);
    EXPECT_EQ(Stored(kTextKeyTipsSecondPage), 1);
    EXPECT_EQ(Stored(kTextKeyTipsPage), 1);
    // The next tip, twice, by the sheet's extra button.
    ResetTipsRun();
    WhileDialogShows(
        [](HWND sheet) {
            SendMessageW(sheet, WM_COMMAND, MAKEWPARAM(2525, 2), 0);
            SendMessageW(sheet, WM_COMMAND, MAKEWPARAM(2525, 2), 0);
        },
        [] { RunTipsDialog(nullptr, 1); });
    EXPECT_EQ(ShownTip(1), kTextTipWriting1 + 3);
}

TEST_F(Tips, MissingTextsAreSkipped) {
    // Only the first tips of the general page exist: after the last of them
    // the search finds none and starts again from the first.
    Store(kTextKeyTipsFirstPage, "8");
    QwkTestKey(VK_ESCAPE, 0);
    RunTipsDialog(nullptr, 1);
    EXPECT_EQ(ShownTip(0), kTextTipGeneral1);
}

}  // namespace
