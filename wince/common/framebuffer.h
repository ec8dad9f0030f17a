// The pixels of a drawing surface: the device screen, a memory bitmap or a
// DIB section. 32 bits a pixel, 0x00RRGGBB in native byte order, which is
// cairo's RGB24 layout, so cairo draws into the same memory.
#pragma once
#include <cstdint>

namespace wince {

struct Framebuffer {
    int width = 0;
    int height = 0;
    int stride = 0;  // pixels from one row to the next
    uint32_t* pixels = nullptr;

    uint32_t* row(int y) const { return pixels + static_cast<intptr_t>(y) * stride; }
};

}  // namespace wince
