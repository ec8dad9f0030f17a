// Named mutexes shared by the processes of this user: each name is a lock file
// in the user's runtime folder. Every holder keeps a shared lock on it; a
// creator that can take it exclusively knows it is the first.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>

#include "wince/api/error.h"
#include "wince/api/sync.h"
#include "wince/kernel/device_path.h"
#include "wince/kernel/kernel_object.h"
#include "wince/kernel/utf8.h"

namespace {

struct LockFile {
    int fd = -1;
    ~LockFile() {
        if (fd >= 0) close(fd);
    }
};

// Handles of this process to one name share one lock.
std::map<std::u16string, std::weak_ptr<LockFile>>& NamedLocks() {
    static std::map<std::u16string, std::weak_ptr<LockFile>> locks;
    return locks;
}

class Mutex : public wince::KernelObject {
public:
    explicit Mutex(std::shared_ptr<LockFile> lock) : KernelObject(wince::KernelKind::Mutex), lock_(std::move(lock)) {}

private:
    std::shared_ptr<LockFile> lock_;
};

// A file name for any object name: letters, digits, '-' and '_' kept, the rest as hex.
std::string LockFileName(const std::u16string& name) {
    std::string file;
    for (char16_t c : name) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
            c == u'_') {
            file += static_cast<char>(c);
        } else {
            char hex[8];
            snprintf(hex, sizeof hex, "%%%04x", static_cast<unsigned>(c));
            file += hex;
        }
    }
    return file + ".lock";
}

bool LockRetrying(int fd, int operation) {
    while (flock(fd, operation) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// Takes a shared lock on the name's file; existed tells whether another
// process held it already.
std::shared_ptr<LockFile> OpenNamedLock(const std::u16string& name, bool& existed) {
    std::string folder = wince::RuntimeFolder();
    if (folder.empty()) return nullptr;
    auto lock = std::make_shared<LockFile>();
    lock->fd = open((folder + "/" + LockFileName(name)).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    int gate =
        open((folder + "/" + LockFileName(name) + ".gate").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock->fd < 0 || gate < 0) {
        if (gate >= 0) close(gate);
        return nullptr;
    }
    // The gate makes test-and-share one step for all creators of the name.
    bool ok = LockRetrying(gate, LOCK_EX);
    if (ok) {
        existed = flock(lock->fd, LOCK_EX | LOCK_NB) != 0;
        ok = LockRetrying(lock->fd, LOCK_SH);
    }
    close(gate);
    return ok ? lock : nullptr;
}

}  // namespace

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL, LPCWSTR name) {
    std::shared_ptr<LockFile> lock;
    bool existed = false;
    if (name && *name) {
        std::u16string key(name);
        lock = NamedLocks()[key].lock();
        existed = lock != nullptr;
        if (!lock) {
            lock = OpenNamedLock(key, existed);
            if (!lock) {
                SetLastError(ERROR_ACCESS_DENIED);
                return nullptr;
            }
            NamedLocks()[key] = lock;
        }
    }
    HANDLE handle = wince::AddKernelObject(std::make_unique<Mutex>(std::move(lock)));
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}
