/*
 * Adapts an open FileStream to the XbaseIo callbacks: the stream pointer travels as the untyped
 * file handle, and each read or write first seeks to its absolute offset, so neither relies on the
 * position left by an earlier call.
 */
#include "datasources/xbase_streams.h"

#include "base/files/file_stream.h"

namespace {

// Stream positions are 32-bit signed: offsets beyond them fail.
bool MoveTo(FileStream* stream, uint32_t offset, uint32_t size) {
    // The range test must come before the cast: 0x80000000 would turn negative as an int32_t.
    return offset <= 0x7FFFFFFFu && size <= 0x7FFFFFFFu && FileSeek(stream, static_cast<int32_t>(offset), 0) == 0;
}

int32_t ReadStream(void* file, uint32_t offset, void* buffer, uint32_t size) {
    auto* stream = static_cast<FileStream*>(file);
    if (!MoveTo(stream, offset, size)) return -1;
    return FileRead(buffer, 1, static_cast<int32_t>(size), stream);
}

int32_t WriteStream(void* file, uint32_t offset, const void* buffer, uint32_t size) {
    auto* stream = static_cast<FileStream*>(file);
    if (!MoveTo(stream, offset, size)) return -1;
    return FileWrite(buffer, 1, static_cast<int32_t>(size), stream);
}

}  // namespace

XbaseIo XbaseStreamIo(FileStream* stream) { return XbaseIo{stream, ReadStream, WriteStream}; }
