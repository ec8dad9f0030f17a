/*
 * Buffers file access through one window per open file and keeps the table of open files, matched
 * by device and inode. A read loads the window from its own position onwards, and writes gather in
 * it as a single dirty span. That span goes to the host when an access leaves the window, on a
 * flush or truncate, or when the last handle closes. The size is tracked in memory because it can
 * run ahead of the host file while bytes are unwritten. Code that bypasses or refills the window
 * must therefore flush first.
 */
#include "wince/kernel/open_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "wince/api/error.h"
#include "wince/api/file.h"
#include "wince/kernel/device_path.h"

namespace wince {

namespace {

// Owns the records. Handles keep raw pointers to them, which stay valid as the vector grows
// because each record is allocated on its own.
std::vector<std::unique_ptr<SharedFile>>& OpenFiles() {
    static std::vector<std::unique_ptr<SharedFile>> files;
    return files;
}

// pwrite may take fewer bytes than asked, so the loop moves on by what was done until nothing is
// left.
bool WriteAll(int fd, const unsigned char* data, size_t count, int64_t position) {
    while (count > 0) {
        ssize_t done = pwrite(fd, data, count, position);
        if (done < 0) {
            if (errno == EINTR) continue;
            SetLastErrorFromErrno(errno);
            return false;
        }
        // No progress without an error would repeat forever, so it is reported as a full disk.
        if (done == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        data += done;
        count -= static_cast<size_t>(done);
        position += done;
    }
    return true;
}

// Bytes read until count or the end of the file; -1 on an error.
int64_t ReadAll(int fd, unsigned char* out, size_t count, int64_t position) {
    size_t total = 0;
    while (total < count) {
        ssize_t done = pread(fd, out + total, count - total, position + static_cast<int64_t>(total));
        if (done < 0) {
            if (errno == EINTR) continue;
            SetLastError(ERROR_READ_FAULT);
            return -1;
        }
        if (done == 0) break;
        total += static_cast<size_t>(done);
    }
    return static_cast<int64_t>(total);
}

}  // namespace

FileHandle::~FileHandle() {
    if (file) Close();
}

bool FileHandle::Close() {
    SharedFile* shared = file;
    if (!shared) return true;
    // Cleared first, so a second Close, or the destructor after a Close, finds nothing to do.
    file = nullptr;
    auto& users = shared->handles;
    users.erase(std::remove(users.begin(), users.end(), this), users.end());
    if (!users.empty()) return true;
    // The last handle writes the window back while the record still exists, since the erase below
    // destroys it and closes the descriptor. The record goes even when the flush fails; the return
    // value is what tells the caller.
    bool flushed = shared->Flush();
    auto& files = OpenFiles();
    files.erase(std::remove_if(files.begin(), files.end(),
                               [shared](const std::unique_ptr<SharedFile>& f) { return f.get() == shared; }),
                files.end());
    return flushed;
}

SharedFile::SharedFile(int fd, bool readable, bool writable, dev_t device, ino_t inode, int64_t size)
    : fd_(fd),
      readable_(readable),
      writable_(writable),
      device_(device),
      inode_(inode),
      size_(size),
      window_(kWindowSize) {}

SharedFile::~SharedFile() {
    if (fd_ >= 0) close(fd_);
}

void SharedFile::ReplaceDescriptor(int fd, bool readable, bool writable) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
    readable_ = readable;
    writable_ = writable;
}

// Checks both directions: the new access against what each open handle shares, and each handle's
// access against what the newcomer shares. If an open handle shares only reading, a request for
// GENERIC_WRITE is refused. With no handles open, everything is allowed.
bool SharedFile::SharingAllows(DWORD access, DWORD share) const {
    for (const FileHandle* other : handles) {
        if ((access & GENERIC_READ) && !(other->share & FILE_SHARE_READ)) return false;
        if ((access & GENERIC_WRITE) && !(other->share & FILE_SHARE_WRITE)) return false;
        if ((other->access & GENERIC_READ) && !(share & FILE_SHARE_READ)) return false;
        if ((other->access & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)) return false;
    }
    return true;
}

void SharedFile::WriteBack() {
    if (dirtyEnd_ <= dirtyBegin_) return;
    bool written = WriteAll(fd_, window_.data() + dirtyBegin_, dirtyEnd_ - dirtyBegin_,
                            windowStart_ + static_cast<int64_t>(dirtyBegin_));
    // After a failed write-back the window is dropped, so that the size and
    // the contents seen afterwards are the file's own.
    dirtyBegin_ = dirtyEnd_ = 0;
    // The error code is saved now because later calls may replace the last error. The size is read
    // again because it may count bytes that never reached the file.
    if (!written) {
        unreportedError_ = GetLastError();
        windowLength_ = 0;
        struct stat st;
        if (fstat(fd_, &st) == 0) size_ = st.st_size;
    }
}

// An error is reported once and then cleared, so the next call succeeds unless another write-back
// fails.
bool SharedFile::Flush() {
    WriteBack();
    if (!unreportedError_) return true;
    SetLastError(unreportedError_);
    unreportedError_ = 0;
    return false;
}

bool SharedFile::LoadWindow(int64_t position) {
    // Unwritten bytes must leave the buffer before the read overwrites it.
    if (!Flush()) return false;
    int64_t got = ReadAll(fd_, window_.data(), kWindowSize, position);
    if (got < 0) {
        windowLength_ = 0;
        return false;
    }
    windowStart_ = position;
    windowLength_ = static_cast<size_t>(got);
    return true;
}

int64_t SharedFile::Read(int64_t position, void* out, size_t count) {
    if (position >= size_ || count == 0) return 0;
    // Cuts the request at the tracked end: with size 100, a read of 20 at position 90 becomes 10.
    count = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), size_ - position));
    unsigned char* target = static_cast<unsigned char*>(out);
    // A read of a whole window or more goes straight to the caller's memory. The flush comes first
    // so that the host file holds the bytes buffered so far.
    if (count >= kWindowSize) {
        if (!Flush()) return -1;
        windowLength_ = 0;
        return ReadAll(fd_, target, count, position);
    }
    size_t total = 0;
    while (total < count) {
        int64_t at = position + static_cast<int64_t>(total);
        if (at < windowStart_ || at >= windowStart_ + static_cast<int64_t>(windowLength_)) {
            // Bytes already copied are returned in preference to the error; -1 is left for a read
            // that got nothing.
            if (!LoadWindow(at)) return total > 0 ? static_cast<int64_t>(total) : -1;
            // The host file can be shorter than the tracked size; stopping here keeps the loop
            // from running on without progress.
            if (windowLength_ == 0) break;
        }
        size_t offset = static_cast<size_t>(at - windowStart_);
        size_t piece = std::min(count - total, windowLength_ - offset);
        memcpy(target + total, window_.data() + offset, piece);
        total += piece;
    }
    return static_cast<int64_t>(total);
}

int64_t SharedFile::Write(int64_t position, const void* data, size_t count) {
    if (count == 0) return 0;
    const unsigned char* source = static_cast<const unsigned char*>(data);
    int64_t end = position + static_cast<int64_t>(count);
    int64_t windowEnd = windowStart_ + static_cast<int64_t>(windowLength_);
    // A write may start inside the window or exactly at its end, so the window stays one run
    // without holes. With start 1000 and length 50, a write at 1050 is appended, while one at 1051
    // moves the window.
    bool fits =
        position >= windowStart_ && position <= windowEnd && end <= windowStart_ + static_cast<int64_t>(kWindowSize);
    if (!fits) {
        if (!Flush()) return -1;
        windowLength_ = 0;
        if (count >= kWindowSize) {
            if (!WriteAll(fd_, source, count, position)) return -1;
            size_ = std::max(size_, end);
            return static_cast<int64_t>(count);
        }
        // The window restarts empty here and nothing is read from the file; only the bytes written
        // below become valid.
        windowStart_ = position;
    }
    size_t offset = static_cast<size_t>(position - windowStart_);
    memcpy(window_.data() + offset, source, count);
    if (dirtyEnd_ <= dirtyBegin_) {
        dirtyBegin_ = offset;
        dirtyEnd_ = offset + count;
    } else {
        // The span grows to cover both writes: offsets 10 to 20 and 40 to 50 become 10 to 50. The
        // bytes between are valid window contents, so they can be written along.
        dirtyBegin_ = std::min(dirtyBegin_, offset);
        dirtyEnd_ = std::max(dirtyEnd_, offset + count);
    }
    windowLength_ = std::max(windowLength_, offset + count);
    size_ = std::max(size_, end);
    return static_cast<int64_t>(count);
}

bool SharedFile::Truncate(int64_t size) {
    if (!Flush()) return false;
    // The window may hold bytes beyond the new end, so it is dropped.
    windowLength_ = 0;
    if (ftruncate(fd_, size) != 0) {
        SetLastErrorFromErrno(errno);
        return false;
    }
    size_ = size;
    return true;
}

SharedFile* FindSharedFile(dev_t device, ino_t inode) {
    for (auto& file : OpenFiles()) {
        if (file->Matches(device, inode)) return file.get();
    }
    return nullptr;
}

// Compares the file's identity and not its name, so a hard link or symbolic link to an open file
// finds the same record.
SharedFile* SharedFileOfHostPath(const std::string& hostPath) {
    struct stat st;
    if (stat(hostPath.c_str(), &st) != 0) return nullptr;
    return FindSharedFile(st.st_dev, st.st_ino);
}

SharedFile* AddSharedFile(int fd, bool readable, bool writable, dev_t device, ino_t inode, int64_t size) {
    OpenFiles().push_back(std::make_unique<SharedFile>(fd, readable, writable, device, inode, size));
    return OpenFiles().back().get();
}

void FlushAllFiles() {
    for (auto& file : OpenFiles()) file->WriteBack();
}

}  // namespace wince
