// Saving a framebuffer as a PNG file (screenshots of the device screen and of
// test drawings).
#pragma once
#include "wince/common/framebuffer.h"

namespace wince {

// Writes the pixels as an 8-bit RGB PNG to a host path. False when the file
// cannot be written; a partly written file is removed.
bool WritePng(const Framebuffer& fb, const char* path);

}  // namespace wince
