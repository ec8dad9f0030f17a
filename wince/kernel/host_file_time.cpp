/*
 * Converts between host times and FILETIMEs by moving the epoch between 1970 and 1601 and scaling
 * to 100-nanosecond ticks; the times read from a file go through FileTimeFromHost as well.
 */
#include "wince/kernel/host_file_time.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace wince {

namespace {
constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
constexpr int64_t kTicksPerSecond = 10000000LL;

FILETIME FromStatx(const statx_timestamp& t) {
    timespec ts{static_cast<time_t>(t.tv_sec), static_cast<long>(t.tv_nsec)};
    return FileTimeFromHost(ts);
}
}  // namespace

FILETIME FileTimeFromHost(const timespec& time) {
    // Second 0 of 1970 gives 11644473600 * 10000000 = 116444736000000000 ticks; nanoseconds short
    // of a full tick are dropped.
    int64_t ticks = (static_cast<int64_t>(time.tv_sec) + kSecondsFrom1601To1970) * kTicksPerSecond + time.tv_nsec / 100;
    // A time before 1601 would become a huge value in the unsigned halves below.
    if (ticks < 0) ticks = 0;
    FILETIME result;
    result.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu);
    result.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32);
    return result;
}

timespec HostTimeFromFileTime(const FILETIME& time) {
    int64_t ticks = static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    timespec result;
    // Dividing before the epoch shift leaves no negative remainder for times from 1601 to 1970, so
    // tv_nsec stays at 0 or above.
    result.tv_sec = static_cast<time_t>(ticks / kTicksPerSecond - kSecondsFrom1601To1970);
    result.tv_nsec = static_cast<long>((ticks % kTicksPerSecond) * 100);
    return result;
}

bool ReadHostFileTimes(int fd, const std::string& path, HostFileTimes& times) {
    struct statx sx;
    // AT_EMPTY_PATH with an empty path asks about the open file itself; path is then ignored.
    int rc = fd >= 0 ? statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx)
                     : statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx);
    if (rc != 0) return false;
    times.lastAccess = FromStatx(sx.stx_atime);
    times.lastWrite = FromStatx(sx.stx_mtime);
    // File systems without a birth time give the last write as creation time.
    times.creation = (sx.stx_mask & STATX_BTIME) ? FromStatx(sx.stx_btime) : times.lastWrite;
    return true;
}

}  // namespace wince
