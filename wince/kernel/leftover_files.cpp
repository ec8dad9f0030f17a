// Files that a killed copy of the program left behind in the middle of a save.
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "wince/api/file.h"
#include "wince/kernel/device_path.h"
#include "wince/kernel/open_file.h"
#include "wince/kernel/utf8.h"

namespace {

// The process id in name = prefix digits '-' ... ".tmp"; 0 when it is not such a name.
pid_t MakerOf(const std::string& name, const std::string& prefix) {
    const size_t suffix = 4;
    if (name.size() <= prefix.size() + suffix || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix, suffix, ".tmp") != 0) {
        return 0;
    }
    const char* digits = name.c_str() + prefix.size();
    char* end = nullptr;
    errno = 0;
    long pid = std::strtol(digits, &end, 10);
    if (end == digits || *end != '-' || errno != 0 || pid <= 0 || pid > 0x3FFFFFFF) return 0;
    return static_cast<pid_t>(pid);
}

// A process that runs, or that another user runs, is alive.
bool Runs(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

int QwkDeleteLeftoverFiles(LPCWSTR deviceFolder, LPCWSTR prefix) {
    if (!deviceFolder || !prefix || !*prefix) return 0;
    wince::HostPath folder = wince::MapDevicePath(deviceFolder);
    if (!folder.exists) return 0;
    const std::string start = wince::Utf16ToUtf8(prefix);
    DIR* dir = opendir(folder.path.c_str());
    if (!dir) return 0;
    int deleted = 0;
    while (dirent* entry = readdir(dir)) {
        pid_t maker = MakerOf(entry->d_name, start);
        if (maker == 0 || maker == getpid() || Runs(maker)) continue;
        std::string path = folder.path + "/" + entry->d_name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) continue;
        if (wince::SharedFileOfHostPath(path)) continue;
        deleted += unlink(path.c_str()) == 0;
    }
    closedir(dir);
    return deleted;
}
