/*
 * Checks how the display style is read from the profile, turned into a kind and mapped to a
 * position in a list. A kind is a single bit, while the profile stores a small number and the list
 * uses an order of its own, so three numberings have to agree. The fixture gives each test a fresh
 * folder and registry file, so a value counts as missing until the test stores it.
 */
#include "platform/windows/display_kind.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/settings/registry_profile.h"
#include "base/system/program_folders.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/program_facts.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"
#include "wince/api/registry.h"

namespace {

class DisplayKind : public ::testing::Test {
protected:
    void SetUp() override {
        FlushResourceCaches();
        // Section and key names are given as numbers of resource texts, so the resource file has
        // to be open before the profile is used.
        ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
        std::strcpy(TheProgramFolders()->programFolder, DeviceFolderName(folder_.path()).c_str());
        std::strcpy(TheProgramFolders()->settingsFolder, DeviceFolderName(folder_.path()).c_str());
        SetProfileFileNames();
        QwkSetRegistryFile(folder_.host("registry.reg").c_str());
    }
    void TearDown() override {
        QwkSetRegistryFile(nullptr);
        FlushResourceCaches();
    }
    void Store(const char* value) {
        ASSERT_EQ(
            ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyDisplayStyle), value),
            1);
    }
    HostFolder folder_;
};

TEST_F(DisplayKind, StoredValuesMapToKindsAndAMissingKeyGivesTheFlatHotLook) {
    EXPECT_EQ(LoadDisplayKind(), 16u);
    const struct {
        const char* stored;
        // Stored 1 to 5 select the bits 1, 2, 4, 8 and 16, so 4 gives 8. Stored 0 gives 16, the
        // same as a missing key, and a number out of range gives 1.
        uint32_t kind;
    } cases[] = {{"0", 16}, {"1", 1}, {"2", 2}, {"3", 4}, {"4", 8}, {"5", 16}, {"9", 1}};
    for (const auto& c : cases) {
        Store(c.stored);
        EXPECT_EQ(LoadDisplayKind(), c.kind) << c.stored;
    }
    // The last value stored was 9, so the start-up path has to arrive at kind 1 as well.
    EXPECT_EQ(InitDisplaySettings(), 1u);
    EXPECT_EQ(TheDisplayFacts()->displayFlags, 1u);
    EXPECT_EQ(TheProgramFacts()->platformCode, 7);
}

TEST_F(DisplayKind, SavingAndListPositionsRoundTrip) {
    for (uint32_t kind : {1u, 2u, 4u, 8u, 16u}) {
        SaveDisplayKind(kind);
        EXPECT_EQ(LoadDisplayKind(), kind);
        EXPECT_EQ(DisplayKindFromIndex(DisplayKindToIndex(kind)), kind);
    }
    SaveDisplayKind(16);
    EXPECT_EQ(ProfileGetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyDisplayStyle), 0), 5);
    // 0x40 is a single bit but not a known kind, so it is stored as 1.
    SaveDisplayKind(0x40);
    EXPECT_EQ(ProfileGetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyDisplayStyle), 0), 1);
    // The list puts 16 before 8, at positions 3 and 4, while the profile stores them as 5 and 4.
    // The two numbers must not be interchanged.
    EXPECT_EQ(DisplayKindToIndex(16), 3);
    EXPECT_EQ(DisplayKindToIndex(8), 4);
    EXPECT_EQ(DisplayKindToIndex(0), 0);
    EXPECT_EQ(DisplayKindFromIndex(3), 16u);
    EXPECT_EQ(DisplayKindFromIndex(7), 1u);
}

TEST_F(DisplayKind, DoubleTapIntervalDefaultsAndNeverGoesNegative) {
    EXPECT_EQ(GetDoubleClickSpeed(), 550);
    ASSERT_EQ(RegProfileSet("windows", "DoubleClickSpeed", "-5"), 1);
    EXPECT_EQ(GetDoubleClickSpeed(), 0);
    ASSERT_EQ(RegProfileSet("windows", "DoubleClickSpeed", "400"), 1);
    EXPECT_EQ(GetDoubleClickSpeed(), 400);
}

}  // namespace
