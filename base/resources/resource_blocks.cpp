// Text lists and data blocks (type 6): item offsets become pointers into the
// block's own data area.
#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/files/little_endian.h"
#include "base/resources/resource_file.h"

namespace {

// Reads and checks the list at the stream's position.
void* ReadBlock(FileStream* stream, int32_t* outCount) {
    uint8_t head[8];
    if (FileRead(head, 1, 8, stream) != 8 || GetU16LE(head) != kResBlock) return nullptr;
    const int32_t n = static_cast<int16_t>(GetU16LE(head + 4));
    const int32_t d = static_cast<int16_t>(GetU16LE(head + 6));
    if (n < 1 || d < 1) return nullptr;
    // Item pointers, the data area and one zero byte behind it, so that every
    // text of a list ends inside the block even when the file's last one is
    // not terminated.
    const uint32_t pointers = sizeof(char*) * static_cast<uint32_t>(n);
    uint8_t* block = static_cast<uint8_t*>(MemAlloc(pointers + static_cast<uint32_t>(d) + 1));
    if (!block) return nullptr;
    uint8_t* data = block + pointers;
    uint8_t* offsets = static_cast<uint8_t*>(MemAlloc(4 * static_cast<uint32_t>(n)));
    bool ok = offsets && FileRead(data, 1, d, stream) == d && FileRead(offsets, 4, n, stream) == n;
    for (int32_t i = 0; ok && i < n; ++i) {
        const uint32_t offset = GetU32LE(offsets + 4 * i);
        if (offset >= static_cast<uint32_t>(d)) {
            ok = false;
        } else {
            reinterpret_cast<char**>(block)[i] = reinterpret_cast<char*>(data + offset);
        }
    }
    MemFree(offsets);
    if (!ok) {
        MemFree(block);
        return nullptr;
    }
    if (outCount) *outCount = n;
    return block;
}

}  // namespace

void* LoadResBlock(HINSTANCE module, uint32_t number, int32_t* outCount) {
    FileStream* stream = OpenResourceStream();
    if (!stream) return nullptr;
    void* block = SeekResource(module, stream, number, kResBlock) ? ReadBlock(stream, outCount) : nullptr;
    CloseResourceStream(stream);
    return block;
}
