// The one form of every raster picture in memory: a device-independent bitmap
// with bottom-up rows padded to 4 bytes and an RGBQUAD palette, and the filter
// classes of the picture file formats that read files into it and write it.
#pragma once
#include <cstdint>

#include "wince/api/gdi.h"

struct DibPicture {
    BITMAPINFOHEADER header;  // always 40 bytes, planes 1, BI_RGB
    uint32_t rowStride;       // bytes per row, a multiple of 4
    uint32_t imageSize;       // rowStride x height
    uint32_t paletteCount;    // 0 for 16, 24 and 32 bits per pixel
    uint8_t* bits;
    RGBQUAD* palette;
    HLOCAL packed;  // a packed DIB kept by PackPicture, or NULL
};

// `Import` flags.
constexpr int kImportHeaderOnly = 1;
constexpr int kImportFromMemory = 2;

// Pixels per metre of a picture that does not say (75 dots per inch).
constexpr LONG kDefaultPixelsPerMetre = 2953;

// One filter object serves one import or one export.
class ImageFile {
public:
    ImageFile();
    virtual ~ImageFile() = default;
    // 1 when a picture of this format was read from the file named by source
    // (or the memory block of length bytes with kImportFromMemory) at offset.
    virtual int Import(const char* source, uint32_t offset, uint32_t length, int flags) = 0;
    // 1 when the picture part was written as a file of this format.
    virtual int Export(const char* path, int options) = 0;

    DibPicture picture;
};

// The largest picture the program takes: larger ones are refused before any
// block is allocated, as "picture too large".
struct PictureLimits {
    int32_t maxSide;    // pixels of width or height
    uint32_t maxBytes;  // of the bits of a picture at 32 bits per pixel
};
const PictureLimits& ThePictureLimits();
// Test and fuzzing hook: smaller limits keep damaged headers cheap.
void SetPictureLimits(const PictureLimits& limits);
// Why the last load or size check failed: kPictureErrorTooLarge or 0.
constexpr int kPictureErrorTooLarge = 1;
int LastPictureError();
void ClearPictureError();

// Zeroes the picture part and sets the header defaults.
void InitImageHeader(DibPicture* picture);
// Bytes of one row of width pixels of the depth, padded to 4; 0 when too large.
uint32_t RowStrideFor(int32_t width, int bitsPerPixel);
// Sets width, height, depth, palette count, row stride and image size; 0 (and
// kPictureErrorTooLarge) when the size is not positive or passes the limits.
int SetPictureSize(DibPicture* picture, int32_t width, int32_t height, int bitsPerPixel, uint32_t paletteCount);
// Allocates palette and bits for the sizes set; 0 leaves nothing allocated.
int AllocPictureBits(DibPicture* picture);
// Frees bits, palette and packed DIB. 1.
int FreeFilterBits(DibPicture* picture);
void SetFilterPicture(ImageFile* filter, const DibPicture* picture);
void GetFilterPicture(const ImageFile* filter, DibPicture* picture);
// A separate copy of bits and palette; NULL when memory runs out.
DibPicture* CopyPicture(const DibPicture* picture);
// Frees the picture and what it holds; 0 for NULL.
int FreePicture(DibPicture* picture);

inline int32_t PictureWidth(const DibPicture* p) { return p->header.biWidth; }
inline int32_t PictureHeight(const DibPicture* p) { return p->header.biHeight; }
inline int PictureDepth(const DibPicture* p) { return p->header.biBitCount; }
// Row y counted from the bottom, as stored.
inline uint8_t* PictureRow(const DibPicture* p, int32_t y) { return p->bits + static_cast<size_t>(y) * p->rowStride; }
