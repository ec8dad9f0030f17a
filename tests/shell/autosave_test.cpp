/*
 * Writes entries to the recovery list and reads them back, checking the text format, the number
 * range and which document paths are kept. SetUp points the global program folders at two
 * directories inside a host folder, so the list is an ordinary file that a test can read, replace
 * or delete. An entry holds a number, the document's path and the path of its temporary copy; the
 * document's path may be empty.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/system/program_folders.h"
#include "shell/app_record.h"
#include "shell/autosave.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"

namespace {

// The recovery list lives in the user's settings folder, apart from the program folder.
class RecoveryList : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CreateAppRecords(nullptr, nullptr, nullptr, nullptr), 1);
        std::filesystem::create_directories(folder_.host("settings"));
        std::filesystem::create_directories(folder_.host("program"));
        std::strcpy(TheProgramFolders()->settingsFolder, DeviceFolderName(folder_.host("settings")).c_str());
        std::strcpy(TheProgramFolders()->programFolder, DeviceFolderName(folder_.host("program")).c_str());
    }
    void TearDown() override { CreateAppRecords(nullptr, nullptr, nullptr, nullptr); }
    std::string list() const { return folder_.read("settings/QWK32SAV.INI"); }
    HostFolder folder_;
};

TEST_F(RecoveryList, IsKeptInTheSettingsFolderAndReadBack) {
    ASSERT_EQ(AddRecoveryEntry("\\docs\\letter.qwd", "\\Temp\\QWK1.tmp", 0), 1);
    ASSERT_EQ(AddRecoveryEntry("", "\\Temp\\QWK2.tmp", 3), 1);
    // A line is number, tab, document path, tab, copy path, with backslashes doubled. The empty
    // path of the second entry leaves two tabs side by side.
    EXPECT_EQ(list(), "0\t\\\\docs\\\\letter.qwd\t\\\\Temp\\\\QWK1.tmp\n3\t\t\\\\Temp\\\\QWK2.tmp\n");
    RecoveryEntry entries[4];
    ASSERT_EQ(ReadRecoveryEntries(entries, 4), 2);
    EXPECT_STREQ(entries[0].path, "\\docs\\letter.qwd");
    EXPECT_EQ(entries[1].number, 3);
}

TEST_F(RecoveryList, NumbersThatDoNotFitAreNoEntry) {
    // 2147483647 is the largest 32-bit signed value and 2147483648 is one too many. The last two
    // numbers do not fit 64 bits either, so a reader that wraps or clamps would be caught.
    folder_.write("settings/QWK32SAV.INI",
                  "2147483647\t\t\\\\Temp\\\\QWK1.tmp\n"
                  "-2147483647\t\t\\\\Temp\\\\QWK2.tmp\n"
                  "2147483648\t\t\\\\Temp\\\\QWK3.tmp\n"
                  "99999999999999999999\t\t\\\\Temp\\\\QWK4.tmp\n"
                  "-99999999999999999999\t\t\\\\Temp\\\\QWK5.tmp\n");
    // Eight slots for five lines: the count of 2 comes from rejected lines, not from a full array.
    RecoveryEntry entries[8];
    ASSERT_EQ(ReadRecoveryEntries(entries, 8), 2);
    EXPECT_EQ(entries[0].number, 2147483647);
    EXPECT_EQ(entries[1].number, -2147483647);
}

TEST_F(RecoveryList, OnlyADocumentsPathIsKeptForTheRecoveredCopy) {
    // These two paths are known only at run time, since SetUp derives them from the test's host
    // folder.
    const std::string program = TheProgramFolders()->programFolder;
    const std::string settings = TheProgramFolders()->settingsFolder;
    struct Case {
        std::string path;
        bool kept;
    } cases[] = {
        {"\\My Documents\\letter.qwd", true},
        {"\\home\\anna\\Vorlage.QWV", true},
        {"\\home\\anna\\notes.txt", true},
        {"\\home\\anna\\report.rtf", true},
        {"\\home\\anna\\.bashrc", false},
        {"\\home\\anna\\.ssh\\authorized_keys", false},
        {"\\home\\anna\\run.sh", false},
        {"\\home\\anna\\noextension", false},
        {"letter.qwd", false},
        {"\\My Documents\\..\\..\\etc\\x.txt", false},
        {"\\My Documents\\.\\x.qwd", false},
        {"\\\\Temp\\x.qwd", false},
        {"\\My Documents/../x.qwd", false},
        {"\\Temp\\QWK1.qwd", false},
        {"\\Windows\\x.qwd", false},
        {settings + "KDV.qwd", false},
        {program + "x.qwd", false},
        {"\\docs\\a*.qwd", false},
    };
    for (const Case& c : cases) {
        // AddRecoveryEntry adds to an existing list, so without the removal entry 0 would still be
        // that of the first case.
        std::filesystem::remove(folder_.host("settings/QWK32SAV.INI"));
        // A refused path does not make the call fail: it returns 1 and the copy is still listed.
        ASSERT_EQ(AddRecoveryEntry(c.path.c_str(), "\\Temp\\QWK1.tmp", 0), 1);
        RecoveryEntry entry{};
        ASSERT_EQ(ReadRecoveryEntries(&entry, 1), 1) << c.path;
        // A path that is not kept leaves the copy to come back untitled.
        EXPECT_EQ(std::string(entry.path), c.kept ? c.path : "") << c.path;
        EXPECT_STREQ(entry.copy, "\\Temp\\QWK1.tmp");
    }
}

}  // namespace
