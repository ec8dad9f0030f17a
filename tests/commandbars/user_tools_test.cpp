/*
 * Drives the user tool table from loading to launching. The fixture gives each test a folder of
 * its own and uses it both as program folder and as settings folder. One test loads with no
 * settings saved and looks at the defaults; the other saves a tool, loads the table, runs the tool
 * and then reaches it by command number. Tools are looked up either by index from 0 or by command
 * number.
 */
#include "commandbars/user_tools.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "commandbars/command_catalogue.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "wince/api/gdi.h"

namespace {

class UserTools : public ::testing::Test {
protected:
    void SetUp() override {
        OpenProgramResources();
        std::strcpy(TheProgramFolders()->programFolder, DeviceFolderName(folder_.path()).c_str());
        std::strcpy(TheProgramFolders()->settingsFolder, DeviceFolderName(folder_.path()).c_str());
        SetProfileFileNames();
    }
    void TearDown() override { FreeUserTools(); }
    HostFolder folder_;
};

}  // namespace

TEST_F(UserTools, WithoutSettingsTheFirstToolIsTheCalculator) {
    ASSERT_EQ(LoadUserTools(nullptr), 1);
    const UserTool* first = GetUserTool(0);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->program, "\\WINDOWS\\CALC.EXE");
    EXPECT_STREQ(first->iconFile, (DeviceFolderName(folder_.path()) + "vlcalc.ico").c_str());
    char text[64];
    LoadResString(nullptr, kTextDefaultUserTool, text, sizeof text);
    EXPECT_STREQ(first->caption, text);
    HICON icon = LoadUserToolIcon(0);
    EXPECT_NE(icon, nullptr) << "the built-in icon";
    DestroyIcon(icon);

    const UserTool* second = GetUserTool(1);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->program, "");
    LoadResString(nullptr, kTextUndefinedUserTool2, text, sizeof text);
    EXPECT_STREQ(second->caption, text);
    // An undefined tool still has an entry with a placeholder caption, but it yields no label and
    // refuses to run.
    EXPECT_EQ(GetUserToolLabel(1, text, sizeof text), 0) << "not defined";
    EXPECT_EQ(RunUserTool(1), 0);

    char program[kUserToolPathSize];
    // Command numbers start at 31025 for tool 0, so 31024 falls below the range and 31041 above
    // it; both give null.
    EXPECT_EQ(GetUserToolProgram(31024, program), nullptr);
    EXPECT_EQ(GetUserToolProgram(31041, program), nullptr);
    EXPECT_STREQ(GetUserToolProgram(31025, program), "\\WINDOWS\\CALC.EXE");
}

TEST_F(UserTools, ATestProgramGetsItsArgumentsAsSeparateWordsWithoutAShell) {
    // The arguments hold what a command interpreter would act on.
    // The list is written whole under another name and then renamed, so that
    // the test never reads it half written.
    folder_.write("echo-args",
                  "#!/bin/sh\nd=$(dirname \"$0\")\nfor a in \"$@\"; do echo \"$a\"; done > \"$d/out.tmp\"\n"
                  "mv \"$d/out.tmp\" \"$d/out.txt\"\n");
    // The script is started directly, so it needs execute permission.
    chmod(folder_.host("echo-args").c_str(), 0755);
    // The quotes join two words into one argument and are dropped; the semicolon is a plain word.
    // The script therefore sees five arguments, one per line of out.txt.
    ASSERT_EQ(SaveUserTool(2, "echo-args", "one \"two words\" ; touch hacked", "Echo", "none.ico"), 1);
    ASSERT_EQ(LoadUserTools(nullptr), 1);
    const UserTool* tool = GetUserTool(2);
    ASSERT_NE(tool, nullptr);
    EXPECT_STREQ(tool->program, folder_.text("echo-args").c_str()) << "relative to the program folder";
    EXPECT_STREQ(tool->iconFile, folder_.text("none.ico").c_str());

    ASSERT_EQ(RunUserTool(2), 1);
    HICON icon;
    EXPECT_EQ(folder_.waitForContent("out.txt"), "one\ntwo words\n;\ntouch\nhacked\n");
    EXPECT_FALSE(std::filesystem::exists(folder_.host("hacked")));

    InstallCommandCatalogue();
    char label[64];
    // 31027 is 31025 plus index 2, the tool saved above.
    ASSERT_NE(GetCommandLabel(31027, label, sizeof label, 0), 0);
    EXPECT_STREQ(label, "Echo");
    icon = GetCommandIcon(31027, 1);
    EXPECT_NE(icon, nullptr) << "an unreadable icon file falls back to the tool's program icon";
    DestroyIcon(icon);
}
