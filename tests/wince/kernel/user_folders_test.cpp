/*
 * Creates files through device folder names and then looks on the host for where they landed and
 * with which access bits. The tests of the user's folders arrange the environment and home folder
 * of a ScopedUserFolders first, then let HostPlaceOf create a file and search the tree for it,
 * while ModeOf reads the bits. The last two tests work in a plain HostFolder, one on the template
 * handle of CreateFileW and one on clearing temporary files by the process number in their names.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/device/user_folders.h"
#include "wince/api/file.h"

namespace {

// Where the device puts a new file of that name in a device folder: its host
// path under searchRoot, "elsewhere", or empty when it could not be made.
std::string HostPlaceOf(const std::u16string& folder, const std::string& leaf, const std::string& searchRoot) {
    // Widens byte by byte, which is right for ASCII names only.
    std::u16string name = folder + u"\\" + std::u16string(leaf.begin(), leaf.end());
    // CREATE_NEW fails on a file that exists, so a name can be used once per folder. The handle is
    // closed at once because only the place matters.
    HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::string();
    CloseHandle(h);
    // The first match wins, so a leaf must not occur twice below searchRoot; the tests that call
    // this repeatedly in one tree use a new name each time.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(searchRoot)) {
        if (entry.path().filename() == leaf) return entry.path().string();
    }
    return "elsewhere";
}

// lstat reports a link itself and not its target. When the path is missing the zeroed structure
// gives mode 0, which no expectation here accepts.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// The id of a process that has ended.
pid_t EndedProcess() {
    // The child leaves through _exit, so it runs none of the test program's exit handlers and
    // flushes no copied output. Until waitpid collects it, its number would still belong to an
    // existing process.
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST(UserFolders, SettingsLiveInTheUsersPrivateConfigurationFolder) {
    struct Case {
        const char* config;  // XDG_CONFIG_HOME below the test folder, or NULL
        const char* expected;
    } cases[] = {{nullptr, "home/.config/quillwerk/KDV.cfg"}, {"cfg", "cfg/quillwerk/KDV.cfg"}};
    for (const Case& c : cases) {
        ScopedUserFolders user;
        // The test itself makes no folder but home, neither .config nor cfg.
        std::filesystem::create_directories(user.home());
        if (c.config) user.Set("XDG_CONFIG_HOME", user.folder().host(c.config).c_str());
        const std::string expected = user.folder().host(c.expected);
        EXPECT_EQ(HostPlaceOf(u"\\Application Data", "KDV.cfg", user.folder().path()), expected);
        // Both modes are compared exactly: the owner alone may read and write the file, and the
        // owner alone may enter the folder around it.
        EXPECT_EQ(ModeOf(expected), 0600u) << c.expected;
        EXPECT_EQ(ModeOf(std::filesystem::path(expected).parent_path().string()), 0700u) << c.expected;
    }
}

TEST(UserFolders, MyDocumentsIsTheUsersDocumentsFolder) {
    struct Case {
        const char* list;    // the user's folder list, or NULL
        const char* folder;  // a folder made in the home folder, or NULL
        const char* expected;
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"$HOME/Texte\"\n", "Texte", "home/Texte/a.qwd"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n", "Documents", "home/Documents/a.qwd"},
        {nullptr, "Documents", "home/Documents/a.qwd"},
        {nullptr, nullptr, "home/a.qwd"},
    };
    for (const Case& c : cases) {
        ScopedUserFolders user;
        // Made in every case, also without a list, so that the cases differ only in the list and
        // the folder.
        std::filesystem::create_directories(user.folder().host("home/.config"));
        if (c.list) user.folder().write("home/.config/user-dirs.dirs", c.list);
        if (c.folder) std::filesystem::create_directories(user.home() + "/" + c.folder);
        EXPECT_EQ(HostPlaceOf(u"\\My Documents", "a.qwd", user.folder().path()), user.folder().host(c.expected))
            << c.expected;
    }
}

TEST(UserFolders, TheTemporaryFolderIsOneNoOtherUserCanMakeFirst) {
    ScopedUserFolders user;
    std::filesystem::create_directories(user.home());
    // The user number is part of the folder name expected below TMPDIR, so two users with the same
    // TMPDIR get different names.
    const std::string uid = std::to_string(getuid());
    // Without TMPDIR: in the user's cache folder, never a shared folder's fixed name.
    EXPECT_EQ(HostPlaceOf(u"\\Temp", "a.tmp", user.folder().path()),
              user.folder().host("home/.cache/quillwerk/temp/a.tmp"));
    // TMPDIR's folder of that name taken (here a link to elsewhere): the cache folder again.
    user.Set("TMPDIR", user.folder().host("shared").c_str());
    std::filesystem::create_directories(user.folder().host("shared/elsewhere"));
    // The link's target lies inside the searched tree. Were the link followed, the file would turn
    // up as shared/elsewhere/b.tmp and the comparison would fail.
    std::filesystem::create_directory_symlink(user.folder().host("shared/elsewhere"),
                                              user.folder().host("shared/quillwerk-" + uid));
    EXPECT_EQ(HostPlaceOf(u"\\Temp", "b.tmp", user.folder().path()),
              user.folder().host("home/.cache/quillwerk/temp/b.tmp"));
    // A TMPDIR of the user's own: its private folder.
    user.Set("TMPDIR", user.folder().host("mine").c_str());
    // Only TMPDIR itself is made; the folder with the user number below it is left to the call
    // under test.
    std::filesystem::create_directories(user.folder().host("mine"));
    const std::string expected = user.folder().host("mine/quillwerk-" + uid + "/c.tmp");
    EXPECT_EQ(HostPlaceOf(u"\\Temp", "c.tmp", user.folder().path()), expected);
    EXPECT_EQ(ModeOf(expected), 0600u);
}

TEST(UserFolders, ANewFileTakesTheAccessRightsOfItsTemplate) {
    HostFolder dir;
    struct Case {
        mode_t model;
        DWORD flags;
        // The 0664 case tells copying from ordinary creation: under a umask of 022 a new file
        // could not keep the group's write bit. With FILE_FLAG_PRIVATE the template's 0644 is cut
        // to 0600.
        mode_t expected;
    } cases[] = {{0600, 0, 0600}, {0640, 0, 0640}, {0664, 0, 0664}, {0644, FILE_FLAG_PRIVATE, 0600}};
    int n = 0;
    for (const Case& c : cases) {
        // A new name for each round, since CREATE_NEW refuses an existing file.
        const std::string name = "new" + std::to_string(n++);
        dir.write("model", "x");
        // chmod sets the bits exactly, whereas the mode of a newly written file passes through the
        // umask.
        chmod(dir.host("model").c_str(), c.model);
        // Access 0 asks for neither reading nor writing, which is enough for a template. The
        // handle stays open for both creations below, and its sharing flags let the second one
        // open the same file for writing.
        HANDLE model = CreateFileW(dir.device("model").c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(model, INVALID_HANDLE_VALUE);
        HANDLE made = CreateFileW(dir.device(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, c.flags, model);
        ASSERT_NE(made, INVALID_HANDLE_VALUE);
        CloseHandle(made);
        EXPECT_EQ(ModeOf(dir.host(name)), c.expected) << std::oct << c.model;
        // A file that is there already keeps its own.
        made = CreateFileW(dir.device("model").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, 0, model);
        EXPECT_NE(made, INVALID_HANDLE_VALUE);
        CloseHandle(made);
        EXPECT_EQ(ModeOf(dir.host("model")), c.model);
        CloseHandle(model);
    }
    // The group goes with it where the user may set it (any group for the administrator).
    if (getuid() == 0) {
        // An owner of -1 leaves the owner alone. The group 4242 is unlikely to be the runner's
        // own, so finding it on the new file means that it was copied.
        ASSERT_EQ(chown(dir.host("model").c_str(), static_cast<uid_t>(-1), 4242), 0);
        HANDLE model = CreateFileW(dir.device("model").c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        HANDLE made = CreateFileW(dir.device("grouped").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, model);
        CloseHandle(made);
        CloseHandle(model);
        struct stat st {};
        stat(dir.host("grouped").c_str(), &st);
        EXPECT_EQ(st.st_gid, 4242u);
    }
}

TEST(UserFolders, WhatKilledCopiesLeftBehindGoesAndNothingElse) {
    HostFolder dir;
    const std::string ended = std::to_string(EndedProcess());
    const std::string own = std::to_string(getpid());
    // None of these may go: the first lacks the prefix, the second has a letter where the process
    // number belongs, the third names process 1, which is always running, and the fourth has no
    // number.
    const char* const kept[] = {"other.tmp", "~qwkx-0.tmp", "~qwk1-0.tmp", "~qwk-0.tmp"};
    for (const char* name : kept) dir.write(name, "k");
    dir.write("~qwk" + own + "-0.tmp", "mine, still saving");
    dir.write("~qwk" + ended + "-3.txt", "not a temporary file");
    // Has the name of a leftover in full but is a folder, so it has to stay.
    std::filesystem::create_directory(dir.host("~qwk" + ended + "-2.tmp"));
    dir.write("~qwk" + ended + "-0.tmp", "left behind");
    dir.write("~qwk" + ended + "-1.tmp", "left behind");
    // The result is the number of files deleted, here the ended process's -0.tmp and -1.tmp.
    EXPECT_EQ(QwkDeleteLeftoverFiles(dir.device().c_str(), u"~qwk"), 2);
    for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(dir.host(name))) << name;
    EXPECT_TRUE(std::filesystem::exists(dir.host("~qwk" + own + "-0.tmp")));
    EXPECT_TRUE(std::filesystem::exists(dir.host("~qwk" + ended + "-3.txt")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.host("~qwk" + ended + "-2.tmp")));
    EXPECT_FALSE(std::filesystem::exists(dir.host("~qwk" + ended + "-0.tmp")));
    EXPECT_FALSE(std::filesystem::exists(dir.host("~qwk" + ended + "-1.tmp")));
    // A folder that does not exist counts as nothing to delete.
    EXPECT_EQ(QwkDeleteLeftoverFiles(dir.device("missing").c_str(), u"~qwk"), 0);
}

}  // namespace
