// Saving a document as a native file: written whole into a temporary file
// beside the target, made durable, and only then put in the target's place in
// one step, optionally keeping the old file as a backup.
#pragma once
#include <cstdint>

struct Document;
struct FileStream;
struct NativeFileState;

// 1 on success; 0 on failure after a message, the file at path unchanged.
int SaveDocument(Document* document, const char* path);
// The same in the older minor version, without what it cannot hold.
int SaveDocumentCompatible(Document* document, const char* path);
// The directory room, all chunks and the directory, into a stream placed
// just after the header; 1 or 0.
int WriteDocumentChunks(NativeFileState* file, Document* document, FileStream* stream);
// The directory entries a save of this document writes.
int CountDirectoryEntries(const Document* document);
