// Calls on files and folders by name: attributes, delete, move, folders, free space.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "wince/api/error.h"
#include "wince/api/file.h"
#include "wince/kernel/device_path.h"
#include "wince/kernel/file_attributes.h"
#include "wince/kernel/open_file.h"
#include "wince/kernel/utf8.h"

namespace {

#define ERROR_NOT_SAME_DEVICE_CODE 17L

// The host path of an existing entry, or false with the device's error.
bool ExistingEntry(LPCWSTR name, wince::HostPath& host) {
    // A missing folder on the way and a missing last component give different errors, so callers
    // can tell them apart.
    host = wince::MapDevicePath(name);
    if (!host.valid || !host.parentFound) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (!host.exists) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    return true;
}

// A path with a shared record counts as open; delete and move then refuse with
// ERROR_SHARING_VIOLATION.
bool IsOpenHere(const std::string& hostPath) { return wince::SharedFileOfHostPath(hostPath) != nullptr; }

// "/a/b" gives "/a", and "/a" gives "/" instead of an empty string.
std::string FolderOf(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : hostPath.substr(0, slash);
}

// Copies a regular file to a fresh file in the target's folder, keeping its
// mode and times; the name of the copy is returned in temporary.
bool CopyBesideTarget(const std::string& source, const std::string& target, std::string& temporary) {
    int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st;
    // Folders and special files are not copied. EXDEV makes the caller report that the move would
    // cross devices.
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(in);
        errno = EXDEV;
        return false;
    }
    // The copy lies in the target's own folder so that the final rename stays within one file
    // system. mkostemp writes the chosen name into pattern, which is used from then on.
    std::string pattern = FolderOf(target) + "/.qwk-move-XXXXXX";
    int out = mkostemp(pattern.data(), O_CLOEXEC);
    if (out < 0) {
        close(in);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        // One write may take less than it was given: if 40000 of 65536 bytes go out, the next
        // round starts at 40000 with 25536 left.
        for (ssize_t done = 0; done < got;) {
            ssize_t put = write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok) break;
    }
    // These times were read before the copying began. They are set after the last write, which
    // would otherwise stamp a new modification time on the copy.
    timespec times[2] = {st.st_atim, st.st_mtim};
    // The copy is on the disk before it takes the target's place.
    ok = ok && fchmod(out, st.st_mode & 07777) == 0 && futimens(out, times) == 0 && fsync(out) == 0;
    // Kept because close and unlink below may overwrite errno.
    int savedErrno = errno;
    // close stands first so that it runs even when the copy has already failed.
    ok = close(out) == 0 && ok;
    close(in);
    if (!ok) {
        unlink(pattern.c_str());
        // EIO stands in when no errno was left behind, so the caller never sees a failure with
        // errno zero.
        errno = savedErrno ? savedErrno : EIO;
        return false;
    }
    temporary = pattern;
    return true;
}

// Without replace, the host checks for the target and renames in one step, so a file that appears
// after the caller's own check is not overwritten; the call fails with EEXIST.
bool Rename(const std::string& from, const std::string& to, bool replace) {
    return (replace ? rename(from.c_str(), to.c_str())
                    : renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE)) == 0;
}

// A move asked to write through is on the disk when it is reported done.
BOOL FinishMove(const std::string& from, const std::string& to, DWORD flags) {
    if (!(flags & MOVEFILE_WRITE_THROUGH)) return TRUE;
    // Both folders changed when the entry went from one to the other. The second is flushed even
    // if the first failed, since the call stands before the &&.
    bool ok = wince::FlushHostFolder(FolderOf(to));
    if (FolderOf(from) != FolderOf(to)) ok = wince::FlushHostFolder(FolderOf(from)) && ok;
    if (!ok) SetLastError(ERROR_WRITE_FAULT);
    return ok ? TRUE : FALSE;
}

}  // namespace

// stat follows a link, so the mode is that of its target, while the hidden bit comes from the
// entry's own name.
DWORD GetFileAttributesW(LPCWSTR name) {
    wince::HostPath host;
    if (!ExistingEntry(name, host)) return INVALID_FILE_ATTRIBUTES;
    struct stat st;
    if (stat(host.path.c_str(), &st) != 0) {
        wince::SetLastErrorFromErrno(errno);
        return INVALID_FILE_ATTRIBUTES;
    }
    return wince::DeviceAttributes(st, host.name);
}

BOOL SetFileAttributesW(LPCWSTR name, DWORD attributes) {
    wince::HostPath host;
    if (!ExistingEntry(name, host)) return FALSE;
    struct stat st;
    if (stat(host.path.c_str(), &st) != 0) {
        wince::SetLastErrorFromErrno(errno);
        return FALSE;
    }
    // Only read-only has a host counterpart (the write permissions); the other bits are kept by nothing.
    if (S_ISDIR(st.st_mode)) return TRUE;
    mode_t mode = st.st_mode & 07777;
    // Setting read-only turns 0644 into 0444. Clearing it gives write back to the owner, and to
    // the group if it may read: 0444 becomes 0664 and 0400 becomes 0600. A file its owner can
    // already write is left as it is.
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        mode &= ~static_cast<mode_t>(0222);
    } else if (!(mode & S_IWUSR)) {
        mode |= S_IWUSR | ((mode & S_IRGRP) ? S_IWGRP : 0);
    }
    // chmod is skipped when nothing changes, so a file of another owner does not fail for a
    // request that is already met.
    if (mode != (st.st_mode & 07777) && chmod(host.path.c_str(), mode) != 0) {
        wince::SetLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR name) {
    wince::HostPath host;
    if (!ExistingEntry(name, host)) return FALSE;
    struct stat st;
    // lstat looks at the entry itself: a link to a folder is no folder here, and unlink removes
    // the link, not what it points to.
    if (lstat(host.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (IsOpenHere(host.path)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    if (unlink(host.path.c_str()) != 0) {
        wince::SetLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

// Settles what stands at the target, refuses files that are open, and tries a plain rename. A copy
// is made only when the host reports that the paths lie on different file systems and the caller
// allowed it.
BOOL MoveFileExW(LPCWSTR existing, LPCWSTR newName, DWORD flags) {
    wince::HostPath from;
    if (!ExistingEntry(existing, from)) return FALSE;
    wince::HostPath to = wince::MapDevicePath(newName);
    if (!to.valid || !to.parentFound || to.isRoot) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    struct stat fromStat, toStat;
    if (lstat(from.path.c_str(), &fromStat) != 0) {
        wince::SetLastErrorFromErrno(errno);
        return FALSE;
    }
    std::string target = to.path;
    bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
    if (to.exists && lstat(to.path.c_str(), &toStat) == 0) {
        if (toStat.st_dev == fromStat.st_dev && toStat.st_ino == fromStat.st_ino) {
            // The same entry in another letter case: a rename of the spelling only.
            std::u16string wanted(newName);
            // The mapping gives the spelling on disk, so the wanted one is taken from the caller's
            // text: with "/a/Foo" on disk, a move to "\a\foo" maps to "/a/Foo" but has to end as
            // "/a/foo".
            size_t cut = wanted.find_last_of(u"\\/");
            target = FolderOf(to.path) + "/" +
                     wince::Utf16ToUtf8(wanted.substr(cut == std::u16string::npos ? 0 : cut + 1).c_str());
            if (target == from.path) return TRUE;
            replace = true;
        } else if (!replace || S_ISDIR(toStat.st_mode)) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        } else if (IsOpenHere(to.path)) {
            SetLastError(ERROR_SHARING_VIOLATION);
            return FALSE;
        }
    }
    if (IsOpenHere(from.path)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    if (Rename(from.path, target, replace)) return FinishMove(from.path, target, flags);
    // EXDEV alone leads on to the copy; other failures end the move here.
    if (errno != EXDEV) {
        wince::SetLastErrorFromErrno(errno);
        if (errno == EEXIST) SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    if (!(flags & MOVEFILE_COPY_ALLOWED)) {
        SetLastError(ERROR_NOT_SAME_DEVICE_CODE);
        return FALSE;
    }
    // Across file systems: a complete copy takes the target's place in one
    // rename, and only then is the original removed.
    std::string copy;
    if (!CopyBesideTarget(from.path, target, copy)) {
        SetLastError(errno == EXDEV ? ERROR_NOT_SAME_DEVICE_CODE : ERROR_WRITE_FAULT);
        if (errno == ENOSPC) SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    // The same replace rule holds for the copy. On failure the copy is removed and the original
    // has not been touched; the errno is kept across that unlink.
    if (!Rename(copy, target, replace)) {
        int error = errno;
        unlink(copy.c_str());
        wince::SetLastErrorFromErrno(error);
        if (error == EEXIST) SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    unlink(from.path.c_str());
    return FinishMove(from.path, target, flags);
}

// Without the replace flag a taken target gives ERROR_ALREADY_EXISTS. Regular files may cross file
// systems, but folders may not, as CopyBesideTarget refuses them.
BOOL MoveFileW(LPCWSTR existing, LPCWSTR newName) { return MoveFileExW(existing, newName, MOVEFILE_COPY_ALLOWED); }

// Makes one level only; a missing parent is an error.
BOOL CreateDirectoryW(LPCWSTR name, LPSECURITY_ATTRIBUTES) {
    wince::HostPath host = wince::MapDevicePath(name);
    if (!host.valid || !host.parentFound) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // The mapping disregards letter case, so "\a\FOO" is refused when "Foo" exists, though the
    // host itself might allow both.
    if (host.exists) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    if (mkdir(host.path.c_str(), 0777) != 0) {
        wince::SetLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

// rmdir refuses files and folders that still have entries, so nothing is removed along with the
// folder.
BOOL RemoveDirectoryW(LPCWSTR name) {
    wince::HostPath host;
    if (!ExistingEntry(name, host)) return FALSE;
    if (rmdir(host.path.c_str()) != 0) {
        wince::SetLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL GetDiskFreeSpaceExW(LPCWSTR folder, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER total,
                         PULARGE_INTEGER totalFree) {
    wince::HostPath host;
    // A null or empty folder stands for the root.
    if (!ExistingEntry(folder && *folder ? folder : u"\\", host)) return FALSE;
    struct statvfs vfs;
    if (statvfs(host.path.c_str(), &vfs) != 0) {
        wince::SetLastErrorFromErrno(errno);
        return FALSE;
    }
    // The counts are in units of f_frsize: 1000 blocks of 4096 bytes make 4096000. The cast comes
    // first so that the product is computed in 64 bits. f_bavail leaves out blocks reserved for
    // privileged users, which f_bfree includes.
    if (freeToCaller) freeToCaller->QuadPart = static_cast<ULONGLONG>(vfs.f_bavail) * vfs.f_frsize;
    if (total) total->QuadPart = static_cast<ULONGLONG>(vfs.f_blocks) * vfs.f_frsize;
    if (totalFree) totalFree->QuadPart = static_cast<ULONGLONG>(vfs.f_bfree) * vfs.f_frsize;
    return TRUE;
}
