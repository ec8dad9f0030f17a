/*
 * Starts programs from a command line or an argument list and judges the result by the file they
 * produce. The program is a copy command, so the awaited content at the destination proves that
 * both paths arrived intact.
 */
#include "base/system/processes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/files/paths.h"
#include "tests/support/host_folder.h"

namespace {

TEST(Processes, ACommandLineNamesTheProgramAndItsArguments) {
    HostFolder dir;
    dir.write("src", "data");
    std::string line = "\\bin\\cp " + dir.text("src") + " " + dir.text("dst");
    EXPECT_EQ(StartProcess(line.c_str(), 5), kProcessStarted);
    EXPECT_EQ(dir.waitForContent("dst"), "data");
    EXPECT_EQ(StartProcess("\\no\\such\\program.exe arguments", 5), 0);
    EXPECT_EQ(StartProcess(nullptr, 5), 0);
    // Arguments too long to pass whole are refused, not cut.
    std::string tooLong = "\\bin\\cp " + dir.text("src") + " " + dir.text(std::string(2100, 'd'));
    EXPECT_EQ(StartProcess(tooLong.c_str(), 5), 0);
}

TEST(Processes, EachArgumentArrivesWhole) {
    HostFolder dir;
    // Blanks, quotes, a semicolon and a shell substitution in one name: the file arrives under the
    // same name only if nothing splits or expands it.
    std::string tricky = "a \"quoted\" name; $(x)";
    dir.write(tricky, "data");
    std::filesystem::create_directory(dir.host("sub folder"));
    // A trailing backslash must not swallow the closing quote.
    std::string source = dir.text(tricky), target = dir.text("sub folder") + "\\";
    const char* arguments[] = {source.c_str(), target.c_str()};
    EXPECT_EQ(StartProgramWithArguments("\\bin\\cp", arguments, 2), kProcessStarted);
    EXPECT_EQ(dir.waitForContent("sub folder/" + tricky), "data");
}

TEST(Processes, ABareProgramNameIsFoundInTheCurrentFolder) {
    HostFolder dir;
    // The file is stored as "tool" but started as "tool.exe", so the lookup has to manage without
    // the extension.
    std::filesystem::copy_file("/bin/cp", dir.host("tool"));
    dir.write("in", "x");
    char saved[261];
    // The path is copied out because it is needed after the current folder has changed.
    strcpy(saved, CurrentFolderPath());
    ChangeCurrentFolder(dir.text().c_str());
    std::string line = "tool.exe " + dir.text("in") + " " + dir.text("out");
    int result = StartProcess(line.c_str(), 5);
    // Put back before the checks, so that later tests do not run from this test's folder.
    ChangeCurrentFolder(saved);
    EXPECT_EQ(result, kProcessStarted);
    EXPECT_EQ(dir.waitForContent("out"), "x");
}

}  // namespace
