/*
 * Checks the named quick paths and the remembered folders, both of which LoadQuickPaths reads from
 * the profile into shared state. Quick paths sit in two lists that QuickPathAt numbers as one.
 * Loading again after a change shows whether it really reached the profile.
 */
#include "platform/windows/quick_paths.h"

#include <string>

#include "base/files/paths.h"
#include "base/settings/profile_store.h"
#include "resources/resource_ids.h"
#include "tests/shell/shell_fixture.h"
#include "wince/api/user.h"

namespace {

class QuickPaths : public ShellFixture {
protected:
    void TearDown() override {
        // The lists are shared, so they are emptied before the next test.
        FreeQuickPaths();
        ShellFixture::TearDown();
    }
    // Writes the profile keys directly, which lets a test leave gaps and empty names.
    static void Store(int i, const char* name, const char* folder) {
        char key[32];
        snprintf(key, sizeof(key), "QuickPathName%d", i);
        ProfileSetString(ProfileTextNumber(kTextSectionQuickPaths), key, name);
        snprintf(key, sizeof(key), "QuickPath%d", i);
        ProfileSetString(ProfileTextNumber(kTextSectionQuickPaths), key, folder);
    }
};

TEST_F(QuickPaths, LoadingSkipsGapsAndEmptyNamesAndSavingRenumbersInNameOrder) {
    Store(0, "Zeta", "\\z");
    Store(2, "Alpha", "\\a");
    Store(3, "", "\\empty");
    Store(5, "Mid", "\\m");
    LoadQuickPaths();
    // Keys 1 and 4 are absent and 3 has an empty name, so 0, 2 and 5 remain and Alpha moves up to
    // index 1.
    ASSERT_EQ(TheQuickPathList(0)->count, 3);
    EXPECT_STREQ(QuickPathAt(1)->name, "Alpha");
    SaveQuickPaths();
    LoadQuickPaths();
    // Saving writes 0 to 2 and must also clear the old key 5, or Mid would be read twice and the
    // count would be 4.
    ASSERT_EQ(TheQuickPathList(0)->count, 3);
    EXPECT_STREQ(QuickPathAt(0)->name, "Alpha");
    EXPECT_STREQ(QuickPathAt(1)->name, "Mid");
    EXPECT_STREQ(QuickPathAt(2)->folder, "\\z");
    EXPECT_EQ(QuickPathAt(3), nullptr);
    ASSERT_NE(FindQuickPath("Mid"), nullptr);
    EXPECT_EQ(RemoveQuickPath(FindQuickPath("Mid")), 1);
    EXPECT_EQ(FindQuickPath("Mid"), nullptr);
    // Removal closes the gap: Zeta moves from index 2 to 1.
    EXPECT_STREQ(QuickPathAt(1)->name, "Zeta");
    EXPECT_EQ(RemoveQuickPath(nullptr), 0);
}

TEST_F(QuickPaths, AFullListRefusesTheThirtyFirstEntry) {
    LoadQuickPaths();
    for (int i = 0; i < kQuickPathListCapacity; ++i) {
        // Counting from 100 keeps all names at three digits, so name order equals number order.
        std::string name = "P" + std::to_string(100 + i);
        ASSERT_EQ(AddQuickPath(0, name.c_str(), "\\f"), 1);
    }
    EXPECT_EQ(AddQuickPath(0, "One too many", "\\f"), 0);
    EXPECT_EQ(TheQuickPathList(0)->count, kQuickPathListCapacity);
    EXPECT_EQ(AddQuickPath(1, "Second list", "\\g"), 1);
    // With the first list full, the second list's first entry follows at the index after it.
    EXPECT_STREQ(QuickPathAt(kQuickPathListCapacity)->name, "Second list");
    // The menu offers both lists and the add and manage commands.
    HMENU menu = BuildQuickPathMenu();
    EXPECT_EQ(GetMenuItemCount(menu), kQuickPathListCapacity + 1 + 1 + 1 + 2);
    // The separator at position 30 shifts the entry to position 31, but its command still follows
    // the list index, 30.
    EXPECT_EQ(GetMenuItemID(menu, kQuickPathListCapacity + 1), static_cast<UINT>(kQuickPathFirstCommand + 30));
    EXPECT_EQ(GetMenuItemID(menu, GetMenuItemCount(menu) - 1), static_cast<UINT>(kQuickPathManageCommand));
    DestroyMenu(menu);
}

TEST_F(QuickPaths, RememberedFoldersAreStoredAndReadBackAtTheNextStart) {
    LoadQuickPaths();
    EXPECT_STREQ(RememberedFolder(kFolderDocuments), "\\My Documents\\");
    std::string docs = folder_.text("docs");
    std::filesystem::create_directory(folder_.host("docs"));
    // Field 0 counts as documents; the file name and the backslash before it are dropped.
    RememberFolder(0, (docs + "\\letter.qwd").c_str());
    // Fields are bits, so one call can set several folders.
    RememberFolder(kFileFieldPictures | kFileFieldDatabases, "\\pics\\sun.png");
    LoadQuickPaths();
    EXPECT_EQ(std::string(RememberedFolder(kFolderDocuments)), docs);
    EXPECT_STREQ(RememberedFolder(kFolderPictures), "\\pics");
    EXPECT_STREQ(RememberedFolder(kFolderDatabases), "\\pics");
    GetRememberedFolder(kFileFieldDocuments, 0, nullptr);
    EXPECT_EQ(std::string(CurrentFolderPath()), docs);
    // A folder stored with a pattern opens there with the pattern as the name.
    RememberFolder(kFileFieldPictures, (docs + "\\*.txt\\x").c_str());
    char pattern[261] = "";
    GetRememberedFolder(0, kFolderPictures, pattern);
    EXPECT_STREQ(pattern, "*.txt");
    EXPECT_EQ(std::string(CurrentFolderPath()), docs);
}

}  // namespace
