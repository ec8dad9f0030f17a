/*
 * Moves bytes between file streams and fixed blocks in memory. Unread input lies between position
 * and length, and pending output lies below used, so a writer must end with FlushStreamOutput to
 * get its last bytes out. A stream error sets failed, which stays set until the next Begin call.
 */
#include "interchange/stream_buffers.h"

#include <cstring>

#include "base/files/file_stream.h"

void BeginStreamInput(StreamInput* input, FileStream* stream) {
    input->stream = stream;
    input->position = 0;
    input->length = 0;
    input->failed = 0;
}

// Whatever is still unread in the block is overwritten, so call this only when position has
// reached length.
int RefillStreamInput(StreamInput* input) {
    if (input->failed) return 0;
    int32_t got = FileRead(input->data, 1, kStreamBlockSize, input->stream);
    if (got <= 0) {
        got = 0;
        if (FileError(input->stream)) input->failed = 1;
    }
    input->position = 0;
    input->length = static_cast<uint32_t>(got);
    return got > 0;
}

uint32_t PeekInputBytes(StreamInput* input, uint32_t count) {
    uint32_t have = input->length - input->position;
    if (have >= count || input->failed) return have;
    // The unread tail moves to the front to make room behind it: with position 65530, length 65536
    // and count 10, 6 bytes move and up to 65530 are read after them. Pointers into data no longer
    // hold afterwards.
    std::memmove(input->data, input->data + input->position, have);
    input->position = 0;
    input->length = have;
    int32_t got = FileRead(input->data + have, 1, static_cast<int32_t>(kStreamBlockSize - have), input->stream);
    if (got > 0)
        input->length += static_cast<uint32_t>(got);
    else if (FileError(input->stream))
        input->failed = 1;
    return input->length;
}

void BeginStreamOutput(StreamOutput* output, FileStream* stream) {
    output->stream = stream;
    output->used = 0;
    output->failed = 0;
}

int FlushStreamOutput(StreamOutput* output) {
    if (output->failed) return 1;
    if (output->used && FileWrite(output->data, 1, static_cast<int32_t>(output->used), output->stream) !=
                            static_cast<int32_t>(output->used))
        output->failed = 1;
    output->used = 0;
    return output->failed;
}

int PutOutputBytes(StreamOutput* output, const void* bytes, uint32_t count) {
    const auto* from = static_cast<const uint8_t*>(bytes);
    while (count) {
        // A full block is written only when another byte has to go in.
        if (output->used == kStreamBlockSize && FlushStreamOutput(output)) return 1;
        uint32_t part = kStreamBlockSize - output->used;
        if (part > count) part = count;
        std::memcpy(output->data + output->used, from, part);
        output->used += part;
        from += part;
        count -= part;
    }
    return output->failed;
}
