// File status (stat), file times in seconds since 1970, and free space.
#pragma once
#include <cstdint>

struct FileStream;

constexpr uint32_t kStatFolder = 0x4000;
constexpr uint32_t kStatFile = 0x8000;

struct FileStat {
    uint32_t device;
    uint32_t inode;
    uint32_t mode;
    uint32_t linkCount;
    uint32_t uid;
    uint32_t gid;
    uint32_t rdev;
    uint32_t size;
    uint32_t accessTime;  // seconds since 1970, local time
    uint32_t modifyTime;
    uint32_t creationTime;
};

int StatFile(const char* path, FileStat* stat);

// What tells one version of a file from another without opening it: a file
// replaced or rewritten gets another stamp. writeTime and now count 100 ns.
struct FileStamp {
    uint64_t writeTime;
    uint32_t size;
    uint32_t id;
    uint32_t attributes;  // a file made read-only or unreadable changes too
};
// 1 and the stamp when the file exists, else 0.
int GetFileStamp(const char* path, FileStamp* stamp);
uint64_t FileClockNow();
int StatStream(FileStream* stream, FileStat* stat);
int GetFileTimes(const char* path, uint32_t* creation, uint32_t* modification, uint32_t* access);
uint32_t GetFileModifyTime(const char* path);
// Each time points to seconds since 1970, or is NULL to keep the file's.
int SetFileTimes(const char* path, const uint32_t* creation, const uint32_t* modification, const uint32_t* access);
uint32_t GetFreeDiskSpace();
