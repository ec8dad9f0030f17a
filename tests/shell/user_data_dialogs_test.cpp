/*
 * Runs the private and business user data dialogs with queued keys and checks both the records in
 * memory and the values in the settings store. Input must be queued before the call, because each
 * dialog is modal and returns only when it is closed. Saved answers are reloaded before asking
 * again, so the first-start decision rests on the store and not on what memory still holds.
 */
#include <gtest/gtest.h>

#include "dialogs/dialogs.h"
#include "shell/user_data.h"
#include "shell/user_data_dialogs.h"
#include "tests/shell/shell_dialogs.h"
#include "tests/support/dialog_shots.h"

namespace {

class UserDataDialogs : public ShellDialogs {
protected:
    void SetUp() override {
        ShellDialogs::SetUp();
        ASSERT_EQ(StartUserData(), 1);
    }
    void TearDown() override {
        // Stopped before the base TearDown, while the settings and registry are still those of
        // this test.
        StopUserData();
        ShellDialogs::TearDown();
    }
    static std::string Field(int number) {
        // Tells a missing record, which gives NULL, from a field that is merely empty.
        const char* text = GetUserDataField(TheUserData(), number);
        return text != nullptr ? text : "(none)";
    }
    static std::string Stored(uint16_t section, uint16_t key) {
        char value[100] = "";
        // The default shows up only when the key is absent, so a key stored empty reads as "".
        ProfileGetString(ProfileTextNumber(section), ProfileTextNumber(key), "(missing)", value, sizeof value);
        return value;
    }
};

TEST_F(UserDataDialogs, TheFirstStartAsksForBothRecordsAndMakesTheInitials) {
    // The private dialog: last name, then first name; the business dialog
    // starts with them and takes a company.
    Type("Meier");
    QwkTestKey(VK_TAB, 0);
    Type("Anna");
    QwkTestKey(VK_RETURN, 0);
    // The business dialog opens with both names filled in, so two tabs step over them to the
    // company.
    QwkTestKey(VK_TAB, 0);
    QwkTestKey(VK_TAB, 0);
    Type("Werk GmbH");
    QwkTestKey(VK_RETURN, 0);
    AskUserDataAtFirstStart(nullptr);
    EXPECT_EQ(Field(0), "Anna");
    EXPECT_EQ(Field(1), "Meier");
    // The initials take the last name first: Meier, Anna gives MA. Field 22 belongs to the private
    // record and 23 to the business one.
    EXPECT_EQ(Field(22), "MA");
    EXPECT_EQ(Field(10), "Anna");
    EXPECT_EQ(Field(11), "Meier");
    EXPECT_EQ(Field(12), "Werk GmbH");
    EXPECT_EQ(Field(23), "MA");
    EXPECT_EQ(Stored(kTextSectionUserPrivate, kTextKeyUserFirstName), "Anna");
    EXPECT_EQ(Stored(kTextSectionUserBusiness, kTextKeyUserCompany), "Werk GmbH");
    // Answered once, the questions do not come again.
    ASSERT_EQ(LoadUserData(TheUserData()), 1);
    const int boxes = QwkTestMessageBoxCount();
    AskUserDataAtFirstStart(nullptr);
    EXPECT_EQ(QwkTestMessageBoxCount(), boxes);
    EXPECT_EQ(Field(0), "Anna");
}

TEST_F(UserDataDialogs, AnEmptyAnswerStillEndsTheFirstStartAndCancelSavesNothing) {
    // One Return for each of the two dialogs.
    QwkTestKey(VK_RETURN, 0);
    QwkTestKey(VK_RETURN, 0);
    AskUserDataAtFirstStart(nullptr);
    // The first name is written even when empty; after loading it reads "" and not the "?" that
    // marks a first start.
    EXPECT_EQ(Stored(kTextSectionUserPrivate, kTextKeyUserFirstName), "");
    ASSERT_EQ(LoadUserData(TheUserData()), 1);
    EXPECT_EQ(Field(0), "");

    Type("Other");
    QwkTestKey(VK_ESCAPE, 0);
    // Returns 1 although Escape dropped the typed text, so the result does not tell whether
    // anything was saved.
    EXPECT_EQ(EditUserDataPrimary(nullptr), 1);
    EXPECT_EQ(Field(1), "");
    EXPECT_EQ(Stored(kTextSectionUserPrivate, kTextKeyUserLastName), "(missing)");
}

TEST_F(UserDataDialogs, RecordsThatCouldNotBeMadeAreNotAskedFor) {
    // No keys are queued here: the call has to return without opening a dialog that would wait for
    // them.
    FreeUserDataRecords(TheUserData());
    AskUserDataAtFirstStart(nullptr);
    EXPECT_EQ(Field(0), "(none)");
}

TEST_F(UserDataDialogs, TheDialogsShowTheRecords) {
    SetUserDataField(TheUserData(), 0, "Anna");
    SetUserDataField(TheUserData(), 12, "Werk GmbH");
    WhileDialogShows([](HWND) { SaveScreenShot("user-data-private"); }, [] { EditUserDataPrimary(nullptr); });
    WhileDialogShows(
        [](HWND dialog) {
            char text[100] = "";
            // Item 12 of the business dialog shows field 12, the company set above.
            SendItemMessage(dialog, 12, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
            EXPECT_STREQ(text, "Werk GmbH");
            SaveScreenShot("user-data-business");
        },
        [] { EditUserDataSecondary(nullptr); });
}

}  // namespace
