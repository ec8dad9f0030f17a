/*
 * Reads one script line into a growing heap block, then strips its end and resolves the escapes in
 * place.
 */
#include "docfile/escaped_line.h"

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"

namespace {

constexpr int32_t kFirstLineSize = 256;

// A failed growth leaves the old block and size valid, so the caller still frees the block.
bool Grow(char** line, int32_t* size) {
    auto* grown = static_cast<char*>(MemRealloc(*line, static_cast<uint32_t>(*size) * 2));
    if (!grown) return false;
    *line = grown;
    *size *= 2;
    return true;
}

}  // namespace

char* ReadEscapedLine(FileStream* stream) {
    if (FileAtEnd(stream) != 0) return nullptr;
    int32_t size = kFirstLineSize;
    auto* line = static_cast<char*>(MemAlloc(static_cast<uint32_t>(size)));
    if (!line) return nullptr;
    int32_t length = 0;
    for (int c = FileGetChar(stream); c >= 0; c = FileGetChar(stream)) {
        if (c == '\r') continue;
        // Room is kept for this character and the final zero: with 256 bytes, the block grows
        // before the 256th character is stored.
        if (length + 2 > size && !Grow(&line, &size)) {
            MemFree(line);
            return nullptr;
        }
        line[length++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    line[length] = 0;
    while (length > 1 && (line[length - 1] == '\n' || line[length - 1] == '\r')) line[--length] = 0;
    int32_t kept = 0;
    // Writing in place works because kept never passes i.
    for (int32_t i = 0; i < length; ++i) {
        if (line[i] == '\\' && i + 1 < length && (line[i + 1] == '\\' || line[i + 1] == '"')) ++i;
        line[kept++] = line[i];
    }
    line[kept] = 0;
    return line;
}
