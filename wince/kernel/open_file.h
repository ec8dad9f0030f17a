// Files open in this process. All handles of one file share one record with
// one host descriptor and one write-back window, so byte-wise reads and writes
// cost no system call each, and a write through any handle is seen by the next
// read through any other. Share modes are checked between the handles here.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wince/kernel/kernel_object.h"

namespace wince {

class SharedFile;

class FileHandle : public KernelObject {
public:
    FileHandle() : KernelObject(KernelKind::File) {}
    ~FileHandle() override;
    bool Close() override;

    DWORD access = 0;
    DWORD share = 0;
    int64_t position = 0;
    SharedFile* file = nullptr;
};

class SharedFile {
public:
    SharedFile(int fd, bool readable, bool writable, dev_t device, ino_t inode, int64_t size);
    ~SharedFile();

    // Bytes moved, or -1 with the last error set.
    int64_t Read(int64_t position, void* out, size_t count);
    int64_t Write(int64_t position, const void* data, size_t count);
    // Writes the window back; false with the last error set, also for a
    // write-back that failed earlier without anyone to tell (WriteBack).
    bool Flush();
    // Writes the window back; a failure is kept for the next Flush to report.
    void WriteBack();
    bool Truncate(int64_t size);
    int64_t Size() const { return size_; }
    int fd() const { return fd_; }
    bool readable() const { return readable_; }
    bool writable() const { return writable_; }
    // Takes over a descriptor with more access (after a flush).
    void ReplaceDescriptor(int fd, bool readable, bool writable);
    bool Matches(dev_t device, ino_t inode) const { return device_ == device && inode_ == inode; }
    bool SharingAllows(DWORD access, DWORD share) const;

    std::vector<FileHandle*> handles;

private:
    static constexpr size_t kWindowSize = 16384;
    bool LoadWindow(int64_t position);

    int fd_;
    bool readable_;
    bool writable_;
    dev_t device_;
    ino_t inode_;
    int64_t size_;
    std::vector<unsigned char> window_;
    int64_t windowStart_ = 0;
    size_t windowLength_ = 0;
    size_t dirtyBegin_ = 0;
    size_t dirtyEnd_ = 0;
    DWORD unreportedError_ = 0;
};

SharedFile* FindSharedFile(dev_t device, ino_t inode);
// The open record of a host path, if this process has the file open.
SharedFile* SharedFileOfHostPath(const std::string& hostPath);
SharedFile* AddSharedFile(int fd, bool readable, bool writable, dev_t device, ino_t inode, int64_t size);
// Writes every window back before the file system is looked at by name; a
// failure is reported to the file's next transfer or close.
void FlushAllFiles();

}  // namespace wince
