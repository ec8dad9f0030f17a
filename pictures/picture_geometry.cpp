/*
 * Rebuilds a picture's pixel rows in a new block and swaps it in once it is complete.
 * CropScaleBits works out which source pixel each target pixel samples, RotateBits where each
 * source pixel moves to; both finish in ReplaceBits, so a failure before that leaves the picture
 * as it was. The functions taking a picture pack their arguments into a struct and pass the work
 * to WorkOnCopy or WorkInPlace as an operation on an ImageFile.
 */
#include "pictures/picture_geometry.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "pictures/bmp_filter.h"
#include "pictures/dib_picture.h"
#include "pictures/pixel_rows.h"

namespace {

// For each of the target's count positions, the source position it samples.
// Enlarging repeats every source position target / source times, once more
// where the remainder adds up; shrinking steps through the source.
// stepFirst: the remainder is added before the first step is decided.
void SamplingPlan(int32_t source, int32_t target, bool stepFirst, int32_t* plan) {
    if (source < target) {
        // Enlarging 3 to 5 gives each position one place with remainder 2. The carry runs 2, then
        // 4, which exceeds 3 and gives position 1 a second place; the last position takes the
        // remaining two: 0, 1, 1, 2, 2.
        int32_t at = 0, carry = 0;
        for (int32_t i = 0; i < source && at < target; ++i) {
            int32_t count = target / source;
            carry += target % source;
            if (carry > source) {
                ++count;
                carry -= source;
            }
            // The last source position fills what is left.
            if (i == source - 1) count = target - at;
            for (int32_t k = 0; k < count && at < target; ++k) plan[at++] = i;
        }
        return;
    }
    // Shrinking 5 to 3 steps by 1 with remainder 2. With stepFirst the carry exceeds 3 at the
    // second step, giving 0, 1, 3; without it the extra step comes one later, giving 0, 1, 2.
    // Equal lengths have no remainder and map one to one.
    int32_t position = 0, carry = 0;
    for (int32_t j = 0; j < target; ++j) {
        plan[j] = position < source ? position : source - 1;
        int32_t step = source / target;
        if (stepFirst) carry += source % target;
        if (carry > target) {
            ++step;
            carry -= target;
        }
        if (!stepFirst) carry += source % target;
        position += step;
    }
}

void CopyPixel(const DibPicture* from, int32_t x, int32_t y, uint8_t* targetRow, int32_t tx) {
    const int bits = PictureDepth(from);
    const uint8_t* row = PictureRow(from, y);
    // Pixels below 8 bits share a byte and are moved as indices; deeper ones are whole bytes.
    // Values are not converted, so the picture's palette stays valid.
    if (bits < 8) {
        SetPixelIndex(targetRow, tx, bits, PixelIndex(row, x, bits));
        return;
    }
    const int size = bits / 8;
    std::memcpy(targetRow + tx * size, row + x * size, static_cast<size_t>(size));
}

// Takes over the new block and frees the old one, so the new rows must be finished before the
// call. Size, stride and byte counts change together because they describe the same block.
void ReplaceBits(DibPicture* p, uint8_t* bits, int32_t width, int32_t height, uint32_t stride) {
    MemFree(p->bits);
    p->bits = bits;
    p->header.biWidth = width;
    p->header.biHeight = height;
    p->rowStride = stride;
    p->imageSize = stride * static_cast<uint32_t>(height);
    p->header.biSizeImage = p->imageSize;
}

struct ScaleArguments {
    RECT target, source;
};
struct RotateArguments {
    int angle;
    uint32_t background;
};

}  // namespace

int CropScaleBits(ImageFile* filter, const RECT* target, const RECT* source) {
    DibPicture* p = &filter->picture;
    const int32_t width = PictureWidth(p), height = PictureHeight(p);
    // Corners are inclusive, hence the + 1: corners 0 and 99 make 100 pixels.
    const int32_t tw = target->right - target->left + 1, th = target->bottom - target->top + 1;
    int32_t left = source->left < 0 ? 0 : source->left, top = source->top < 0 ? 0 : source->top;
    int32_t right = source->right >= width ? width - 1 : source->right;
    int32_t bottom = source->bottom >= height ? height - 1 : source->bottom;
    // A reversed source shrinks to one column or row, which keeps the source lengths at 1 or more
    // for the divisions in SamplingPlan.
    if (right < left) right = left;
    if (bottom < top) bottom = top;
    const int32_t sw = right - left + 1, sh = bottom - top + 1;
    const uint32_t stride = RowStrideFor(tw, PictureDepth(p));
    // Checked before anything is allocated. The byte count is multiplied in 64 bits so that a huge
    // target cannot wrap round and pass the limit.
    if (tw <= 0 || th <= 0 || stride == 0 || left >= width || top >= height ||
        static_cast<uint64_t>(stride) * static_cast<uint64_t>(th) > ThePictureLimits().maxBytes)
        return 0;
    auto* bits = static_cast<uint8_t*>(MemAlloc(stride * static_cast<uint32_t>(th)));
    // One block serves both plans: the columns first, the rows behind them.
    auto* columns = static_cast<int32_t*>(MemAlloc(static_cast<uint32_t>(tw + th) * sizeof(int32_t)));
    if (!bits || !columns) {
        MemFree(bits);
        MemFree(columns);
        return 0;
    }
    int32_t* rows = columns + tw;
    SamplingPlan(sw, tw, true, columns);
    SamplingPlan(sh, th, false, rows);
    // Rows are stored bottom first: the source's lowest row is the stored row height - 1 - bottom.
    const int32_t firstRow = height - 1 - bottom;
    for (int32_t k = 0; k < th; ++k) {
        uint8_t* out = bits + static_cast<size_t>(k) * stride;
        // When enlarging, neighbouring target rows often sample the same source row; the finished
        // row is then copied whole.
        if (k > 0 && rows[k] == rows[k - 1]) {
            std::memcpy(out, out - stride, stride);
            continue;
        }
        for (int32_t j = 0; j < tw; ++j) CopyPixel(p, left + columns[j], firstRow + rows[k], out, j);
    }
    MemFree(columns);
    ReplaceBits(p, bits, tw, th, stride);
    return 1;
}

// Moves each pixel to its turned place. The background is not used, since quarter turns leave no
// uncovered corners.
int RotateBits(ImageFile* filter, int angle, uint32_t) {
    DibPicture* p = &filter->picture;
    angle %= 360;
    // A turn by 0 succeeds without touching the picture; other angles, negative ones included, are
    // refused.
    if (angle != 90 && angle != 180 && angle != 270) return angle == 0 ? 1 : 0;
    const int32_t w = PictureWidth(p), h = PictureHeight(p);
    const int32_t nw = angle == 180 ? w : h, nh = angle == 180 ? h : w;
    const uint32_t stride = RowStrideFor(nw, PictureDepth(p));
    if (stride == 0) return 0;
    auto* bits = static_cast<uint8_t*>(MemAlloc(stride * static_cast<uint32_t>(nh)));
    if (!bits) return 0;
    for (int32_t r = 0; r < h; ++r) {
        for (int32_t x = 0; x < w; ++x) {
            int32_t row, column;
            // Rows count from the bottom. In a picture 4 wide and 2 high, the bottom right pixel
            // (x 3, r 0) goes to row 3, column 1 at 90 degrees, the top right of the new 2 x 4
            // picture; at 270 it goes to row 0, column 0, the bottom left.
            if (angle == 90) {
                row = x;
                column = h - 1 - r;
            } else if (angle == 270) {
                row = w - 1 - x;
                column = r;
            } else {
                row = h - 1 - r;
                column = w - 1 - x;
            }
            CopyPixel(p, x, r, bits + static_cast<size_t>(row) * stride, column);
        }
    }
    ReplaceBits(p, bits, nw, nh, stride);
    return 1;
}

namespace {

// Unpacks the untyped arguments; both scaling functions must pass a ScaleArguments.
int CropScaleOperation(ImageFile* filter, const void* a) {
    const auto* s = static_cast<const ScaleArguments*>(a);
    return CropScaleBits(filter, &s->target, &s->source);
}

}  // namespace

DibPicture* ScalePicture(const DibPicture* picture, int32_t width, int32_t height, const RECT* source) {
    // The target corners are inclusive, so a width of 100 ends at 99. A width or height of 0 gives
    // an empty target, which CropScaleBits refuses.
    const ScaleArguments arguments = {{0, 0, width - 1, height - 1}, *source};
    return WorkOnCopy(picture, CropScaleOperation, &arguments);
}

int ScalePictureItself(DibPicture* picture, int32_t width, int32_t height, const RECT* source) {
    const ScaleArguments arguments = {{0, 0, width - 1, height - 1}, *source};
    return WorkInPlace(picture, CropScaleOperation, &arguments);
}

DibPicture* RotatePicture(const DibPicture* picture, int angle, uint32_t background) {
    const RotateArguments arguments = {angle, background};
    return WorkOnCopy(
        picture,
        [](ImageFile* filter, const void* a) {
            const auto* r = static_cast<const RotateArguments*>(a);
            return RotateBits(filter, r->angle, r->background);
        },
        &arguments);
}
