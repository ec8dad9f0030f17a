// Streams on files, opened by an 8-bit name and a stdio mode string, read,
// written and positioned byte-wise or block-wise. Two opens of one name share
// one system handle, each stream with a position of its own.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct SharedFilePosition {
    int32_t users;     // streams on the handle (2 or more)
    int32_t position;  // where the streams last left the handle
};

constexpr int32_t kDiskFileStream = 4;
constexpr int kStreamNameSize = 264;

struct FileStream {
    int32_t kind;
    SharedFilePosition* shared;
    int32_t ownPosition;
    FileStream* next;
    FileStream* previous;
    char name[kStreamNameSize];  // as passed to the open
    HANDLE handle;
    // What this stream's own mode allows; a stream joining an open file gets
    // what it asked for, not what the first open happened to ask for.
    DWORD access;
    DWORD share;
    char fullName[528];  // the absolute name, for reopening the shared handle
    // Bytes written before the shared handle was reopened did not reach the
    // file; the close reports it.
    int32_t writeLost;
};

FileStream* OpenStream(const char* name, const char* mode);
FileStream* CreateFileStream(const char* name, const char* mode);
// Opens asked for since the start, for measuring how often a caller opens files.
uint32_t StreamOpenCount();
int FileClose(FileStream* stream);
int32_t FileRead(void* buffer, int32_t itemSize, int32_t count, FileStream* stream);
int32_t FileWrite(const void* buffer, int32_t itemSize, int32_t count, FileStream* stream);
int FileGetChar(FileStream* stream);
int FilePutChar(int character, FileStream* stream);
int FileSeek(FileStream* stream, int32_t offset, int origin);
int32_t FileTell(FileStream* stream);
int FileAtEnd(FileStream* stream);
char* FileGetLine(char* buffer, int size, FileStream* stream);
int FilePutString(const char* text, FileStream* stream);
int FileFlush(FileStream* stream);
int FileError(FileStream* stream);
int FileCommit(FileStream* stream);
// Steps back over the byte read last (the push-back of a peeked byte);
// character, or -1 for an end-of-file mark or a stream at its start.
int dwUngetc(int character, FileStream* stream);
int32_t GetFileStreamSize(FileStream* stream);
// Reports calls the layer does not support; does nothing and returns value.
int DebugWarning(int value, const char* message, ...);
