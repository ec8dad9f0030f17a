#include <gtest/gtest.h>

#include "dialogs/dialog_items.h"
#include "dialogs/tabbed_dialogs.h"
#include "platform/windows/program_facts.h"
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
    // The text of an item of the sheet's shown page.
    static std::string ItemTextOfPage(HWND sheet, int id) {
        char text[1024] = "";
        SendItemMessage(GetCurrentPageWindow(sheet), id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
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

TEST_F(Tips, MissingTextsAreSkippedAndTheSearchWrapsToTheFirstTip) {
    // Only the first tips of the general page exist: after the last of them
    // the search finds none and shows the first again, never an empty page.
    Store(kTextKeyTipsFirstPage, "8");
    std::string shown;
    WhileDialogShows([&](HWND sheet) { shown = ItemTextOfPage(sheet, 12); }, [] { RunTipsDialog(nullptr, 1); });
    EXPECT_EQ(ShownTip(0), kTextTipGeneral1);
    char first[1024] = "";
    LoadResString(TheProgramFacts()->instance, kTextTipGeneral1, first, sizeof first);
    EXPECT_EQ(shown, first);
}

TEST_F(Tips, ThePressedCheckBoxSwitchesThemOffForTheNextStart) {
    // Space on the focused check box, as a person unticks it, then OK.
    WhileDialogShows(
        [](HWND) {
            QwkTestKey('S', QWK_MOD_ALT);
            QwkTestKey(VK_RETURN, 0);
        },
        [] { RunTipsDialog(nullptr, 0); });
    EXPECT_EQ(Stored(kTextKeyTipsAtStart), 0);
    EXPECT_EQ(RunTipsDialog(nullptr, 0), 1) << "not shown at the next start";
}

}  // namespace
