/*
 * Checks the file calls against a real temporary folder on the host: creation modes, sharing,
 * buffering, seeking, searching, renaming, attributes and times. Most tests prepare files through
 * HostFolder, act on them through device names and handles, and then look at the host folder again
 * to see what really arrived. Written data may stay buffered while a handle is open, so the host
 * content of a written file is compared after its handles are closed. GetLastError is read right
 * after the call it belongs to, before another call can change it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/support/host_folder.h"
#include "tests/support/write_limit.h"
#include "wince/api/error.h"
#include "wince/api/file.h"

namespace {

// The null security and template arguments are the same for all callers; tests that need special
// flags call CreateFileW themselves.
HANDLE Open(const std::u16string& name, DWORD access, DWORD share, DWORD creation) {
    return CreateFileW(name.c_str(), access, share, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;

// Moves the file pointer to the start and leaves it after the last byte read, so a caller that
// reads on must seek first. The handle needs read access.
std::string ReadAll(HANDLE h) {
    SetFilePointer(h, 0, nullptr, FILE_BEGIN);
    std::string text(GetFileSize(h, nullptr), '\0');
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(h, text.data(), static_cast<DWORD>(text.size()), &got, nullptr));
    text.resize(got);
    return text;
}

TEST(DeviceFiles, CreationModesAndTheirErrors) {
    HostFolder dir;
    dir.write("old.txt", "previous");
    // The rows run in order in one folder and build on each other: old.txt must keep its content
    // until the last row truncates it. A null contentAfter means that there is no file to look at.
    struct Case {
        const char* name;
        DWORD creation;
        bool opens;
        DWORD error;
        const char* contentAfter;
    } cases[] = {
        {"old.txt", CREATE_NEW, false, ERROR_FILE_EXISTS, "previous"},
        {"new1.txt", CREATE_NEW, true, ERROR_SUCCESS, ""},
        {"missing.txt", OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
        {"old.txt", OPEN_EXISTING, true, ERROR_SUCCESS, "previous"},
        {"old.txt", OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "previous"},
        {"new2.txt", OPEN_ALWAYS, true, ERROR_SUCCESS, ""},
        {"new3.txt", CREATE_ALWAYS, true, ERROR_SUCCESS, ""},
        {"nofolder/x.txt", CREATE_ALWAYS, false, ERROR_PATH_NOT_FOUND, nullptr},
        {"old.txt", CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(c.creation));
        HANDLE h = Open(dir.device(c.name), kReadWrite, 0, c.creation);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
        // A successful open also sets the last error. The row for new1.txt follows a failed one
        // and still expects ERROR_SUCCESS, and opening or replacing an existing file reports
        // ERROR_ALREADY_EXISTS although the handle is valid.
        EXPECT_EQ(GetLastError(), c.error);
        if (h != INVALID_HANDLE_VALUE) {
            EXPECT_TRUE(CloseHandle(h));
        }
        if (c.contentAfter) {
            EXPECT_EQ(dir.read(c.name), c.contentAfter);
        }
    }
}

TEST(DeviceFiles, APrivateFileIsTheOwnersAloneAndNeverOpenedThroughALink) {
    HostFolder dir;
    HANDLE h =
        CreateFileW(dir.device("own.txt").c_str(), kReadWrite, 0, nullptr, OPEN_ALWAYS, FILE_FLAG_PRIVATE, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(h));
    const auto perms = std::filesystem::status(dir.host("own.txt")).permissions();
    // Masking with all leaves the nine permission bits, which must be exactly read and write for
    // the owner, 0600.
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    dir.write("target.txt", "kept");
    std::filesystem::create_symlink(dir.host("target.txt"), dir.host("link.txt"));
    // OPEN_ALWAYS would normally open the existing target; with the private flag the link itself
    // makes the call fail.
    h = CreateFileW(dir.device("link.txt").c_str(), kReadWrite, 0, nullptr, OPEN_ALWAYS, FILE_FLAG_PRIVATE, nullptr);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    EXPECT_EQ(dir.read("target.txt"), "kept");
    // Without the flag the link is an ordinary name.
    h = Open(dir.device("link.txt"), kReadWrite, 0, OPEN_EXISTING);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
}

TEST(DeviceFiles, ShareModesBetweenHandlesOfThisProcess) {
    HostFolder dir;
    dir.write("doc.qwd", "abc");
    std::u16string name = dir.device("doc.qwd");
    HANDLE reader = Open(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    HANDLE second = Open(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_NE(second, INVALID_HANDLE_VALUE);
    CloseHandle(second);
    // A writer is refused while a reader allows only readers, and nothing is truncated.
    EXPECT_EQ(Open(name, GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(dir.read("doc.qwd"), "abc");
    EXPECT_FALSE(DeleteFileW(name.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(MoveFileW(name.c_str(), dir.device("moved").c_str()));
    // Creating a new file under a name that is taken says so, open or not.
    EXPECT_EQ(Open(name, GENERIC_WRITE, 0, CREATE_NEW), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    CloseHandle(reader);

    HANDLE exclusive = Open(name, kReadWrite, 0, OPEN_EXISTING);
    ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
    // Sharing is checked in both directions. This request would allow anything, but the open
    // handle was made with a share mode of 0 and refuses it.
    EXPECT_EQ(Open(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(exclusive);
    // Both handles are closed by now, so the delete that failed above succeeds.
    EXPECT_TRUE(DeleteFileW(name.c_str()));
}

TEST(DeviceFiles, WritesAreSeenByEveryHandleAndReachTheDiskAtClose) {
    HostFolder dir;
    std::u16string name = dir.device("log.txt");
    HANDLE writer = Open(name, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
    // The reader has to allow FILE_SHARE_WRITE because the writer is already open; without it this
    // open would be a sharing violation.
    HANDLE reader = Open(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    for (char c : std::string("hello")) ASSERT_TRUE(WriteFile(writer, &c, 1, &done, nullptr));
    // Size and content are asked through the other handle while the writer is still open, so bytes
    // that wait in a buffer must already be visible here.
    EXPECT_EQ(GetFileSize(reader, nullptr), 5u);
    EXPECT_EQ(ReadAll(reader), "hello");
    // The reader cannot write through its own handle.
    EXPECT_FALSE(WriteFile(reader, "x", 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(CloseHandle(writer));
    EXPECT_TRUE(CloseHandle(reader));
    EXPECT_EQ(dir.read("log.txt"), "hello");
    // A closed handle is no longer known, so a second close fails instead of touching another
    // file.
    EXPECT_FALSE(CloseHandle(reader));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A write-back forced by another call (here a folder search) that fails is
// still reported, by the close of the handle that wrote.
TEST(DeviceFiles, AFailedWriteBackIsReportedAtTheClose) {
    HostFolder dir;
    HANDLE h = Open(dir.device("late.bin"), GENERIC_WRITE, 0, CREATE_ALWAYS);
    std::string data(3000, 'd');
    DWORD done = 0;
    // The write succeeds because the data is only buffered at this point.
    ASSERT_TRUE(WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &done, nullptr));
    {
        // The limit ends with this block. By the time of CloseHandle nothing hinders writing any
        // more, so the FALSE there must come from the failure remembered during the search.
        WriteLimit full(1000);
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW(dir.device("*").c_str(), &found);
        ASSERT_NE(search, INVALID_HANDLE_VALUE);
        FindClose(search);
    }
    EXPECT_FALSE(CloseHandle(h));
}

// Random reads, writes and seeks through two handles agree with a plain model.
TEST(DeviceFiles, BufferedTransfersAgreeWithAModel) {
    HostFolder dir;
    std::u16string name = dir.device("model.bin");
    // The elements of a braced list are evaluated from left to right, so the first call has
    // created the file before the second one opens it.
    HANDLE handles[2] = {Open(name, kReadWrite, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS),
                         Open(name, kReadWrite, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING)};
    std::string model;
    // Each handle has its own position, while the content in model is common to both.
    size_t positions[2] = {0, 0};
    // The fixed seed gives the same sequence on every run, so a reported step number can be
    // reproduced.
    std::mt19937 random(7);
    for (int step = 0; step < 3000; ++step) {
        int which = random() % 2;
        HANDLE h = handles[which];
        size_t& pos = positions[which];
        int op = random() % 3;
        // About one transfer in four is large, 20000 to 39999 bytes, and the others are 1 to 40
        // bytes, so small buffered pieces mix with big blocks.
        size_t count = random() % 4 == 0 ? 20000 + random() % 20000 : 1 + random() % 40;
        if (op == 0) {
            std::string data(count, static_cast<char>('a' + step % 26));
            DWORD done = 0;
            ASSERT_TRUE(WriteFile(h, data.data(), static_cast<DWORD>(count), &done, nullptr));
            // Writing beyond the end fills the gap with zeros. With a size of 10, a position of 15
            // and 3 bytes, the model grows to 18 and bytes 10 to 14 are zero.
            if (model.size() < pos + count) model.resize(pos + count, '\0');
            model.replace(pos, count, data);
            pos += count;
        } else if (op == 1) {
            std::string data(count, '?');
            DWORD done = 0;
            ASSERT_TRUE(ReadFile(h, data.data(), static_cast<DWORD>(count), &done, nullptr));
            size_t expected = pos >= model.size() ? 0 : std::min(count, model.size() - pos);
            ASSERT_EQ(done, expected) << "step " << step;
            ASSERT_EQ(data.substr(0, done), model.substr(pos, done)) << "step " << step;
            pos += done;
        } else {
            // The position can lie up to 9 bytes beyond the end, which is allowed and does not
            // change the size.
            pos = model.empty() ? 0 : random() % (model.size() + 10);
            ASSERT_EQ(SetFilePointer(h, static_cast<LONG>(pos), nullptr, FILE_BEGIN), pos);
        }
        // Runs after each operation, so a handle must also report growth that came from the other
        // one.
        ASSERT_EQ(GetFileSize(h, nullptr), model.size());
    }
    CloseHandle(handles[0]);
    CloseHandle(handles[1]);
    EXPECT_EQ(dir.read("model.bin"), model);
}

TEST(DeviceFiles, SeekingBeforeTheStartFails) {
    HostFolder dir;
    HANDLE h = Open(dir.device("s.bin"), kReadWrite, 0, CREATE_ALWAYS);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(SetFilePointer(h, 10, nullptr, FILE_BEGIN), 10u);
    // 10 - 20 would be -10. The failed seek must leave the position at 10, which the next line
    // checks.
    EXPECT_EQ(SetFilePointer(h, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 10u);
    // The file is still empty, so 3 before its end is negative. Had the seek to 10 made the file
    // longer, this would have succeeded with 7.
    EXPECT_EQ(SetFilePointer(h, -3, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
    CloseHandle(h);
}

TEST(DeviceFiles, NamesAreFoundInAnyLetterCaseAndKeepTheirSpelling) {
    HostFolder dir;
    std::filesystem::create_directory(dir.host("Letters"));
    dir.write("Letters/Report.TXT", "r");
    HANDLE h = Open(dir.device("LETTERS\\report.txt"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadAll(h), "r");
    CloseHandle(h);
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(dir.device("letters\\REPORT.txt").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // The search returns the spelling on the disk, not the one in the pattern.
    EXPECT_EQ(std::u16string(data.cFileName), u"Report.TXT");
    FindClose(search);
    // A new file in an existing folder takes the spelling it is created with.
    h = Open(dir.device("letters\\New.Qwd"), GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_TRUE(std::filesystem::exists(dir.host("Letters/New.Qwd")));
    // Renaming to another letter case changes the spelling.
    EXPECT_TRUE(MoveFileW(dir.device("Letters\\New.Qwd").c_str(), dir.device("Letters\\new.qwd").c_str()));
    EXPECT_TRUE(std::filesystem::exists(dir.host("Letters/new.qwd")));
}

// Collects the matches in the order the search returns them, with attributes, if given, in step
// with the names. When nothing is found the result is empty and the last error is left for the
// caller to read.
std::vector<std::u16string> FindAll(const std::u16string& pattern, std::vector<DWORD>* attributes = nullptr) {
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        names.push_back(data.cFileName);
        if (attributes) attributes->push_back(data.dwFileAttributes);
    } while (FindNextFileW(search, &data));
    // The loop also ends on a real failure, and only this error code tells the normal end apart.
    // It has to be read before FindClose.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    FindClose(search);
    return names;
}

TEST(DeviceFiles, FindMatchesWildcardsAsTheDeviceDoes) {
    HostFolder dir;
    for (const char* name : {"a.qwd", "B.QWD", "abc", "abd.txt", ".hidden.qwd"}) dir.write(name, "12345");
    std::filesystem::create_directory(dir.host("sub.qwd"));
    using Names = std::vector<std::u16string>;
    // Matching ignores case, but the order goes by character code: the dot comes before B, and
    // capitals before small letters.
    EXPECT_EQ(FindAll(dir.device("*.qwd")), (Names{u".hidden.qwd", u"B.QWD", u"a.qwd", u"sub.qwd"}));
    EXPECT_EQ(FindAll(dir.device("ab?")), (Names{u"abc"}));
    // The pattern .* also matches a name without a dot, so "abc" is found here and *.* below finds
    // all six entries.
    EXPECT_EQ(FindAll(dir.device("ab?.*")), (Names{u"abc", u"abd.txt"}));
    EXPECT_EQ(FindAll(dir.device("*.*")).size(), 6u);
    EXPECT_TRUE(FindAll(dir.device("*.doc")).empty());
    // Relies on FindAll leaving the error of the failed search untouched.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    std::vector<DWORD> attributes;
    FindAll(dir.device("*.qwd"), &attributes);
    // The leading dot makes a file hidden; the folder is reported by its directory attribute.
    EXPECT_EQ(attributes, (std::vector<DWORD>{FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_NORMAL,
                                              FILE_ATTRIBUTE_DIRECTORY}));
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(dir.device("abc").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_FALSE(FindNextFileW(search, &data));
    FindClose(search);
    // A name without wildcards finds that entry only; a folder named with a
    // closing separator names no entry.
    const struct {
        const char* name;
        DWORD error;
    } missing[] = {{"nofolder/*", ERROR_PATH_NOT_FOUND},
                   {"nofolder/abc", ERROR_PATH_NOT_FOUND},
                   {"abx", ERROR_FILE_NOT_FOUND},
                   {"sub.qwd/", ERROR_FILE_NOT_FOUND}};
    // The errors differ by what is absent: the folder on the way gives ERROR_PATH_NOT_FOUND, the
    // last name itself ERROR_FILE_NOT_FOUND.
    for (const auto& m : missing) {
        EXPECT_EQ(FindFirstFileW(dir.device(m.name).c_str(), &data), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), m.error) << m.name;
    }
    EXPECT_EQ(FindAll(dir.device("SUB.qwd")), (Names{u"sub.qwd"}));
}

TEST(DeviceFiles, NamedFoldersMapToTheirHostFolders) {
    HostFolder dir;
    QwkSetDeviceFolder(u"\\Temp", dir.path().c_str());
    HANDLE h = Open(u"\\TEMP\\note.tmp", GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_TRUE(std::filesystem::exists(dir.host("note.tmp")));
    EXPECT_EQ(GetFileAttributesW(u"\\temp"), FILE_ATTRIBUTE_DIRECTORY);
    // The mapped folder shows up in a search of the device root, spelled as it was set.
    EXPECT_EQ(FindAll(u"\\Te*"), (std::vector<std::u16string>{u"Temp"}));
    // Null takes the mapping away while dir still exists, so \Temp does not go on pointing to a
    // removed folder.
    QwkSetDeviceFolder(u"\\Temp", nullptr);
    // By default \Temp is a private folder of this user.
    EXPECT_EQ(GetFileAttributesW(u"\\Temp"), FILE_ATTRIBUTE_DIRECTORY);
}

TEST(DeviceFiles, MoveRefusesToReplaceUnlessAsked) {
    HostFolder dir;
    dir.write("a", "new");
    dir.write("b", "old");
    EXPECT_FALSE(MoveFileW(dir.device("a").c_str(), dir.device("b").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(dir.read("b"), "old");
    EXPECT_TRUE(MoveFileExW(dir.device("a").c_str(), dir.device("b").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(dir.read("b"), "new");
    EXPECT_FALSE(std::filesystem::exists(dir.host("a")));
    // The replacing move has used up "a", so now the source is absent.
    EXPECT_FALSE(MoveFileW(dir.device("a").c_str(), dir.device("c").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(DeviceFiles, AttributesTimesAndFolders) {
    HostFolder dir;
    dir.write("f", "x");
    std::u16string name = dir.device("f");
    EXPECT_EQ(GetFileAttributesW(name.c_str()), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesW(name.c_str()), FILE_ATTRIBUTE_READONLY);
    // Clears the read-only attribute again, because the open below asks for write access.
    EXPECT_TRUE(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesW(dir.device("nothing").c_str()), INVALID_FILE_ATTRIBUTES);

    HANDLE h = Open(name, kReadWrite, 0, OPEN_EXISTING);
    // Together the two halves count units of 100 nanoseconds, and the value is not a multiple of
    // ten. Times stored only to the microsecond would therefore not come back equal.
    FILETIME written{0x12345600u, 0x01C00000u};
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &written));
    FILETIME back{};
    EXPECT_TRUE(GetFileTime(h, nullptr, nullptr, &back));
    EXPECT_EQ(back.dwHighDateTime, written.dwHighDateTime);
    EXPECT_EQ(back.dwLowDateTime, written.dwLowDateTime);
    CloseHandle(h);

    EXPECT_TRUE(CreateDirectoryW(dir.device("Sub").c_str(), nullptr));
    // Folder names also ignore case, so "sub" counts as already there.
    EXPECT_FALSE(CreateDirectoryW(dir.device("sub").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // A folder cannot be opened as a file, and the error is ERROR_ACCESS_DENIED although the name
    // exists.
    EXPECT_EQ(Open(dir.device("sub"), GENERIC_READ, 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ULARGE_INTEGER free{}, total{};
    EXPECT_TRUE(GetDiskFreeSpaceExW(u"\\", &free, &total, nullptr));
    EXPECT_GT(total.QuadPart, 0u);
}

}  // namespace
