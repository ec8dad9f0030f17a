// Host file times (seconds and nanoseconds since 1970) as device FILETIMEs
// (100-nanosecond steps since 1601), and the three times of a host file.
#pragma once
#include <ctime>
#include <string>

#include "wince/api/types.h"

namespace wince {

FILETIME FileTimeFromHost(const timespec& time);
timespec HostTimeFromFileTime(const FILETIME& time);

struct HostFileTimes {
    FILETIME creation;
    FILETIME lastAccess;
    FILETIME lastWrite;
};
// From an open descriptor (fd >= 0) or else from a host path; false when unreadable.
bool ReadHostFileTimes(int fd, const std::string& path, HostFileTimes& times);

}  // namespace wince
