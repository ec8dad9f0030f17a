/*
 * Tests the user data records without dialogs: loading from the settings store, field access by
 * number, saving, and the object kept between program start and stop. Loading creates the records,
 * field calls work on them in memory, and only saving makes a change reach the store. Loaded
 * records must be freed, whereas an object never loaded has none.
 */
#include "shell/user_data.h"

#include "base/settings/profile_store.h"
#include "resources/resource_ids.h"
#include "tests/shell/shell_fixture.h"

namespace {

using UserDataTest = ShellFixture;

TEST_F(UserDataTest, FieldsAreCutToTheirSizesAndNumbersOutsideTheRangeGiveNothing) {
    UserData data;
    ASSERT_EQ(LoadUserData(&data), 1);
    EXPECT_STREQ(GetUserDataField(&data, 0), "?");  // no name stored: the first start
    // Twenty digits go in and fifteen stay; field 22 below keeps seven of ten letters.
    SetUserDataField(&data, 3, "12345678901234567890");
    EXPECT_STREQ(GetUserDataField(&data, 3), "123456789012345");
    SetUserDataField(&data, 22, "ABCDEFGHIJ");
    EXPECT_STREQ(GetUserDataField(&data, 22), "ABCDEFG");
    // Valid numbers run from 0 to 23, so -1 and 24 are the nearest ones outside.
    for (int field : {-1, 24, 100}) {
        EXPECT_EQ(GetUserDataField(&data, field), nullptr) << field;
        SetUserDataField(&data, field, "x");
    }
    FreeUserDataRecords(&data);
}

// Field calls and saving must do nothing on an object without records or on NULL; loading into
// NULL reports failure with 0.
TEST_F(UserDataTest, RecordsNotLoadedAreNeverReadOrWritten) {
    UserData data;
    EXPECT_EQ(GetUserDataField(&data, 0), nullptr);
    SetUserDataField(&data, 0, "Anna");
    SaveUserData(&data);
    EXPECT_EQ(GetUserDataField(nullptr, 0), nullptr);
    SetUserDataField(nullptr, 0, "Anna");
    EXPECT_EQ(LoadUserData(nullptr), 0);
}

TEST_F(UserDataTest, SavingWritesTheFirstFieldAlwaysAndDeletesOtherEmptyOnes) {
    UserData data;
    ASSERT_EQ(LoadUserData(&data), 1);
    SetUserDataField(&data, 0, "");
    SetUserDataField(&data, 1, "Berger");
    SetUserDataField(&data, 12, "Quillwerk GmbH");
    SaveUserData(&data);
    char value[100];
    const char* privateSection = ProfileTextNumber(kTextSectionUserPrivate);
    EXPECT_EQ(ProfileGetString(privateSection, ProfileTextNumber(kTextKeyUserFirstName), "missing", value, 100), 0);
    EXPECT_STREQ(value, "");  // stored empty, not missing: the questions do not come again
    // A second object, so the values read below can only come from the store.
    UserData again;
    ASSERT_EQ(LoadUserData(&again), 1);
    EXPECT_STREQ(GetUserDataField(&again, 0), "");
    EXPECT_STREQ(GetUserDataField(&again, 1), "Berger");
    EXPECT_STREQ(GetUserDataField(&again, 12), "Quillwerk GmbH");
    EXPECT_STREQ(GetUserDataField(&again, 2), "");
    SetUserDataField(&again, 1, "");
    SaveUserData(&again);
    // The result is 0 for a deleted key just as for an empty one, so only the text copied to value
    // tells them apart.
    EXPECT_EQ(ProfileGetString(privateSection, ProfileTextNumber(kTextKeyUserLastName), "missing", value, 100), 0);
    EXPECT_STREQ(value, "missing");
    FreeUserDataRecords(&data);
    FreeUserDataRecords(&again);
}

TEST_F(UserDataTest, TheStartAndStopHooksKeepTheObjectInTheHistoryRecord) {
    ASSERT_EQ(StartUserData(), 1);
    ASSERT_NE(TheUserData(), nullptr);
    // Both ways lead to the same object, not to a copy.
    EXPECT_EQ(TheHistoryRecord()->userData, TheUserData());
    EXPECT_STREQ(GetUserDataField(TheUserData(), 0), "?");
    StopUserData();
    EXPECT_EQ(TheUserData(), nullptr);
    // After the stop the pointer is NULL, which the field functions accept.
    EXPECT_EQ(GetUserDataField(TheUserData(), 0), nullptr);
}

}  // namespace
