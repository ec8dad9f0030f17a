// The record of one load or save of a native document, which the routine that
// starts it hands to its chunk readers and writers, and the byte transfers
// they all go through.
#pragma once
#include <cstdint>

struct FileStream;

// Rescue setting bits (general settings, key 18298).
constexpr int32_t kRescueSkipObjects = 0x1;
constexpr int32_t kRescueSkipNotes = 0x2;
constexpr int32_t kRescueFieldsAsText = 0x8;
constexpr int32_t kRescueDumpText = 0x10;

// Made by the load, the save or the read of one paragraph on demand, and
// gone with it: no load or save sees what another one left behind.
struct NativeFileState {
    // Reading: the directory's version, the writer's build (chunk 33), the
    // code page of the texts, and the length of the file being read.
    uint16_t major;
    uint16_t minor;
    uint32_t writerVersion;
    uint16_t codePageKind;
    int32_t fileSize;
    int32_t copy;          // loading a template or a read-only copy
    int32_t messageShown;  // a reader showed its own failure message
    int32_t rescue;        // the rescue setting, read when a load starts
    int32_t linksToResolve;
    int32_t pageListCount;  // entries of the document's page list
    int32_t keepFile;       // 0 while the file read is of the current format
    int32_t objectDepth;    // nesting of object records being read
    // Writing.
    int32_t compatibilityMode;  // the older minor version, set by the save command
    int32_t writeMessageShown;
};

constexpr int32_t kMaxObjectDepth = 32;

// Writes n bytes; a short write shows the write-error message (once per save)
// and gives 0.
int WriteFileBytes(NativeFileState* file, FileStream* stream, const void* data, int32_t n);
// Reads exactly n bytes, else 0. It needs no record: the document list and
// the password check read the frame of files they do not load.
int ReadFileBytes(FileStream* stream, void* data, int32_t n);
// Bytes between the stream's position and the end of the file being read;
// counts read from the file are checked against it before anything is
// allocated for them.
int32_t FileBytesLeft(NativeFileState* file, FileStream* stream);
// Skips n bytes of the file being read; 0 when they are not there.
int SkipFileBytes(NativeFileState* file, FileStream* stream, int32_t n);
// The load's error message unless a reader showed its own.
void ShowLoadError(NativeFileState* file, uint32_t text);
// The rescue setting for damaged documents.
int32_t ReadRescueSetting();
// The bytes all reads have read since the program started, for measuring how
// much of a file a load reads.
int64_t NativeFileBytesRead();
