/*
 * Runs the search, temporary-file, copy, status, rename and delete calls against real files and
 * checks both the returned value and what is left on disk. HostFolder names one file two ways:
 * text() gives the device path handed to the calls under test, host() the path that
 * std::filesystem, stat and chmod understand. The TempFolder tests also point the device's \Temp
 * at such a folder, so that fixed names can be planted there first. Device folder mapping, current
 * folder, umask and time zone belong to the whole process, so a test that changes one has to put
 * it back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "base/files/file_operations.h"
#include "base/files/file_search.h"
#include "base/files/file_status.h"
#include "base/files/file_stream.h"
#include "base/files/paths.h"
#include "tests/support/host_folder.h"
#include "tests/support/time_zone.h"
#include "tests/support/write_limit.h"
#include "wince/api/file.h"

namespace {

// Collects the names in the order the search yields them, so the lists compared below fix the
// order as well as the set. The loop ends at the first nonzero result, which also covers a pattern
// that matches nothing: the list is then empty and the handle must still be null.
std::vector<std::string> Matches(const std::string& pattern, uint32_t mask) {
    std::vector<std::string> names;
    FindRecord record;
    for (int r = FindFirstMatch(pattern.c_str(), &record, mask); r == 0; r = FindNextMatch(&record)) {
        names.push_back(record.name);
        EXPECT_STREQ(record.nameCopy, record.name);
    }
    EXPECT_EQ(record.handle, nullptr) << "a search that ran out is closed";
    return names;
}

TEST(FileSearch, TheMaskDecidesOnHiddenEntriesAndFolders) {
    HostFolder dir;
    dir.write("a.qwd", "12345");
    dir.write(".b.qwd", "");
    std::filesystem::create_directory(dir.host("c.qwd"));
    std::string pattern = dir.text("*.qwd");
    using Names = std::vector<std::string>;
    // Mask 0 gives plain files alone. Bit 0x10 lets folders in and 0x02 hidden entries, here the
    // name with a leading dot, so 0x12 gives all three and 0x10 leaves out .b.qwd.
    EXPECT_EQ(Matches(pattern, 0), (Names{"a.qwd"}));
    EXPECT_EQ(Matches(pattern, 0x12), (Names{".b.qwd", "a.qwd", "c.qwd"}));
    EXPECT_EQ(Matches(pattern, 0x10), (Names{"a.qwd", "c.qwd"}));

    FindRecord record;
    // Without a wildcard the letter case may differ, and the record carries the name as it is on
    // disk, a.qwd, not as it was asked for.
    ASSERT_EQ(FindFirstMatch(dir.text("A.QWD").c_str(), &record, 0), 0);
    EXPECT_STREQ(record.name, "a.qwd");
    EXPECT_EQ(record.size, 5u);
    EXPECT_EQ(record.attributes, 0u);
    EXPECT_GT(record.date, 0u);
    EXPECT_EQ(record.handle, nullptr) << "a plain name leaves no search open";
    EXPECT_EQ(FindFirstMatch(dir.text("none").c_str(), &record, 0), -1);
    EXPECT_EQ(record.handle, nullptr);
    // Going on after a failed first search must be harmless: the null handle gives -1.
    EXPECT_EQ(FindNextMatch(&record), -1);
}

TEST(FileSearch, ExistenceAndFolderTests) {
    HostFolder dir;
    dir.write("file", "x");
    std::filesystem::create_directory(dir.host("Folder"));
    EXPECT_EQ(FileExists(dir.text("FILE").c_str()), 1);
    EXPECT_EQ(FileExists(dir.text("Folder").c_str()), 0);
    EXPECT_EQ(FileExists(dir.text("none").c_str()), 0);
    // The two calls report differently: FileExists gives 1 for a file and 0 for a folder or
    // nothing, while FileExistsByFind gives 0 for an entry found, folders included, and -1 for
    // none.
    EXPECT_EQ(FileExistsByFind(dir.text("folder").c_str()), 0);
    EXPECT_EQ(FileExistsByFind(dir.text("none").c_str()), -1);
    struct Case {
        std::string path;
        int folder;
    } cases[] = {{"\\", 1},
                 {"..", 1},
                 {".", 1},
                 {dir.text("folder\\"), 1},
                 {dir.text("Folder"), 1},
                 {dir.text("file"), 0},
                 {dir.text("none"), 0},
                 {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(IsFolder(c.path.c_str()), c.folder) << c.path;
}

// Makes \Temp the test's own folder. The mapping outlives a single test, so TearDown withdraws it
// while dir still exists.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override { QwkSetDeviceFolder(u"\\Temp", dir.path().c_str()); }
    void TearDown() override { QwkSetDeviceFolder(u"\\Temp", nullptr); }
    HostFolder dir;
};

TEST_F(TempFolder, TemporaryFilesTakeTheFirstFreeNumberAndAreCreated) {
    dir.write("QWK0.tmp", "taken");
    dir.write("QWK1.tmp", "taken");
    char out[261];
    ASSERT_EQ(MakeTempFileName("QWK", out), 1);
    EXPECT_STREQ(out, "\\Temp\\QWK2.tmp");
    EXPECT_TRUE(std::filesystem::exists(dir.host("QWK2.tmp")));
    EXPECT_EQ(dir.read("QWK0.tmp"), "taken");
    // A name still open for writing here is taken too, not the end of the search.
    FileStream* held = OpenStream(out, "wb");
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(MakeTempFileName("QWK", out), 1);
    EXPECT_STREQ(out, "\\Temp\\QWK3.tmp");
    FileClose(held);
    // A prefix that makes every name too long is refused, not reported as made.
    EXPECT_EQ(MakeTempFileName(std::string(300, 'p').c_str(), out), 0);
    EXPECT_STREQ(out, "");
}

// Gives the permission bits without the file type. The zeroed struct makes a missing file come out
// as 0, which matches none of the modes expected here.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

TEST_F(TempFolder, PrivateTemporaryFilesHaveUnguessableNamesAndAreTheUsersAlone) {
    // The numbered names a guessing user would plant are passed over, not taken.
    dir.write("~QWPIC0.tmp", "planted");
    const std::regex shape(R"(\\Temp\\~QWPIC[0-9a-f]{16}\.tmp)");
    char first[261], second[261];
    ASSERT_EQ(MakePrivateTempFile("~QWPIC", first), 1);
    ASSERT_EQ(MakePrivateTempFile("~QWPIC", second), 1);
    EXPECT_TRUE(std::regex_match(first, shape)) << first;
    EXPECT_TRUE(std::regex_match(second, shape)) << second;
    EXPECT_STRNE(first, second);
    EXPECT_EQ(dir.read("~QWPIC0.tmp"), "planted");
    // The six characters of "\Temp\" are cut off, leaving the bare file name that dir takes.
    const std::string host = dir.host(std::string(first).substr(6));
    EXPECT_EQ(dir.read(std::string(first).substr(6)), "");
    EXPECT_EQ(ModeOf(host), 0600u);
    // Without a \Temp folder the file goes into the current folder, just as private.
    HostFolder current;
    // Mapping \Temp to a path that was never created is what makes the folder missing for the
    // call.
    QwkSetDeviceFolder(u"\\Temp", current.host("missing").c_str());
    char remembered[kMaxPathLength + 1];
    GetCurrentFolder(remembered, sizeof remembered);
    ASSERT_EQ(ChangeCurrentFolder(current.text().c_str()), 0);
    char out[261];
    ASSERT_EQ(MakePrivateTempFile("~QWPIC", out), 1);
    ChangeCurrentFolder(remembered);
    const std::string made(out);
    ASSERT_EQ(made.rfind(current.text() + "\\~QWPIC", 0), 0u) << made;
    // What follows the folder and its backslash is the file name, hence the + 1.
    EXPECT_EQ(ModeOf(current.host(made.substr(current.text().size() + 1))), 0600u);
    // A prefix that makes every name too long is refused.
    EXPECT_EQ(MakePrivateTempFile(std::string(300, 'p').c_str(), out), 0);
    EXPECT_STREQ(out, "");
}

TEST(FileOperations, ASavesTemporaryFileIsBesideItsTargetNamedForItsProcessAndAsPrivate) {
    HostFolder docs;
    const std::string prefix = "~qwk" + std::to_string(getpid()) + "-";
    docs.write("letter.qwd", "old");
    chmod(docs.host("letter.qwd").c_str(), 0600);
    // A killed copy's file goes; one of a running process stays.
    pid_t ended = fork();
    // The child leaves by _exit, so it neither runs the exit handlers nor flushes the test output
    // it inherited.
    if (ended == 0) _exit(0);
    // Until it is waited for, an ended child still holds its process number and would pass for
    // running. Process 1, used for the other file, runs as long as the system does.
    waitpid(ended, nullptr, 0);
    docs.write("~qwk" + std::to_string(ended) + "-0.tmp", "left behind");
    docs.write("~qwk1-0.tmp", "still saving");
    char out[261];
    // The new file takes the rights of the existing letter.qwd: 0600 here, 0640 after the second
    // chmod. Each file made stays on disk, so the numbers go 0, 1, 2.
    ASSERT_EQ(MakeSaveTempFile(docs.text("letter.qwd").c_str(), docs.text("letter.qwd").c_str(), out), 1);
    EXPECT_EQ(std::string(out), docs.text(prefix + "0.tmp"));
    EXPECT_EQ(ModeOf(docs.host(prefix + "0.tmp")), 0600u);
    EXPECT_FALSE(std::filesystem::exists(docs.host("~qwk" + std::to_string(ended) + "-0.tmp")));
    EXPECT_TRUE(std::filesystem::exists(docs.host("~qwk1-0.tmp")));
    // The next name is free; a new file has the default rights.
    chmod(docs.host("letter.qwd").c_str(), 0640);
    ASSERT_EQ(MakeSaveTempFile(docs.text("letter.qwd").c_str(), docs.text("letter.qwd").c_str(), out), 1);
    EXPECT_EQ(std::string(out), docs.text(prefix + "1.tmp"));
    EXPECT_EQ(ModeOf(docs.host(prefix + "1.tmp")), 0640u);
    ASSERT_EQ(MakeSaveTempFile(docs.text("new.qwd").c_str(), docs.text("new.qwd").c_str(), out), 1);
    // The umask can be read only by setting it, so it is set to 0 and put back at once. With a
    // mask of 022 the expected mode is 0666 & ~022 = 0644.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(ModeOf(docs.host(prefix + "2.tmp")), 0666u & ~mask);
    EXPECT_EQ(MakeSaveTempFile(docs.text("missing\\new.qwd").c_str(), nullptr, out), 0);
    EXPECT_STREQ(out, "");
}

TEST(FileOperations, CopyKeepsTimesAndReportsEveryFailure) {
    // Times are read as local time and set back the same way, wherever the device is.
    ScopedTimeZone zone("EST5");
    HostFolder dir;
    dir.write("src", std::string(5000, 's'));
    dir.write("old", "keep");
    // In EST5, five hours from UTC, a conversion made on only one side would put the time 18000
    // seconds off this stamp.
    uint32_t stamp = 1000000000;
    ASSERT_EQ(SetFileTimes(dir.text("src").c_str(), nullptr, &stamp, nullptr), 1);
    EXPECT_EQ(GetFileModifyTime(dir.text("src").c_str()), stamp);
    // With 1 as the last argument an existing target is refused and keeps its content.
    EXPECT_EQ(CopyFileData(dir.text("src").c_str(), dir.text("old").c_str(), 1), 0);
    EXPECT_EQ(dir.read("old"), "keep");
    ASSERT_EQ(CopyFileData(dir.text("src").c_str(), dir.text("copy").c_str(), 1), 1);
    EXPECT_EQ(dir.read("copy"), std::string(5000, 's'));
    EXPECT_EQ(GetFileModifyTime(dir.text("copy").c_str()), GetFileModifyTime(dir.text("src").c_str()));
    // A copy onto itself, in any letter case, leaves the file as it was.
    EXPECT_EQ(CopyFileData(dir.text("src").c_str(), dir.text("SRC").c_str(), 0), 0);
    EXPECT_EQ(dir.read("src"), std::string(5000, 's'));
    EXPECT_EQ(CopyFileData(dir.text("none").c_str(), dir.text("x").c_str(), 0), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.host("x")));
    {
        // The limit holds for this block alone; the 5000 bytes of src cannot fit, so the copy
        // breaks off after it has begun.
        WriteLimit full(1000);
        EXPECT_EQ(CopyFileData(dir.text("src").c_str(), dir.text("partial").c_str(), 0), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.host("partial"))) << "no half copy is left";
}

// Success is 0 for the status and delete calls, with -1 for failure, but 1 for renaming and
// creating folders, with 0 for failure.
TEST(FileOperations, StatusRenameDeleteAndFolders) {
    HostFolder dir;
    dir.write("f", "abc");
    FileStat stat;
    ASSERT_EQ(StatFile(dir.text("f").c_str(), &stat), 0);
    EXPECT_EQ(stat.size, 3u);
    EXPECT_EQ(stat.mode, kStatFile);
    EXPECT_EQ(stat.linkCount, 1u);
    EXPECT_EQ(StatFile(dir.text("none").c_str(), &stat), -1);
    FileStream* stream = OpenStream(dir.text("f").c_str(), "rb");
    EXPECT_EQ(StatStream(stream, &stat), 0);
    FileClose(stream);

    EXPECT_EQ(RenameFile(dir.text("f").c_str(), dir.text("g").c_str()), 1);
    dir.write("h", "new");
    // A plain rename does not overwrite: h stays where it is, and the replacing rename on the next
    // line can still move it over g.
    EXPECT_EQ(RenameFile(dir.text("h").c_str(), dir.text("g").c_str()), 0);
    EXPECT_EQ(ReplaceFileByRename(dir.text("h").c_str(), dir.text("g").c_str()), 1);
    EXPECT_EQ(dir.read("g"), "new");
    EXPECT_EQ(DeleteFileByName(dir.text("g").c_str()), 0);
    EXPECT_EQ(DeleteFileByName(dir.text("g").c_str()), -1);

    EXPECT_EQ(CreateFolder(dir.text("made").c_str(), 0), 1);
    EXPECT_TRUE(std::filesystem::is_directory(dir.host("made")));
    // Refused in turn are a folder that exists, one whose parent is missing, since parents are not
    // made along the way, and a wildcard as a name, though the host itself would allow it.
    EXPECT_EQ(CreateFolder(dir.text("made").c_str(), 0), 0);
    EXPECT_EQ(CreateFolder(dir.text("no\\deeper").c_str(), 0), 0);
    EXPECT_EQ(CreateFolder(dir.text("*").c_str(), 0), 0);
    EXPECT_GT(GetFreeDiskSpace(), 0u);
}

}  // namespace
