// Icons of user tool buttons, read from icon files or taken from programs.
#pragma once
#include <cstddef>
#include <cstdint>

#include "wince/api/types.h"

// The first image of an icon file, checked against the file's size.
struct IconImage {
    int32_t width, height;
    int32_t bitsPerPixel;        // 4 or 8
    const uint8_t* colourTable;  // blue, green, red, reserved per entry
    const uint8_t* colourBits;   // bottom row first
    int32_t colourStride;        // bytes per colour row, padded to 4
    const uint8_t* maskBits;     // bottom row first, 1 = transparent
    int32_t maskStride;
};

// 1 when the data hold a first image this reader can take, else 0.
int ParseIconImage(const uint8_t* data, size_t size, IconImage* out);
// The colour of a pixel, y counted from the top row.
uint32_t IconPixelColour(const IconImage* image, int x, int y);
int IconPixelTransparent(const IconImage* image, int x, int y);

// index -1: the number of icons (always 1). An ".ICO" path: the icon built
// from its first image (0 when the file cannot be read or is damaged). Other
// paths: the icon number `index` taken out of the file by the platform.
HICON LoadIconFromFile(int unused, const char* path, int index);
