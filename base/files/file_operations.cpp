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

namespace {

constexpr int kCopyBlockSize = 2048;
constexpr int kMaxTempNumber = 9998;
constexpr int kFirstShortTempNumber = 0x7CFF;

// Creates the file only if no file of that name exists (no race with anyone
// creating it in between). 1 made, 0 the name is taken, -1 another failure.
int CreateExclusively(const char* path) {
    WCHAR wide[kWidePathSize];
    if (!ToWidePath(path, wide)) return -1;
    HANDLE file =
        CreateFileW(wide, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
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

}  // namespace

int DeleteFileByName(const char* path) {
    WCHAR wide[kWidePathSize];
    if (!ToWidePath(path, wide)) return -1;
    return DeleteFileW(wide) ? 0 : -1;
}

int RenameFile(const char* oldPath, const char* newPath) { return Rename(oldPath, newPath, MOVEFILE_COPY_ALLOWED); }

int ReplaceFileByRename(const char* newFile, const char* target) {
    return Rename(newFile, target, MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING);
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
    int haveTimes = GetFileTimes(source, &creation, &modification, &access);
    FileStream* in = OpenStream(source, "rb");
    int32_t size = in ? GetFileStreamSize(in) : -1;
    FileStream* out = in && size >= 0 ? OpenStream(target, "wb") : nullptr;
    bool copied = out != nullptr;
    // A short read or write stops the copy; it is reported, not taken for done.
    for (int32_t done = 0; copied && done < size;) {
        int32_t block = size - done < kCopyBlockSize ? size - done : kCopyBlockSize;
        copied = FileRead(buffer, 1, block, in) == block && FileWrite(buffer, 1, block, out) == block;
        done += block;
    }
    if (in) FileClose(in);
    if (out && FileClose(out) != 0) copied = false;
    MemFree(buffer);
    if (!copied) {
        if (out) DeleteFileByName(target);
        return 0;
    }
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
    if (folderLength > 1 && folder[folderLength - 1] == '\\') folder[folderLength - 1] = 0;
    if (folder[0] && ChangeCurrentFolder(folder) != 0) {
        ChangeCurrentFolder(remembered);
        return 0;
    }
    char current[kMaxPathLength + 1], full[kMaxPathLength + 1];
    GetCurrentFolder(current, sizeof current);
    MergePath(full, nullptr, current, name, extension);
    WCHAR wide[kWidePathSize];
    int created = ToWidePath(full, wide) && CreateDirectoryW(wide, nullptr) ? 1 : 0;
    if (!(enter && created && ChangeCurrentFolder(full) == 0)) ChangeCurrentFolder(remembered);
    return created;
}

int MakeTempFileName(const char* prefix, char* out) {
    char folder[kMaxPathLength + 1];
    if (IsFolder("\\Temp")) {
        StrCopy(folder, "\\Temp");
    } else {
        GetCurrentFolder(folder, sizeof folder);
    }
    SetTrailingBackslash(folder, 1);
    for (int n = 0; n <= kMaxTempNumber; ++n) {
        char name[kMaxPathLength + 2];
        if (FormatText(name, sizeof name, "%s%s%d.tmp", folder, prefix ? prefix : "", n) > kMaxPathLength) break;
        int made = CreateExclusively(name);
        if (made < 0) break;
        if (made == 1) {
            StrCopy(out, name);
            return 1;
        }
    }
    out[0] = 0;
    return 0;
}

int MakeShortTempFileName(const char* folder, int, char* out) {
    if (!folder || !*folder) {
        // \Temp is this user's own folder: the free name may be given back.
        if (!MakeTempFileName("~vl", out)) return 0;
        DeleteFileByName(out);
        return 1;
    }
    for (int n = kFirstShortTempNumber; n >= 0; --n) {
        char name[16];
        FormatText(name, sizeof name, "~vl%04x.tmp", n);
        if (!JoinFolderAndName(folder, out, name)) break;
        int made = CreateExclusively(out);
        if (made < 0) break;
        if (made == 1) return 1;
    }
    out[0] = 0;
    return 0;
}
