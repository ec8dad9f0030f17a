// Block buffers over file streams for the interchange readers and writers:
// the stream layer goes to the file on every call, so text formats read and
// write through a buffer of a whole block.
#pragma once
#include <cstdint>

struct FileStream;

constexpr uint32_t kStreamBlockSize = 65536;

struct StreamInput {
    FileStream* stream;
    uint32_t position;  // next byte of data
    uint32_t length;    // bytes in data
    int failed;         // the stream reported an error (not the end)
    uint8_t data[kStreamBlockSize];
};

struct StreamOutput {
    FileStream* stream;
    uint32_t used;
    int failed;  // a write was refused; nothing more is written
    uint8_t data[kStreamBlockSize];
};

void BeginStreamInput(StreamInput* input, FileStream* stream);
// Refills the block; 1 when bytes came, 0 at the end or on an error.
int RefillStreamInput(StreamInput* input);
// Makes at least count bytes (at most a block) readable from position
// without consuming them; returns how many are readable (fewer at the end).
uint32_t PeekInputBytes(StreamInput* input, uint32_t count);
// The next byte, or -1 at the end of the file or on a read error (then failed is set).
inline int NextInputByte(StreamInput* input) {
    if (input->position == input->length && !RefillStreamInput(input)) return -1;
    return input->data[input->position++];
}

void BeginStreamOutput(StreamOutput* output, FileStream* stream);
// Writes the buffered bytes; 0 on success, nonzero once a write failed.
int FlushStreamOutput(StreamOutput* output);
int PutOutputBytes(StreamOutput* output, const void* bytes, uint32_t count);
inline int PutOutputByte(StreamOutput* output, uint8_t byte) {
    if (output->used == kStreamBlockSize && FlushStreamOutput(output)) return 1;
    output->data[output->used++] = byte;
    return 0;
}
