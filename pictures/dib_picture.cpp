/*
 * Checks the sizes of pictures in memory and allocates, copies and frees their blocks, under
 * limits and a last error that are shared by the whole program. A new picture goes through
 * InitImageHeader, SetPictureSize and AllocPictureBits in that order, since the allocation relies
 * on the sizes set before it. SetFilterPicture and GetFilterPicture copy just the struct, so both
 * sides then point at the same blocks and one of them alone may free them.
 */
#include "pictures/dib_picture.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "wince/api/memory.h"

namespace {

PictureLimits limits = {32767, 256u << 20};
int lastError = 0;

}  // namespace

const PictureLimits& ThePictureLimits() { return limits; }
void SetPictureLimits(const PictureLimits& value) { limits = value; }
int LastPictureError() { return lastError; }
void ClearPictureError() { lastError = 0; }

ImageFile::ImageFile() { InitImageHeader(&picture); }

void InitImageHeader(DibPicture* picture) {
    std::memset(picture, 0, sizeof *picture);
    picture->header.biSize = sizeof(BITMAPINFOHEADER);
    picture->header.biPlanes = 1;
    picture->header.biCompression = BI_RGB;
    picture->header.biXPelsPerMeter = kDefaultPixelsPerMetre;
    picture->header.biYPelsPerMeter = kDefaultPixelsPerMetre;
}

uint32_t RowStrideFor(int32_t width, int bitsPerPixel) {
    if (width <= 0 || width > limits.maxSide || bitsPerPixel <= 0 || bitsPerPixel > 32) return 0;
    const uint64_t bits = static_cast<uint64_t>(width) * static_cast<uint64_t>(bitsPerPixel);
    // Rounds up to whole 32-bit units: 10 pixels of 24 bits are 240 bits, which take 8 units or 32
    // bytes.
    return static_cast<uint32_t>((bits + 31) / 32 * 4);
}

int SetPictureSize(DibPicture* picture, int32_t width, int32_t height, int bitsPerPixel, uint32_t paletteCount) {
    // Every size is checked at 32 bits per pixel, so that the expansion to
    // true colour of an accepted picture fits the limit too.
    const uint32_t stride = RowStrideFor(width, bitsPerPixel);
    const uint64_t widest = static_cast<uint64_t>(RowStrideFor(width, 32)) * static_cast<uint64_t>(height);
    // Nothing is stored until the checks pass, so a refused size leaves the picture's old sizes in
    // place.
    if (stride == 0 || height <= 0 || height > limits.maxSide || widest > limits.maxBytes || paletteCount > 256) {
        lastError = kPictureErrorTooLarge;
        return 0;
    }
    picture->header.biWidth = width;
    picture->header.biHeight = height;
    picture->header.biBitCount = static_cast<WORD>(bitsPerPixel);
    picture->header.biClrUsed = paletteCount;
    picture->paletteCount = paletteCount;
    picture->rowStride = stride;
    // This fits 32 bits, because the product at 32 bits per pixel was checked against maxBytes and
    // is never smaller.
    picture->imageSize = stride * static_cast<uint32_t>(height);
    picture->header.biSizeImage = picture->imageSize;
    return 1;
}

// Overwrites the block pointers without freeing them, so the picture must not hold blocks of its
// own yet.
int AllocPictureBits(DibPicture* picture) {
    if (picture->paletteCount) {
        picture->palette = static_cast<RGBQUAD*>(MemAlloc(picture->paletteCount * sizeof(RGBQUAD)));
        if (!picture->palette) return 0;
    }
    picture->bits = static_cast<uint8_t*>(MemAlloc(picture->imageSize ? picture->imageSize : 1));
    if (!picture->bits) {
        FreeFilterBits(picture);
        return 0;
    }
    return 1;
}

int FreeFilterBits(DibPicture* picture) {
    MemFree(picture->bits);
    MemFree(picture->palette);
    if (picture->packed) LocalFree(picture->packed);
    picture->bits = nullptr;
    picture->palette = nullptr;
    picture->packed = nullptr;
    return 1;
}

void SetFilterPicture(ImageFile* filter, const DibPicture* picture) {
    if (picture) filter->picture = *picture;
}

void GetFilterPicture(const ImageFile* filter, DibPicture* picture) {
    if (picture) *picture = filter->picture;
}

DibPicture* CopyPicture(const DibPicture* picture) {
    auto* copy = static_cast<DibPicture*>(MemAlloc(sizeof(DibPicture)));
    if (!copy) return nullptr;
    *copy = *picture;
    // The struct copy brought the source's pointers along. They are cleared first, because a
    // failed allocation calls FreeFilterBits, which would otherwise free the source's packed
    // block.
    copy->bits = nullptr;
    copy->palette = nullptr;
    copy->packed = nullptr;
    if (!AllocPictureBits(copy)) {
        MemFree(copy);
        return nullptr;
    }
    std::memcpy(copy->bits, picture->bits, picture->imageSize);
    if (picture->paletteCount && picture->palette)
        std::memcpy(copy->palette, picture->palette, picture->paletteCount * sizeof(RGBQUAD));
    return copy;
}

// Meant for a picture whose struct is itself a MemAlloc block, as CopyPicture returns, and not for
// the one inside a filter.
int FreePicture(DibPicture* picture) {
    if (!picture) return 0;
    FreeFilterBits(picture);
    MemFree(picture);
    return 1;
}
