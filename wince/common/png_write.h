// Saving a framebuffer as a PNG file (screenshots of the device screen and of
// test drawings) or as PNG bytes handed to a writer (the imaging encoder).
#pragma once
#include <cstddef>

#include "wince/common/framebuffer.h"

namespace wince {

// Receives the encoded bytes in order; false stops the encoding.
using PngByteSink = bool (*)(void* context, const unsigned char* data, size_t size);

// Encodes the pixels as an 8-bit RGB PNG through the sink. False when the
// encoder fails or the sink refuses bytes.
bool EncodePng(const Framebuffer& fb, PngByteSink sink, void* context);

// Writes the pixels as an 8-bit RGB PNG to a host path. False when the file
// cannot be written; a partly written file is removed.
bool WritePng(const Framebuffer& fb, const char* path);

}  // namespace wince
