// Loading a file into a freshly reset document: the file is classified,
// native documents are read chunk by chunk, and the document's path,
// modified state and the file it keeps open are settled.
#pragma once
#include <cstdint>

struct ChunkEntry;
struct Document;
struct FileStream;
struct NativeFileState;

// File-type codes of LoadDocument.
constexpr int kLoadNative = 0;
constexpr int kLoadTemplate = 1;
constexpr int kLoadText = 2;
constexpr int kLoadDosText = 3;
constexpr int kLoadRtf = 4;
constexpr int kLoadDetectedText = 5;
constexpr int kLoadRecovery = 6;

// 0 native document, 4 Rich Text Format, -1 anything else.
int SniffDocumentFile(const char* path);
// Nonzero on success; the document holds whatever was read otherwise.
int LoadDocument(Document* document, const char* path, int type, int asTemplate);
int ReadChunkDirectory(NativeFileState* file, Document* document, FileStream* stream, const char* path, int swap,
                       int copy, int* keepFile);
int ReadChunk(NativeFileState* file, Document* document, const ChunkEntry& entry, FileStream* stream, const char* path,
              int copy);
