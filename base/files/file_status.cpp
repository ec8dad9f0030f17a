/*
 * Reads and sets the times, size and kind of files given by path, and reports free space. Two
 * forms of time are in use: StatFile and the functions built on it deal in seconds of local time,
 * while file stamps and FileClockNow keep the system's 100 ns count in universal time. The two
 * must not be compared with each other.
 */
#include "base/files/file_status.h"

#include "base/files/file_stream.h"
#include "base/files/wide_path.h"
#include "base/numbers/calendar.h"
#include "wince/api/file.h"
#include "wince/api/time.h"

namespace {

uint32_t LocalSeconds(const FILETIME& time) {
    FILETIME local;
    SYSTEMTIME system;
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &system)) return 0;
    return static_cast<uint32_t>(SystemTimeToSeconds(system));
}

// A path that does not convert gives the same value as a failed open, so callers have one test to
// make.
HANDLE OpenByName(const char* path, DWORD access) {
    WCHAR wide[kWidePathSize];
    if (!ToWidePath(path, wide)) return INVALID_HANDLE_VALUE;
    return CreateFileW(wide, access, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

// The result is written only once the file is open; on -1 the caller's structure keeps its old
// content. Times that cannot be read stay 0.
int StatFile(const char* path, FileStat* stat) {
    HANDLE file = OpenByName(path, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) return -1;
    *stat = FileStat{};
    FILETIME creation, access, write;
    if (GetFileTime(file, &creation, &access, &write)) {
        stat->creationTime = LocalSeconds(creation);
        stat->accessTime = LocalSeconds(access);
        stat->modifyTime = LocalSeconds(write);
    }
    stat->size = GetFileSize(file, nullptr);
    CloseHandle(file);
    WCHAR wide[kWidePathSize];
    // The same path was converted when the file was opened, so the result needs no second test.
    ToWidePath(path, wide);
    DWORD attributes = GetFileAttributesW(wide);
    // If the attributes cannot be read, the path is reported as a file.
    stat->mode =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? kStatFolder : kStatFile;
    stat->linkCount = 1;
    return 0;
}

namespace {

uint64_t Ticks(const FILETIME& time) { return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

}  // namespace

// Looks at the folder entry instead of opening the file, so it also works while another handle
// shares nothing. On 0 the stamp is left as it was.
int GetFileStamp(const char* path, FileStamp* stamp) {
    WCHAR wide[kWidePathSize];
    if (!ToWidePath(path, wide)) return 0;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(wide, &data);
    if (search == INVALID_HANDLE_VALUE) return 0;
    FindClose(search);
    stamp->writeTime = Ticks(data.ftLastWriteTime);
    stamp->size = data.nFileSizeLow;
    stamp->id = data.dwOID;
    stamp->attributes = data.dwFileAttributes;
    return 1;
}

// Counts in the same units and universal time as FileStamp's writeTime, so the two can be
// subtracted. 0 means the clock could not be converted.
uint64_t FileClockNow() {
    SYSTEMTIME system;
    FILETIME now;
    GetSystemTime(&system);
    return SystemTimeToFileTime(&system, &now) ? Ticks(now) : 0;
}

// By the full name: a relative name may mean another file after a change of folder.
int StatStream(FileStream* stream, FileStat* stat) { return stream ? StatFile(stream->fullName, stat) : -1; }

// Null outputs are skipped, and on failure none of them is written.
int GetFileTimes(const char* path, uint32_t* creation, uint32_t* modification, uint32_t* access) {
    FileStat stat;
    if (StatFile(path, &stat) != 0) return 0;
    if (creation) *creation = stat.creationTime;
    if (modification) *modification = stat.modifyTime;
    if (access) *access = stat.accessTime;
    return 1;
}

uint32_t GetFileModifyTime(const char* path) {
    uint32_t modification = 0;
    return GetFileTimes(path, nullptr, &modification, nullptr) ? modification : 0;
}

int SetFileTimes(const char* path, const uint32_t* creation, const uint32_t* modification, const uint32_t* access) {
    HANDLE file = OpenByName(path, GENERIC_WRITE);
    if (file == INVALID_HANDLE_VALUE) return 0;
    FILETIME times[3];
    // This is the order SetFileTime takes, not that of the parameters: access comes second and
    // modification third.
    const uint32_t* seconds[3] = {creation, access, modification};
    for (int i = 0; i < 3; ++i) {
        if (!seconds[i]) continue;
        // The seconds are local time, as StatFile gives them; the file keeps universal time.
        FILETIME local;
        SecondsToFileTime(static_cast<int32_t>(*seconds[i]), &local.dwHighDateTime, &local.dwLowDateTime);
        if (!LocalFileTimeToFileTime(&local, &times[i])) times[i] = local;
    }
    BOOL set = SetFileTime(file, creation ? &times[0] : nullptr, access ? &times[1] : nullptr,
                           modification ? &times[2] : nullptr);
    // The close stands first so that it runs even when setting the times failed.
    return CloseHandle(file) && set ? 1 : 0;
}

// Measures the volume that holds the root folder. A failed query gives 0, as a full volume does.
uint32_t GetFreeDiskSpace() {
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(u"\\", &available, nullptr, nullptr)) return 0;
    return available.QuadPart > 0xFFFFFFFFull ? 0x8FFFFFFFu : static_cast<uint32_t>(available.QuadPart);
}
