// The formats read without a library: Sun raster, IFF ILBM (with
// hold-and-modify pictures), GEM IMG and XIMG, and Netpbm P1 to P6. Never written.
#pragma once
#include "pictures/dib_picture.h"

struct PictureStream;

class RasterImageFile : public ImageFile {
public:
    int Import(const char* source, uint32_t offset, uint32_t length, int flags) override;
    int Export(const char* path, int options) override;
};

// The readers, each on a stream placed at the picture's start; 1 read.
int ReadSunRaster(PictureStream* in, DibPicture* picture, int flags);
int ReadIlbm(PictureStream* in, DibPicture* picture, int flags);
int ReadGemImage(PictureStream* in, DibPicture* picture, int flags);
int ReadNetpbm(PictureStream* in, DibPicture* picture, int flags);

// Rows of plane lines (planeBytes each, plane 0 first, bit 7 the leftmost
// pixel) into pixels: up to 8 planes give 8-bit indexes, 24 give blue, green,
// red from planes 16-23, 8-15 and 0-7 (as red, green, blue are stored). The
// picture must be set up for its final depth; rows count from the top.
void PlanesToPixels(const uint8_t* planar, uint32_t planeBytes, int planes, DibPicture* picture);
// Big-endian numbers of the formats.
inline uint32_t GetU16BE(const uint8_t* p) { return static_cast<uint32_t>(p[0] << 8 | p[1]); }
inline uint32_t GetU32BE(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}
