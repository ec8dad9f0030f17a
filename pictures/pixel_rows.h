// Pixel helpers the filters share; all work on a picture in place.
#pragma once
#include <cstdint>

struct DibPicture;

// Exchanges row i with row height - 1 - i: top-down rows become bottom-up and back.
int FlipPictureRows(DibPicture* picture);
// Mirrors every row left to right.
int MirrorPictureRows(DibPicture* picture);
// Rows lying packed at oldStride bytes are spread to newStride (last row
// first); 0 when the new stride is the smaller.
int WidenPictureRows(DibPicture* picture, uint32_t oldStride, uint32_t newStride);
// Converts to 24 bits per pixel and drops the palette; 0 when memory runs out
// (the picture is then unchanged). Indexes past the palette count show black.
int ExpandToTrueColor(DibPicture* picture);
// The picture itself when it has 24 bits per pixel, else a true-colour copy
// (*copy, which the caller frees); NULL without memory. For the writers that
// take true colour and must leave the picture handed to them as it was.
const DibPicture* TrueColourOf(const DibPicture* picture, DibPicture** copy);
// Exchanges the first and third byte of every pixel of a 24- or 32-bit picture.
void SwapRedBlue(DibPicture* picture);
// The colour of a palette index; black when the index is past the palette.
uint32_t PaletteColour(const DibPicture* picture, uint32_t index);

// The palette index of pixel x of a row of 1, 4 or 8 bits per pixel.
inline int PixelIndex(const uint8_t* row, int32_t x, int bits) {
    if (bits == 8) return row[x];
    if (bits == 1) return (row[x >> 3] >> (7 - (x & 7))) & 1;
    return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
}
inline void SetPixelIndex(uint8_t* row, int32_t x, int bits, int value) {
    if (bits == 8) {
        row[x] = static_cast<uint8_t>(value);
    } else if (bits == 1) {
        const uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
        row[x >> 3] = static_cast<uint8_t>(value ? row[x >> 3] | mask : row[x >> 3] & ~mask);
    } else {
        uint8_t& b = row[x >> 1];
        b = (x & 1) ? static_cast<uint8_t>((b & 0xF0) | (value & 0x0F)) : static_cast<uint8_t>((b & 0x0F) | value << 4);
    }
}
