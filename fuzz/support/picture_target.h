// The shared body of the picture filter targets: the bytes are read as a
// memory block, whole and header only; an accepted picture must be whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "pictures/dib_picture.h"

template <class Filter>
int FuzzPictureFilter(const uint8_t* data, size_t size) {
    // Small limits keep every input's work to milliseconds.
    SetPictureLimits(PictureLimits{2048, 4u << 20});
    std::vector<uint8_t> bytes(data, data + size);
    const char* block = reinterpret_cast<const char*>(bytes.data());
    for (int flags : {kImportFromMemory | kImportHeaderOnly, kImportFromMemory}) {
        Filter filter;
        if (!filter.Import(block, 0, static_cast<uint32_t>(bytes.size()), flags)) {
            FUZZ_CHECK(filter.picture.bits == nullptr && filter.picture.palette == nullptr,
                       "a refusal keeps no blocks");
            continue;
        }
        const DibPicture& p = filter.picture;
        FUZZ_CHECK(PictureWidth(&p) > 0 && PictureHeight(&p) > 0, "size %d x %d", PictureWidth(&p), PictureHeight(&p));
        FUZZ_CHECK(p.imageSize == p.rowStride * static_cast<uint32_t>(PictureHeight(&p)) && p.rowStride % 4 == 0,
                   "stride %u size %u", p.rowStride, p.imageSize);
        if (flags & kImportHeaderOnly) {
            FUZZ_CHECK(p.bits == nullptr, "a header-only read allocates no pixels");
        } else {
            FUZZ_CHECK(p.bits != nullptr, "a read picture has its pixels");
            FUZZ_CHECK(PictureDepth(&p) > 8 || p.palette != nullptr, "depth %d without palette", PictureDepth(&p));
            // Every byte of the rows and the palette can be read.
            uint32_t mix = 0;
            for (uint32_t i = 0; i < p.imageSize; ++i) mix += p.bits[i];
            for (uint32_t i = 0; i < p.paletteCount; ++i) mix += p.palette[i].rgbRed;
            (void)mix;
        }
        FreeFilterBits(&filter.picture);
    }
    return 0;
}
