/*
 * Covers command line splitting, starting programs, finding installed ones, the version record,
 * host libraries loaded as modules, and named mutexes. Most tests pass device paths in and look
 * for the effect on the host, such as a file made by the started program or a mutex seen from a
 * forked child. HostFolder supplies files that have both a host path and a device path. Started
 * programs run alongside the test, so their results are polled for.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/host_folder.h"
#include "wince/api/error.h"
#include "wince/api/module.h"
#include "wince/api/process.h"
#include "wince/api/sync.h"
#include "wince/kernel/command_line.h"

namespace {

// Quotes group characters without ending an argument, so a"b c"d gives ab cd. A backslash is
// literal unless a quote follows, and a doubled quote inside quotes stands for one. Shell
// characters such as the semicolon have no meaning here, and empty text gives no arguments at all.
TEST(CommandLine, SplitsAsTheDevicesProgramsDo) {
    struct Case {
        std::u16string text;
        std::vector<std::u16string> arguments;
    } cases[] = {
        {u"", {}},
        {u"  one two\tthree ", {u"one", u"two", u"three"}},
        {u"\"\\Program Files\\x.doc\" -p", {u"\\Program Files\\x.doc", u"-p"}},
        {u"a\"b c\"d", {u"ab cd"}},
        {u"\\\\server\\share", {u"\\\\server\\share"}},
        {u"say \\\"hi\\\"", {u"say", u"\"hi\""}},
        {u"\"a \"\"quoted\"\" word\"", {u"a \"quoted\" word"}},
        {u"x;rm -rf y", {u"x;rm", u"-rf", u"y"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wince::SplitArguments(c.text), c.arguments);
}

// Looks every 10 ms for about 5 seconds at most. A true result means only that the name exists,
// not that the contents are complete.
bool WaitForFile(const std::string& path) {
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(path);
}

TEST(Processes, StartWithAnArgumentVectorAndNoShell) {
    HostFolder dir;
    dir.write("source file", "payload");
    // The quotes keep names with spaces whole. If the line reached a shell unquoted, the semicolon
    // would start a second command and create the file "injected", whose absence is checked below.
    std::u16string arguments = u"\"" + dir.device("source file") + u"\" \"" + dir.device("copy;touch injected") + u"\"";
    PROCESS_INFORMATION info;
    ASSERT_TRUE(
        CreateProcessW(u"\\bin\\cp", arguments.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
    EXPECT_NE(info.hProcess, nullptr);
    ASSERT_TRUE(WaitForFile(dir.host("copy;touch injected")));
    EXPECT_TRUE(CloseHandle(info.hProcess));
    EXPECT_TRUE(CloseHandle(info.hThread));
    EXPECT_FALSE(std::filesystem::exists(dir.host("injected")));
    // cp creates its target before filling it, so the file can exist and still be empty. This
    // allows about one more second for the contents.
    for (int i = 0; i < 100 && dir.read("copy;touch injected").empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(dir.read("copy;touch injected"), "payload");
}

TEST(Processes, BareNamesAreFoundInTheGivenFolderWithOrWithoutExe) {
    HostFolder dir;
    // TOOL.EXE has to lead to the host file "tool", so letter case is ignored and the extension
    // may be absent on the host.
    std::filesystem::copy_file("/bin/touch", dir.host("tool"));
    // The copied touch creates this file, which proves that the right program ran with its
    // argument.
    std::u16string arguments = dir.device("made");
    ASSERT_TRUE(CreateProcessW(u"TOOL.EXE", arguments.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.device().c_str(),
                               nullptr, nullptr));
    EXPECT_TRUE(WaitForFile(dir.host("made")));
    EXPECT_FALSE(CreateProcessW(u"missing.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr, dir.device().c_str(),
                                nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A file that exists but is no program must be refused by the call itself, not only fail later
    // in a child process.
    dir.write("plain", "not a program");
    EXPECT_FALSE(CreateProcessW(dir.device("plain").c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                nullptr, nullptr));
}

// The calculator stands for the desktop's calculators: it is there when one of them is on PATH.
TEST(Processes, AProgramIsInstalledWhenItsFileOrItsStandInIsThere) {
    HostFolder dir;
    std::filesystem::create_directories(dir.host("empty"));
    std::filesystem::create_directories(dir.host("desktop"));
    std::filesystem::copy_file("/bin/true", dir.host("desktop/galculator"));
    std::filesystem::copy_file("/bin/true", dir.host("tool"));
    dir.write("plain", "not a program");
    const std::string path = getenv("PATH") ? getenv("PATH") : "";
    // PATH holds a single folder in each row, so calculators installed on the host cannot change
    // the result. The last rows use an empty folder: a program given by its full device path is
    // found without PATH, while a plain file, a missing one and an empty name are not.
    struct Case {
        std::string path;
        std::u16string program;
        bool installed;
    } cases[] = {
        {dir.host("desktop"), u"\\WINDOWS\\CALC.EXE", true},
        {dir.host("desktop"), u"calc.exe", true},
        {dir.host("empty"), u"\\WINDOWS\\CALC.EXE", false},
        {dir.host("empty"), dir.device("tool"), true},
        {dir.host("empty"), dir.device("plain"), false},
        {dir.host("empty"), dir.device("missing"), false},
        {dir.host("empty"), u"", false},
    };
    for (const Case& c : cases) {
        setenv("PATH", c.path.c_str(), 1);
        EXPECT_EQ(QwkProgramInstalled(c.program.c_str(), nullptr) != FALSE, c.installed)
            << std::string(c.program.begin(), c.program.end()) << " with PATH " << c.path;
    }
    // The environment is shared by the process, so later tests would otherwise search the last
    // row's folder.
    setenv("PATH", path.c_str(), 1);
}

TEST(Platform, VersionNeedsTheFullRecord) {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    // Five 4-byte numbers and 128 two-byte characters make 276 bytes. The size of 20 tried below
    // covers the numbers alone and is refused.
    ASSERT_EQ(sizeof info, 276u);
    ASSERT_TRUE(GetVersionExW(&info));
    EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_CE));
    EXPECT_GE(info.dwMajorVersion, 3u);
    info.dwOSVersionInfoSize = 20;
    EXPECT_FALSE(GetVersionExW(&info));
}

TEST(Modules, LoadBindAndNameAHostLibraryByItsDeviceName) {
    // The host's math library is opened only to learn its path. The link map belongs to the loaded
    // library, so the copy is made before dlclose.
    void* math = dlopen("libm.so.6", RTLD_NOW);
    ASSERT_NE(math, nullptr);
    link_map* map = nullptr;
    ASSERT_EQ(dlinfo(math, RTLD_DI_LINKMAP, &map), 0);
    HostFolder dir;
    std::filesystem::copy_file(map->l_name, dir.host("libvlmath.so"));
    dlclose(math);

    // VLMATH.DLL must resolve to libvlmath.so: lower case, a lib prefix and the host's extension.
    HMODULE module = LoadLibraryW(dir.device("VLMATH.DLL").c_str());
    ASSERT_NE(module, nullptr);
    auto cosine = reinterpret_cast<double (*)(double)>(reinterpret_cast<void*>(GetProcAddressW(module, u"cos")));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(GetProcAddressW(module, u"no_such_function"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    // An ordinal is a small number in place of a name pointer, so it must be recognised before
    // anything reads it as text.
    EXPECT_EQ(GetProcAddressW(module, MAKEINTRESOURCEW(3)), nullptr);
    WCHAR name[MAX_PATH];
    DWORD length = GetModuleFileNameW(module, name, MAX_PATH);
    // The reported name is that of the file found, not the name that was asked for.
    EXPECT_EQ(std::u16string(name, length), dir.device("libvlmath.so"));
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(LoadLibraryW(dir.device("absent.dll").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST(Modules, ProgramPathIsCutToTheBuffer) {
    WCHAR full[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, full, MAX_PATH);
    ASSERT_GT(length, 5u);
    EXPECT_EQ(full[0], u'\\');
    // Five units hold four characters and the terminator, yet the call returns 5, the buffer size,
    // to mark a cut name.
    WCHAR small[5];
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::u16string(small), std::u16string(full, 4));
}

TEST(NamedMutexes, ASecondCreatorLearnsThatItExists) {
    // Slashes and a colon test a name that is no plain file name. The rest comes from the process
    // id to keep parallel runs apart: 12345 gives 5, m and v.
    std::u16string name = u"QWK-Test-" + std::u16string(u"\\/:") + std::u16string(1, u'0' + getpid() % 10) +
                          std::u16string(1, u'a' + (getpid() / 10) % 26) + u"-" +
                          std::u16string(1, u'a' + (getpid() / 260) % 26);
    SetLastError(0);
    HANDLE first = CreateMutexW(nullptr, TRUE, name.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    HANDLE again = CreateMutexW(nullptr, TRUE, name.c_str());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    CloseHandle(again);

    // The child reports through its exit status, and _exit keeps it from running the parent's
    // cleanup. The mutex must be visible across processes for this to give true.
    auto existsInAnotherProcess = [&] {
        pid_t child = fork();
        if (child == 0) {
            CreateMutexW(nullptr, TRUE, name.c_str());
            _exit(GetLastError() == ERROR_ALREADY_EXISTS ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 1;
    };
    // The second handle is closed by now, so the first alone must keep the name alive. Once that
    // is closed too, the name is free again.
    EXPECT_TRUE(existsInAnotherProcess());
    CloseHandle(first);
    EXPECT_FALSE(existsInAnotherProcess());
}

}  // namespace
