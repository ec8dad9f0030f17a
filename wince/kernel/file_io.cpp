// CreateFileW and the calls on an open file handle.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "wince/api/error.h"
#include "wince/api/file.h"
#include "wince/kernel/device_path.h"
#include "wince/kernel/host_file_time.h"
#include "wince/kernel/open_file.h"

using wince::FileHandle;
using wince::SharedFile;

namespace {

#define ERROR_NEGATIVE_SEEK_CODE 131L

// Null when the handle does not stand for an open file; the calls below then fail without setting
// an error of their own.
FileHandle* HandleOf(HANDLE file) {
    return static_cast<FileHandle*>(wince::FindKernelObject(file, wince::KernelKind::File));
}

// Opens the host file; existed tells whether it was there before.
int OpenHostFile(const std::string& path, DWORD creation, bool needRead, bool needWrite, mode_t mode, int hostFlags,
                 bool& existed, bool& readable, bool& writable) {
    // A writer asks for reading as well, so that the descriptor can later serve a reader of the
    // same file without being replaced.
    int access = needWrite ? O_RDWR : O_RDONLY;
    auto open_with = [&](int flags) {
        int fd = open(path.c_str(), flags | hostFlags | access | O_CLOEXEC, mode);
        // A file that may be written but not read still serves a writer.
        if (fd < 0 && errno == EACCES && needWrite && !needRead) {
            fd = open(path.c_str(), flags | hostFlags | O_WRONLY | O_CLOEXEC, mode);
            // The lambda holds access by reference, so this change reaches the readable and
            // writable results below.
            if (fd >= 0) access = O_WRONLY;
        }
        return fd;
    };
    int fd = -1;
    existed = true;
    if (creation == CREATE_NEW || creation == CREATE_ALWAYS || creation == OPEN_ALWAYS) {
        // The exclusive create tells in one step whether the file is new, which a plain O_CREAT
        // would not. When the name is taken, CREATE_NEW fails and the other two go on to open the
        // existing file.
        fd = open_with(O_CREAT | O_EXCL);
        if (fd >= 0) {
            existed = false;
        } else if (errno != EEXIST || creation == CREATE_NEW) {
            return -1;
        }
    }
    // O_TRUNC is not used even for the truncating modes: CreateFileW empties the file itself once
    // sharing has been settled.
    if (fd < 0) fd = open_with(0);
    readable = access != O_WRONLY;
    writable = access != O_RDONLY;
    return fd;
}

// Gives the shared record the access a new handle needs.
bool WidenAccess(SharedFile* shared, int fd, bool readable, bool writable, const std::string& path) {
    // This function takes over fd on each path: it is either closed or handed to the shared
    // record, so the caller must not close it, not even after a failure.
    bool needRead = readable && !shared->readable();
    bool needWrite = writable && !shared->writable();
    if (!needRead && !needWrite) {
        close(fd);
        return true;
    }
    // Pending bytes go out while the record still has the descriptor they were written under.
    if (!shared->Flush()) {
        close(fd);
        return false;
    }
    // The new descriptor may replace the old one if it can do all the old one could. A read-write
    // one replaces a read-only one; a read-only one cannot replace a write-only one, and the file
    // is then opened once more for both.
    if ((readable || !shared->readable()) && (writable || !shared->writable())) {
        shared->ReplaceDescriptor(fd, readable, writable);
        return true;
    }
    close(fd);
    int both = open(path.c_str(), O_RDWR | O_CLOEXEC);
    // When the host does not grant both together, the new handle is refused and the record keeps
    // the descriptor it had.
    if (both < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    shared->ReplaceDescriptor(both, true, true);
    return true;
}

// A new file takes the template's permission bits and, where the user may
// set it, its group; the group goes first, as changing it may clear bits.
bool TakeAccessRights(int fd, HANDLE templateFile, bool owned) {
    // Fails for a template that is not an open file; CreateFileW then removes the file it has just
    // made.
    FileHandle* from = HandleOf(templateFile);
    struct stat st;
    if (!from || fstat(from->file->fd(), &st) != 0) return false;
    // Not a member of that group: the file keeps the user's own group.
    [[maybe_unused]] int grouped = fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    // Set-id and sticky bits are left behind. In a private place the group and others lose their
    // bits too, so a template of 0644 gives 0600. fchmod sets the mode exactly, without the umask.
    mode_t mode = st.st_mode & 0777;
    if (owned) mode &= 0600;
    return fchmod(fd, mode) == 0;
}

}  // namespace

// Each host file has one SharedFile, found by device and inode, and each call adds a FileHandle
// with its own access, share mode and position. The order matters: sharing is checked by path, the
// host file is opened, sharing is checked again on what was opened, and an existing file is
// emptied only after that.
HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES, DWORD creation,
                   DWORD flagsAndAttributes, HANDLE templateFile) {
    // Truncating an existing file needs GENERIC_WRITE, while CREATE_ALWAYS is let through without
    // it.
    if (creation < CREATE_NEW || creation > TRUNCATE_EXISTING ||
        (creation == TRUNCATE_EXISTING && !(access & GENERIC_WRITE))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    wince::HostPath host = wince::MapDevicePath(name);
    if (!host.valid || !host.parentFound) {
        SetLastError(name && *name ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME);
        return INVALID_HANDLE_VALUE;
    }
    if (host.isRoot) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    bool truncate = creation == CREATE_ALWAYS || creation == TRUNCATE_EXISTING;
    // A name that is taken is reported as such, open here or not: callers
    // probing for a free name go on to the next one.
    if (host.exists && creation == CREATE_NEW) {
        SetLastError(ERROR_FILE_EXISTS);
        return INVALID_HANDLE_VALUE;
    }
    // Sharing is checked before anything on disk changes.
    if (host.exists) {
        SharedFile* open = wince::SharedFileOfHostPath(host.path);
        if (open && !open->SharingAllows(access, shareMode)) {
            SetLastError(ERROR_SHARING_VIOLATION);
            return INVALID_HANDLE_VALUE;
        }
    }
    bool existed = false, readable = false, writable = false;
    // What is made in the user's own folders stays the user's own.
    const bool owned = (flagsAndAttributes & FILE_FLAG_PRIVATE) != 0 || host.inPrivateFolder;
    // This mode counts only for a new file, and the host's umask still applies. A new read-only
    // file can be written through this first descriptor, since the mode governs later opens. In a
    // private place 0444 becomes 0400 and 0666 becomes 0600.
    mode_t mode = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    if (owned) mode &= 0600;
    // Emptying the file needs a writable descriptor even when the caller asked just to read. With
    // O_NOFOLLOW a link as the last component is refused in private places.
    int fd = OpenHostFile(host.path, creation, (access & GENERIC_READ) != 0, (access & GENERIC_WRITE) != 0 || truncate,
                          mode, owned ? O_NOFOLLOW : 0, existed, readable, writable);
    if (fd < 0) {
        wince::SetLastErrorFromErrno(errno);
        if (errno == EEXIST) SetLastError(ERROR_FILE_EXISTS);
        return INVALID_HANDLE_VALUE;
    }
    struct stat st;
    // The host opens a folder for reading without complaint, so folders have to be turned away
    // here.
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // The template matters for a new file only. If it cannot be used, the new file is removed
    // again and the failed call leaves nothing behind.
    if (!existed && templateFile && templateFile != INVALID_HANDLE_VALUE &&
        !TakeAccessRights(fd, templateFile, owned)) {
        close(fd);
        unlink(host.path.c_str());
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_HANDLE_VALUE;
    }
    SharedFile* shared = wince::FindSharedFile(st.st_dev, st.st_ino);
    if (shared) {
        // The earlier check went by path and before the open. This one goes by the device and
        // inode really opened, so it also covers a file reached under another name.
        if (!shared->SharingAllows(access, shareMode)) {
            close(fd);
            SetLastError(ERROR_SHARING_VIOLATION);
            return INVALID_HANDLE_VALUE;
        }
        // WidenAccess has already disposed of fd when it fails.
        if (!WidenAccess(shared, fd, readable, writable, host.path)) return INVALID_HANDLE_VALUE;
    } else {
        // From here on the descriptor belongs to the shared record, and no path below closes it
        // directly.
        shared = wince::AddSharedFile(fd, readable, writable, st.st_dev, st.st_ino, st.st_size);
    }
    auto handle = std::make_unique<FileHandle>();
    handle->access = access;
    handle->share = shareMode;
    handle->file = shared;
    // The record keeps a plain pointer; ownership stays with the unique_ptr and passes to the
    // kernel object below.
    shared->handles.push_back(handle.get());
    if (truncate && existed && !shared->Truncate(0)) {
        // The error is kept across Close, which may set another.
        DWORD error = GetLastError();
        handle->Close();
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE result = wince::AddKernelObject(std::move(handle));
    // ERROR_ALREADY_EXISTS comes with a valid handle here and is no failure: it tells the caller
    // that OPEN_ALWAYS or CREATE_ALWAYS met an existing file.
    SetLastError(existed && (creation == CREATE_ALWAYS || creation == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                   : ERROR_SUCCESS);
    return result;
}

// Reads at this handle's own position and moves it by what was really read: at position 10, with
// 100 bytes asked and 4 delivered, it becomes 14 and bytesRead is 4. Zero bytes moved still counts
// as success.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPVOID) {
    if (bytesRead) *bytesRead = 0;
    FileHandle* handle = HandleOf(file);
    if (!handle) return FALSE;
    // The handle must have asked for reading, and the shared descriptor must be able to do it.
    if (!(handle->access & GENERIC_READ) || !handle->file->readable()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    int64_t moved = handle->file->Read(handle->position, buffer, bytesToRead);
    if (moved < 0) return FALSE;
    handle->position += moved;
    if (bytesRead) *bytesRead = static_cast<DWORD>(moved);
    return TRUE;
}

// The counterpart of ReadFile. Positions belong to handles, not to the shared file, so a write
// through one handle does not move another's position.
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPVOID) {
    if (bytesWritten) *bytesWritten = 0;
    FileHandle* handle = HandleOf(file);
    if (!handle) return FALSE;
    if (!(handle->access & GENERIC_WRITE) || !handle->file->writable()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    int64_t moved = handle->file->Write(handle->position, buffer, bytesToWrite);
    if (moved < 0) return FALSE;
    handle->position += moved;
    if (bytesWritten) *bytesWritten = static_cast<DWORD>(moved);
    return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method) {
    FileHandle* handle = HandleOf(file);
    if (!handle) return INVALID_SET_FILE_POINTER;
    // With a high half the two form one signed 64-bit distance and the low half counts as
    // unsigned: high 1, low 5 is 0x100000005, and -1 in both is -1. Without it the low half
    // carries its own sign.
    int64_t move = distanceHigh
                       ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                              static_cast<uint32_t>(distance))
                       : static_cast<int64_t>(distance);
    // An unknown method yields -1, which the test below turns into an error.
    int64_t base = method == FILE_BEGIN     ? 0
                   : method == FILE_CURRENT ? handle->position
                   : method == FILE_END     ? handle->file->Size()
                                            : -1;
    if (base < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    int64_t target = base + move;
    if (target < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK_CODE);
        return INVALID_SET_FILE_POINTER;
    }
    // Set only after all checks, so a failed seek leaves the position alone. A target past the end
    // is accepted and does not change the file by itself.
    handle->position = target;
    if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(target) >> 32);
    // A low half of 0xFFFFFFFF looks just like INVALID_SET_FILE_POINTER, so the caller needs a
    // cleared last error to tell success from failure.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(static_cast<uint64_t>(target) & 0xFFFFFFFFu);
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
    FileHandle* handle = HandleOf(file);
    if (!handle) return INVALID_FILE_SIZE;
    uint64_t size = static_cast<uint64_t>(handle->file->Size());
    if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
    // As in SetFilePointer, a low half equal to INVALID_FILE_SIZE is told from a failure by the
    // last error.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

// The handle's position becomes the file's size, so the caller seeks to the wanted end first.
BOOL SetEndOfFile(HANDLE file) {
    FileHandle* handle = HandleOf(file);
    if (!handle) return FALSE;
    if (!(handle->access & GENERIC_WRITE)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return handle->file->Truncate(handle->position) ? TRUE : FALSE;
}

// Two stages: Flush hands pending bytes to the host, and fsync then forces them onto the disk.
// EINVAL is how the host says that this kind of file cannot be synced, and it counts as success.
BOOL FlushFileBuffers(HANDLE file) {
    FileHandle* handle = HandleOf(file);
    if (!handle) return FALSE;
    if (!handle->file->Flush()) return FALSE;
    if (fsync(handle->file->fd()) != 0 && errno != EINVAL) {
        wince::SetLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite) {
    FileHandle* handle = HandleOf(file);
    if (!handle) return FALSE;
    wince::HostFileTimes times;
    // Pending bytes are written first so that the last write time takes them into account.
    if (!handle->file->Flush() || !wince::ReadHostFileTimes(handle->file->fd(), std::string(), times)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (creation) *creation = times.creation;
    if (lastAccess) *lastAccess = times.lastAccess;
    if (lastWrite) *lastWrite = times.lastWrite;
    return TRUE;
}

BOOL SetFileTime(HANDLE file, const FILETIME*, const FILETIME* lastAccess, const FILETIME* lastWrite) {
    FileHandle* handle = HandleOf(file);
    if (!handle) return FALSE;
    if (!(handle->access & GENERIC_WRITE)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Pending bytes go out first, or their write-back would stamp a new time.
    if (!handle->file->Flush()) return FALSE;
    // The host keeps no settable creation time; it is left as it is.
    timespec times[2];
    // UTIME_OMIT leaves a time the caller passed as null unchanged.
    times[0] = lastAccess ? wince::HostTimeFromFileTime(*lastAccess) : timespec{0, UTIME_OMIT};
    times[1] = lastWrite ? wince::HostTimeFromFileTime(*lastWrite) : timespec{0, UTIME_OMIT};
    if (futimens(handle->file->fd(), times) != 0) {
        wince::SetLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}
