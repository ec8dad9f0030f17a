/*
 * Changes files by name: it deletes, renames and copies them, makes folders and creates temporary
 * files. Paths arrive as narrow text and are widened just before a system call; one that does not
 * convert fails the operation. Copies run through the stream layer, while the temporary files are
 * created empty, closed again and handed back by name, so the caller opens them anew. Making a
 * folder moves the current folder for a while, which changes what relative paths mean until it is
 * put back.
 */
#include "base/files/file_operations.h"

#include "base/files/file_search.h"
#include "base/files/file_status.h"
#include "base/files/file_stream.h"
#include "base/files/paths.h"
#include "base/files/wide_path.h"
#include "base/memory/allocator.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "wince/api/error.h"
#include "wince/api/file.h"
#include "wince/api/process.h"
#include "wince/api/random.h"

namespace {

constexpr int kCopyBlockSize = 2048;
// The last number tried, not the count: the loops run from 0 to 9998 inclusive, which gives 9999
// names.
constexpr int kMaxTempNumber = 9998;
// Sixteen hexadecimal digits: a name no one can guess, so none is planted in time.
constexpr int kPrivateTempRandomBytes = 8;
constexpr int kPrivateTempAttempts = 8;
const WCHAR kSaveTempPrefix[] = u"~qwk";

// Creates the file only if no file of that name exists (no race with anyone
// creating it in between). 1 made, 0 the name is taken, -1 another failure.
int CreateExclusively(const char* path, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    WCHAR wide[kWidePathSize];
    if (!ToWidePath(path, wide)) return -1;
    HANDLE file = CreateFileW(wide, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, flags, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? 0 : -1;
    }
    return CloseHandle(file) ? 1 : -1;
}

int Rename(const char* oldPath, const char* newPath, DWORD flags) {
    WCHAR oldWide[kWidePathSize], newWide[kWidePathSize];
    if (!ToWidePath(oldPath, oldWide) || !ToWidePath(newPath, newWide)) return 0;
    return MoveFileExW(oldWide, newWide, flags) ? 1 : 0;
}

// The user's private \Temp, else the current folder; with a trailing backslash.
void TempFolder(char* folder) {
    if (IsFolder("\\Temp")) {
        StrCopy(folder, "\\Temp");
    } else {
        GetCurrentFolder(folder, kMaxPathLength + 1);
    }
    SetTrailingBackslash(folder, 1);
}

}  // namespace

// Success is 0 and failure -1 here, unlike the rename and copy functions, which give 1 and 0.
int DeleteFileByName(const char* path) {
    WCHAR wide[kWidePathSize];
    if (!ToWidePath(path, wide)) return -1;
    return DeleteFileW(wide) ? 0 : -1;
}

// Without the replace flag a rename onto an existing name fails and leaves that file alone. The
// copy flag lets a file move to another volume.
int RenameFile(const char* oldPath, const char* newPath) { return Rename(oldPath, newPath, MOVEFILE_COPY_ALLOWED); }

int ReplaceFileByRename(const char* newFile, const char* target) {
    return Rename(newFile, target, MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

int SetFileAttributesText(const char* path, uint32_t attributes) {
    WCHAR wide[kWidePathSize];
    if (!ToWidePath(path, wide)) return 0;
    return SetFileAttributesW(wide, attributes) ? 1 : 0;
}

int CopyFileData(const char* source, const char* target, int failIfExists) {
    if (failIfExists && FileExists(target)) return 0;
    // A file copied onto itself would be emptied by opening the target.
    char sourcePath[kMaxPathLength + 1], targetPath[kMaxPathLength + 1];
    MakeAbsolutePath(source, sourcePath);
    MakeAbsolutePath(target, targetPath);
    if (StrCmpNoCase(sourcePath, targetPath) == 0) return 0;
    char* buffer = static_cast<char*>(MemAlloc(kCopyBlockSize));
    if (!buffer) return 0;
    uint32_t creation = 0, modification = 0, access = 0;
    // Read before the source is opened for copying, so the access time kept is the one from before
    // this copy read the file.
    int haveTimes = GetFileTimes(source, &creation, &modification, &access);
    FileStream* in = OpenStream(source, "rb");
    // A source that cannot be opened or measured gives -1, and then the target is not opened.
    // Opening it with "wb" would already empty an existing file.
    int32_t size = in ? GetFileStreamSize(in) : -1;
    FileStream* out = in && size >= 0 ? OpenStream(target, "wb") : nullptr;
    bool copied = out != nullptr;
    // A short read or write stops the copy; it is reported, not taken for done.
    for (int32_t done = 0; copied && done < size;) {
        // The last block is the remainder: 5000 bytes go as 2048, 2048 and 904. An empty source
        // skips the loop and leaves an empty target, which counts as copied.
        int32_t block = size - done < kCopyBlockSize ? size - done : kCopyBlockSize;
        copied = FileRead(buffer, 1, block, in) == block && FileWrite(buffer, 1, block, out) == block;
        done += block;
    }
    if (in) FileClose(in);
    // A copy that is to take another file's place is on the disk first.
    if (out && FileCommit(out) != 1) copied = false;
    // The close comes after the commit because it frees the stream. Its result counts too, since a
    // failed close may mean lost data.
    if (out && FileClose(out) != 0) copied = false;
    MemFree(buffer);
    if (!copied) {
        // Only a target this call opened is removed; when out is null the file of that name was
        // not touched.
        if (out) DeleteFileByName(target);
        return 0;
    }
    // Set last, for two reasons: writing would change the times again, and SetFileTimes opens the
    // target by name, which the "wb" stream, sharing nothing, would refuse while open.
    if (haveTimes) SetFileTimes(target, &creation, &modification, &access);
    return 1;
}

int CreateFolder(const char* path, int enter) {
    char remembered[kMaxPathLength + 1];
    GetDriveFolder(remembered, sizeof remembered);
    char folder[kMaxPathLength + 1], name[kMaxPathLength + 1], extension[kMaxPathLength + 1];
    int flags = SplitPathInto(path, nullptr, folder, name, extension);
    if (flags & kPathHasWildcards) return 0;
    int folderLength = StrLen(folder);
    // The trailing backslash goes, but the root keeps its own: "\Docs\" becomes "\Docs", while "\"
    // has length 1 and stays.
    if (folderLength > 1 && folder[folderLength - 1] == '\\') folder[folderLength - 1] = 0;
    // An empty folder part means the new folder belongs in the current one, so no change is
    // needed.
    if (folder[0] && ChangeCurrentFolder(folder) != 0) {
        ChangeCurrentFolder(remembered);
        return 0;
    }
    char current[kMaxPathLength + 1], full[kMaxPathLength + 1];
    // Read back after the change, so that the system call gets a full path even when the caller
    // gave a relative one.
    GetCurrentFolder(current, sizeof current);
    MergePath(full, nullptr, current, name, extension);
    WCHAR wide[kWidePathSize];
    int created = ToWidePath(full, wide) && CreateDirectoryW(wide, nullptr) ? 1 : 0;
    // The program stays in the new folder only if that was asked for, the folder was made and
    // entering it worked. Every other outcome returns to the remembered folder.
    if (!(enter && created && ChangeCurrentFolder(full) == 0)) ChangeCurrentFolder(remembered);
    return created;
}

int MakeTempFileName(const char* prefix, char* out) {
    char folder[kMaxPathLength + 1];
    TempFolder(folder);
    for (int n = 0; n <= kMaxTempNumber; ++n) {
        char name[kMaxPathLength + 2];
        // The buffer holds one character more than a path may have, so a name that is too long can
        // be told from one that just fits.
        if (FormatText(name, sizeof name, "%s%s%d.tmp", folder, prefix ? prefix : "", n) > kMaxPathLength) break;
        int made = CreateExclusively(name);
        // Only a taken name is worth another number; a different failure ends the search.
        if (made < 0) break;
        if (made == 1) {
            StrCopy(out, name);
            return 1;
        }
    }
    out[0] = 0;
    return 0;
}

int MakePrivateTempFile(const char* prefix, char* out) {
    char folder[kMaxPathLength + 1];
    TempFolder(folder);
    for (int attempt = 0; attempt < kPrivateTempAttempts; ++attempt) {
        uint8_t random[kPrivateTempRandomBytes];
        if (!CeGenRandom(sizeof random, random)) break;
        char digits[2 * kPrivateTempRandomBytes + 1];
        // Each byte becomes two digits, so 0x0A gives "0a". The size 3 leaves room for the closing
        // zero, which the next byte's digits overwrite.
        for (int i = 0; i < kPrivateTempRandomBytes; ++i) FormatText(digits + 2 * i, 3, "%02x", random[i]);
        char name[kMaxPathLength + 2];
        if (FormatText(name, sizeof name, "%s%s%s.tmp", folder, prefix ? prefix : "", digits) > kMaxPathLength) break;
        const int made = CreateExclusively(name, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_PRIVATE);
        if (made < 0) break;
        if (made == 1) {
            StrCopy(out, name);
            return 1;
        }
    }
    out[0] = 0;
    return 0;
}

void DeleteLeftoverSaveFiles(const char* folder) {
    WCHAR wide[kWidePathSize];
    char full[kMaxPathLength + 1];
    MakeAbsolutePath(folder && *folder ? folder : ".", full);
    if (ToWidePath(full, wide)) QwkDeleteLeftoverFiles(wide, kSaveTempPrefix);
}

int MakeSaveTempFile(const char* target, const char* like, char* out) {
    out[0] = 0;
    char full[kMaxPathLength + 1], folder[kMaxPathLength + 1];
    MakeAbsolutePath(target, full);
    FolderOfPath(full, folder);
    // Done before the new file is created, so the clean-up cannot meet the file this call is about
    // to make.
    DeleteLeftoverSaveFiles(folder);
    WCHAR wide[kWidePathSize];
    HANDLE model = nullptr;
    DWORD flags = FILE_ATTRIBUTE_NORMAL;
    if (like && FileExists(like)) {
        // Reuses full, which is free again because the target's folder has already been taken from
        // it.
        MakeAbsolutePath(like, full);
        model = ToWidePath(full, wide)
                    ? CreateFileW(wide, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr)
                    : INVALID_HANDLE_VALUE;
        if (model == INVALID_HANDLE_VALUE) {
            model = nullptr;
            flags = FILE_FLAG_PRIVATE;
        }
    }
    char name[32];
    int made = 0;
    for (int n = 0; n <= kMaxTempNumber && made == 0; ++n) {
        // The name must start with the text of kSaveTempPrefix, or the clean-up would not find it.
        // The longest, "~qwk4294967295-9998.tmp", has 23 characters and fits the 32 bytes.
        FormatText(name, sizeof name, "~qwk%u-%d.tmp", static_cast<unsigned>(GetCurrentProcessId()), n);
        if (!JoinFolderAndName(folder, out, name) || !ToWidePath(out, wide)) break;
        HANDLE file = CreateFileW(wide, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, flags, model);
        if (file != INVALID_HANDLE_VALUE) {
            made = CloseHandle(file) ? 1 : -1;
        } else if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
            made = -1;
        }
    }
    // Closed only after the loop, since each attempt passes the model to CreateFileW again.
    if (model) CloseHandle(model);
    // By now out may hold the last name tried, so a failure has to empty it.
    if (made != 1) out[0] = 0;
    return made == 1 ? 1 : 0;
}
