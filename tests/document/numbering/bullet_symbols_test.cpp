/*
 * Checks the table of bullet symbols: loading it from the profile, saving it, and editing it
 * through a BulletSlotChoice. A choice works on slots of its own, which reach the shared table
 * through CommitBulletSlotChoice; SaveBulletSymbols then writes the table to the profile.
 */
#include "document/numbering/bullet_symbols.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"

namespace {

class BulletSymbols : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        // The order matters: the folders are set before SetProfileFileNames, and the table is
        // loaded last, from the profile in the test's own folder.
        std::strcpy(TheProgramFolders()->programFolder, DeviceFolderName(folder_.path()).c_str());
        std::strcpy(TheProgramFolders()->settingsFolder, DeviceFolderName(folder_.path()).c_str());
        SetProfileFileNames();
        LoadBulletSymbols();
    }
    HostFolder folder_;
};

TEST_F(BulletSymbols, MissingKeysGiveTheDefaultsAndChangedSlotsSurviveASaveAndLoad) {
    const uint32_t defaults[] = {165, 169, 196, 224, 167, 222};
    for (int i = 0; i < kBulletSlotCount; ++i) {
        EXPECT_EQ(TheBulletSymbols()[i].character, defaults[i]);
        EXPECT_STREQ(TheBulletSymbols()[i].font, "Symbol");
    }
    BulletSlotChoice choice;
    BeginBulletSlotChoice(&choice);
    SetBulletSlotSymbol(&choice, 2, 0x76, "Wingdings");
    CommitBulletSlotChoice(&choice);
    SaveBulletSymbols();
    // Wiping the slot shows that the value checked next was read from the profile and was not
    // simply still in memory.
    TheBulletSymbols()[2].character = 0;
    LoadBulletSymbols();
    EXPECT_EQ(TheBulletSymbols()[2].character, 0x76u);
    EXPECT_STREQ(TheBulletSymbols()[2].font, "Wingdings");
    char value[32];
    // Keys count from one, so slot 2 is "Char3". The code is stored as decimal text: 0x76 is 118,
    // three characters long.
    EXPECT_EQ(ProfileGetString(ProfileTextNumber(kTextSectionBullets), "Char3", "", value, sizeof value), 3);
    EXPECT_STREQ(value, "118");

    // Set back to the default: the keys go and the slot still reads back right.
    BeginBulletSlotChoice(&choice);
    SetBulletSlotSymbol(&choice, 2, 196, "Symbol");
    CommitBulletSlotChoice(&choice);
    SaveBulletSymbols();
    EXPECT_EQ(ProfileGetString(ProfileTextNumber(kTextSectionBullets), "Char3", "gone", value, sizeof value), 0);
    EXPECT_EQ(ProfileGetString(ProfileTextNumber(kTextSectionBullets), "Font3", "gone", value, sizeof value), 0);
    LoadBulletSymbols();
    EXPECT_EQ(TheBulletSymbols()[2].character, 196u);
}

TEST_F(BulletSymbols, ASymbolIsFoundInItsSlotIgnoringTheCaseOfItsFont) {
    BulletSlotChoice choice;
    BeginBulletSlotChoice(&choice);
    // The result is an item number, not a slot: 196 sits in slot 2 and gives 21, 222 in slot 5
    // gives 24.
    EXPECT_EQ(FindBulletSlot(196, "SYMBOL", &choice), 21);
    EXPECT_EQ(FindBulletSlot(222, "symbol", &choice), 24);
    EXPECT_EQ(choice.borrowedSlot, -1);
}

// An unmatched symbol of the selection is shown in slot 1 for the run, but
// the user's own slot 1 is not lost when the dialog ends with OK.
TEST_F(BulletSymbols, AnUnmatchedSymbolBorrowsSlotOneWithoutOverwritingIt) {
    BulletSlotChoice choice;
    BeginBulletSlotChoice(&choice);
    EXPECT_EQ(FindBulletSlot(0x6C, "Wingdings", &choice), kFirstBulletSlotItem);
    EXPECT_EQ(choice.slots[0].character, 0x6Cu);
    EXPECT_STREQ(choice.slots[0].font, "Wingdings");
    CommitBulletSlotChoice(&choice);
    EXPECT_EQ(TheBulletSymbols()[0].character, 165u);
    EXPECT_STREQ(TheBulletSymbols()[0].font, "Symbol");

    // Choosing a symbol for that slot in the dialog makes it the user's.
    BeginBulletSlotChoice(&choice);
    FindBulletSlot(0x6C, "Wingdings", &choice);
    // This call ends the borrowing of slot 0. Without it the commit would leave the user's symbol
    // there, as above.
    SetBulletSlotSymbol(&choice, 0, 0x6E, "Wingdings");
    CommitBulletSlotChoice(&choice);
    EXPECT_EQ(TheBulletSymbols()[0].character, 0x6Eu);
}

}  // namespace
