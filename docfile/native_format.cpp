/*
 * Turns the frame of a native file, that is the header, the directory head and the directory
 * entries, into structs and back. Each function moves one fixed-size buffer per record through
 * RecordReader or RecordWriter field by field, so the layout of the structs in memory has no
 * bearing on the file. Readers and writers must keep the same field order. ReadReadableFrame joins
 * the two head readers, and a caller goes on from there with ReadChunkEntries.
 */
#include "docfile/native_format.h"

#include "base/files/file_stream.h"
#include "docfile/file_io.h"
#include "docfile/record_bytes.h"

// Accepts the swapped magic and the two old kinds as well, so a true result means the file is
// recognised, not that ReadReadableFrame will take it.
bool IsNativeHeader(const DocumentFileHeader& header) {
    if (header.magic != kDocumentMagic && header.magic != kSwappedDocumentMagic) return false;
    return header.kind == kFileKindDocument || header.kind == kFileKindTemplate || header.kind == kFileKindOld7 ||
           header.kind == kFileKindOld0;
}

// The tests run left to right and stop at the first failure: the seek needs the offset just read,
// and FileSeek gives 0 on success. After a 0 result the two structs may be partly filled.
int ReadReadableFrame(FileStream* stream, DocumentFileHeader* header, ChunkDirectoryHead* head) {
    return ReadFileHeader(stream, header) && header->magic == kDocumentMagic &&
           (header->kind == kFileKindDocument || header->kind == kFileKindTemplate) && header->major <= kMajorVersion &&
           FileSeek(stream, header->directoryOffset, 0) == 0 && ReadDirectoryHead(stream, head) &&
           head->signature == kDirectorySignature && head->major <= kMajorVersion;
}

int ReadFileHeader(FileStream* stream, DocumentFileHeader* header) {
    uint8_t bytes[kFileHeaderSize];
    if (!ReadFileBytes(stream, bytes, sizeof bytes)) return 0;
    RecordReader in(bytes, sizeof bytes);
    header->magic = in.U32();
    header->directoryOffset = in.U16();
    header->kind = in.U16();
    header->minor = in.U16();
    header->major = in.U16();
    return 1;
}

int WriteFileHeader(NativeFileState* file, FileStream* stream, uint16_t minor) {
    uint8_t bytes[kFileHeaderSize];
    RecordWriter out(bytes, sizeof bytes);
    out.U32(kDocumentMagic);
    // The directory offset is the header's own size, so the directory head must follow at byte 12.
    out.U16(kFileHeaderSize);
    out.U16(kFileKindDocument);
    out.U16(minor);
    out.U16(kMajorVersion);
    return WriteFileBytes(file, stream, bytes, sizeof bytes);
}

int ReadDirectoryHead(FileStream* stream, ChunkDirectoryHead* head) {
    uint8_t bytes[kDirectoryHeadSize];
    if (!ReadFileBytes(stream, bytes, sizeof bytes)) return 0;
    RecordReader in(bytes, sizeof bytes);
    head->signature = in.U32();
    head->major = in.U16();
    head->minor = in.U16();
    head->count = in.U16();
    return 1;
}

int WriteDirectoryHead(NativeFileState* file, FileStream* stream, uint16_t minor, uint16_t count) {
    uint8_t bytes[kDirectoryHeadSize];
    RecordWriter out(bytes, sizeof bytes);
    out.U32(kDirectorySignature);
    out.U16(kMajorVersion);
    out.U16(minor);
    out.U16(count);
    return WriteFileBytes(file, stream, bytes, sizeof bytes);
}

// The array must have room for count entries; after a failure the earlier ones are already filled.
int ReadChunkEntries(FileStream* stream, ChunkEntry* entries, int count) {
    for (int i = 0; i < count; ++i) {
        uint8_t bytes[kChunkEntrySize];
        if (!ReadFileBytes(stream, bytes, sizeof bytes)) return 0;
        RecordReader in(bytes, sizeof bytes);
        entries[i].type = in.U16();
        entries[i].aux = in.U16();
        entries[i].offset = in.U32();
    }
    return 1;
}

int WriteChunkEntries(NativeFileState* file, FileStream* stream, const ChunkEntry* entries, int count) {
    for (int i = 0; i < count; ++i) {
        uint8_t bytes[kChunkEntrySize];
        RecordWriter out(bytes, sizeof bytes);
        out.U16(entries[i].type);
        out.U16(entries[i].aux);
        out.U32(entries[i].offset);
        if (!WriteFileBytes(file, stream, bytes, sizeof bytes)) return 0;
    }
    return 1;
}
