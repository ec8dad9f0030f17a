/*
 * Runs a program given as one command line, where its path may contain blanks and may or may not
 * be quoted. RunCommandLine gives 32 when the program started and 0 when it did not. The fixture
 * supplies a copy tool in a folder with a blank in its name, and restores the current folder after
 * each test.
 */
#include "base/system/run_command_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/files/paths.h"
#include "tests/support/host_folder.h"

namespace {

class RunCommand : public ::testing::Test {
protected:
    void SetUp() override {
        strcpy(saved_, CurrentFolderPath());
        std::filesystem::create_directory(dir.host("Program Files"));
        std::filesystem::copy_file("/bin/cp", dir.host("Program Files/tool.exe"));
        dir.write("in put", "x");
    }
    void TearDown() override { ChangeCurrentFolder(saved_); }
    std::string current() const { return CurrentFolderPath(); }
    HostFolder dir;

private:
    char saved_[261];
};

TEST_F(RunCommand, AQuotedProgramStartsFromItsFolderAndTheFolderComesBack) {
    std::string before = current();
    // Two blanks follow the quoted program; the arguments must still be found behind them.
    std::string line =
        "\"" + dir.text("Program Files\\tool.exe") + "\"  \"" + dir.text("in put") + "\" " + dir.text("out");
    EXPECT_EQ(RunCommandLine(nullptr, line.c_str()), 32);
    EXPECT_EQ(current(), before);
    EXPECT_EQ(dir.waitForContent("out"), "x");
}

TEST_F(RunCommand, AnUnquotedProgramEndsAtTheBlankAfterItsDot) {
    std::filesystem::create_directory(dir.host("my tools"));
    std::filesystem::copy_file("/bin/cp", dir.host("my tools/copy it.exe"));
    // Both the folder and the file name contain a blank. The path is not cut at either, but at the
    // blank that follows ".exe".
    std::string line = dir.text("my tools\\copy it.exe") + " \"" + dir.text("in put") + "\" " + dir.text("out2");
    EXPECT_EQ(RunCommandLine(nullptr, line.c_str()), 32);
    EXPECT_EQ(dir.waitForContent("out2"), "x");
}

TEST_F(RunCommand, FailuresGiveZero) {
    EXPECT_EQ(RunCommandLine(nullptr, nullptr), 0);
    std::string line = dir.text("Program Files\\missing.exe") + " -x";
    EXPECT_EQ(RunCommandLine(nullptr, line.c_str()), 0);
    // A program whose folder is missing is not taken from the current folder instead.
    std::filesystem::copy_file("/bin/cp", dir.host("tool.exe"));
    // With a tool.exe in the current folder, a fallback to that folder would succeed and be
    // noticed.
    ASSERT_EQ(ChangeCurrentFolder(dir.text().c_str()), 0);
    line = "\"" + dir.text("No Folder\\tool.exe") + "\" " + dir.text("stray");
    EXPECT_EQ(RunCommandLine(nullptr, line.c_str()), 0);
}

}  // namespace
