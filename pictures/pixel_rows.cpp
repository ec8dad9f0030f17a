/*
 * Rearranges and recolours the pixels of a DIB picture: row order, left-right order, row stride,
 * byte order and depth. Existing rows are reached through PictureRow, except in WidenPictureRows,
 * which works from the two strides it is given. Conversion to 24 bits looks indexed colours up
 * with PaletteColour, as 0xRRGGBB, and replaces pixel block, palette and header fields together.
 * TrueColourOf does this on a copy, so its source stays as it was.
 */
#include "pictures/pixel_rows.h"

#include <cstring>
#include <utility>

#include "base/memory/allocator.h"
#include "pictures/dib_picture.h"

namespace {

// Swaps the nibbles, then the bit pairs, then neighbouring bits: 0x16 becomes 0x61, 0x94 and at
// last 0x68.
uint8_t ReversedBits(uint8_t v) {
    v = static_cast<uint8_t>((v & 0xF0) >> 4 | (v & 0x0F) << 4);
    v = static_cast<uint8_t>((v & 0xCC) >> 2 | (v & 0x33) << 2);
    return static_cast<uint8_t>((v & 0xAA) >> 1 | (v & 0x55) << 1);
}

}  // namespace

// Swaps rows in pairs from the outside in, so the middle row of an odd height stays: of 5 rows, 0
// goes with 4 and 1 with 3. When the scratch row cannot be allocated it returns 0 with no row
// touched.
int FlipPictureRows(DibPicture* p) {
    const int32_t height = PictureHeight(p);
    if (height < 2) return 1;
    auto* scratch = static_cast<uint8_t*>(MemAllocUncleared(p->rowStride));
    if (!scratch) return 0;
    for (int32_t i = 0; i < height / 2; ++i) {
        uint8_t *a = PictureRow(p, i), *b = PictureRow(p, height - 1 - i);
        std::memcpy(scratch, a, p->rowStride);
        std::memcpy(a, b, p->rowStride);
        std::memcpy(b, scratch, p->rowStride);
    }
    MemFree(scratch);
    return 1;
}

int MirrorPictureRows(DibPicture* p) {
    const int32_t width = PictureWidth(p);
    const int bits = PictureDepth(p);
    for (int32_t y = 0; y < PictureHeight(p); ++y) {
        uint8_t* row = PictureRow(p, y);
        // Whole bytes can be swapped only when the last pixel ends a byte. At width 12 the padding
        // bits would land among the pixels, so such rows go pixel by pixel below.
        if (bits == 1 && width % 8 == 0) {
            const int32_t bytes = width / 8;
            for (int32_t i = 0; i < bytes / 2; ++i) {
                const uint8_t a = ReversedBits(row[i]);
                row[i] = ReversedBits(row[bytes - 1 - i]);
                row[bytes - 1 - i] = a;
            }
            if (bytes % 2) row[bytes / 2] = ReversedBits(row[bytes / 2]);
        } else if (bits < 8) {
            for (int32_t i = 0, j = width - 1; i < j; ++i, --j) {
                const int a = PixelIndex(row, i, bits);
                SetPixelIndex(row, i, bits, PixelIndex(row, j, bits));
                SetPixelIndex(row, j, bits, a);
            }
        } else {
            const int size = bits / 8;
            for (int32_t i = 0, j = width - 1; i < j; ++i, --j)
                for (int k = 0; k < size; ++k) std::swap(row[i * size + k], row[j * size + k]);
        }
    }
    return 1;
}

int WidenPictureRows(DibPicture* p, uint32_t oldStride, uint32_t newStride) {
    if (newStride < oldStride) return 0;
    if (newStride == oldStride) return 1;
    // Starting at the last row keeps rows not yet moved from being overwritten: from stride 3 to
    // 4, row 2 moves from byte 6 to 8 before row 1 moves from 3 to 4. The pixel block must already
    // hold height times newStride bytes, and rowStride is not changed here.
    for (int32_t y = PictureHeight(p) - 1; y > 0; --y) {
        std::memmove(p->bits + static_cast<size_t>(y) * newStride, p->bits + static_cast<size_t>(y) * oldStride,
                     oldStride);
        std::memset(p->bits + static_cast<size_t>(y) * newStride + oldStride, 0, newStride - oldStride);
    }
    if (PictureHeight(p) > 0) std::memset(p->bits + oldStride, 0, newStride - oldStride);
    return 1;
}

uint32_t PaletteColour(const DibPicture* p, uint32_t index) {
    if (!p->palette) {
        // A 1-bit picture without palette is white on black ink.
        if (PictureDepth(p) == 1) return index ? 0 : 0xFFFFFF;
        return 0;
    }
    if (index >= p->paletteCount) return 0;
    const RGBQUAD& q = p->palette[index];
    return static_cast<uint32_t>(q.rgbRed) << 16 | static_cast<uint32_t>(q.rgbGreen) << 8 | q.rgbBlue;
}

int ExpandToTrueColor(DibPicture* p) {
    const int bits = PictureDepth(p);
    if (bits == 24) return 1;
    const int32_t width = PictureWidth(p), height = PictureHeight(p);
    const uint32_t stride = RowStrideFor(width, 24);
    if (stride == 0) return 0;
    auto* out = static_cast<uint8_t*>(MemAlloc(stride * static_cast<uint32_t>(height)));
    if (!out) return 0;
    // Stretches 5 bits to 8 with black kept at 0: 1 gives 15, 16 gives 135 and 31 gives 255.
    const auto widen = [](uint32_t c) { return c ? c * 8 + 7 : 0; };
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = PictureRow(p, y);
        uint8_t* target = out + static_cast<size_t>(y) * stride;
        for (int32_t x = 0; x < width; ++x, target += 3) {
            uint32_t rgb = 0;
            switch (bits) {
                case 32:
                    std::memcpy(target, row + x * 4, 3);
                    continue;
                case 16: {
                    const uint32_t v = static_cast<uint32_t>(row[x * 2] | row[x * 2 + 1] << 8);
                    rgb = widen((v >> 10) & 31) << 16 | widen((v >> 5) & 31) << 8 | widen(v & 31);
                    break;
                }
                case 8:
                    rgb = PaletteColour(p, row[x]);
                    break;
                case 1:
                case 4:
                    rgb = PaletteColour(p, static_cast<uint32_t>(PixelIndex(row, x, bits)));
                    break;
                default:
                    break;
            }
            target[0] = static_cast<uint8_t>(rgb);
            target[1] = static_cast<uint8_t>(rgb >> 8);
            target[2] = static_cast<uint8_t>(rgb >> 16);
        }
    }
    // The old block and palette are the source of the loop above, so they can go only now; the
    // header fields must then agree with the new rows.
    MemFree(p->bits);
    MemFree(p->palette);
    p->bits = out;
    p->palette = nullptr;
    p->paletteCount = 0;
    p->header.biClrUsed = 0;
    p->header.biBitCount = 24;
    p->rowStride = stride;
    p->imageSize = stride * static_cast<uint32_t>(height);
    p->header.biSizeImage = p->imageSize;
    return 1;
}

const DibPicture* TrueColourOf(const DibPicture* picture, DibPicture** copy) {
    *copy = nullptr;
    if (!picture->bits) return nullptr;
    if (PictureDepth(picture) == 24) return picture;
    *copy = CopyPicture(picture);
    // When the expansion fails the copy is of no use: it is freed, and the caller gets null both
    // as result and in *copy.
    if (*copy && ExpandToTrueColor(*copy)) return *copy;
    FreePicture(*copy);
    *copy = nullptr;
    return nullptr;
}

void SwapRedBlue(DibPicture* p) {
    const int bits = PictureDepth(p);
    if (bits != 24 && bits != 32) return;
    const int size = bits / 8;
    for (int32_t y = 0; y < PictureHeight(p); ++y) {
        uint8_t* pixel = PictureRow(p, y);
        for (int32_t x = 0; x < PictureWidth(p); ++x, pixel += size) std::swap(pixel[0], pixel[2]);
    }
}
