/*
 * Tries four picture readers in turn on the same source until one accepts it, and holds the
 * routine that turns rows of bit planes into pixels. Import gives each reader a newly opened
 * stream and a newly initialised header, and the first success stays in picture. Export reports
 * failure, as nothing is written here.
 */
#include "pictures/raster_filter.h"

#include "pictures/picture_reader.h"
#include "pictures/pixel_rows.h"

void PlanesToPixels(const uint8_t* planar, uint32_t planeBytes, int planes, DibPicture* p) {
    const int32_t width = PictureWidth(p), height = PictureHeight(p);
    const size_t lineBytes = static_cast<size_t>(planeBytes) * static_cast<size_t>(planes);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* line = planar + static_cast<size_t>(y) * lineBytes;
        uint8_t* row = PictureRow(p, height - 1 - y);
        for (int32_t x = 0; x < width; ++x) {
            uint32_t value = 0;
            // Pixel 10 lies in byte 1 of its plane line, at bit 7 - 2 = 5; plane n supplies bit n
            // of the value.
            for (int plane = 0; plane < planes; ++plane)
                value |= static_cast<uint32_t>((line[plane * planeBytes + x / 8] >> (7 - x % 8)) & 1) << plane;
            if (planes == 24) {
                row[3 * x] = static_cast<uint8_t>(value >> 16);
                row[3 * x + 1] = static_cast<uint8_t>(value >> 8);
                row[3 * x + 2] = static_cast<uint8_t>(value);
            } else {
                row[x] = static_cast<uint8_t>(value);
            }
        }
    }
}

int RasterImageFile::Import(const char* source, uint32_t offset, uint32_t length, int flags) {
    static int (*const kReaders[])(PictureStream*, DibPicture*, int) = {ReadSunRaster, ReadIlbm, ReadGemImage,
                                                                        ReadNetpbm};
    for (auto read : kReaders) {
        PictureStream* in = OpenImportSource(source, offset, length, flags, true);
        if (!in) return 0;
        InitImageHeader(&picture);
        const int result = read(in, &picture, flags);
        ClosePictureFile(in);
        if (result) return 1;
        // A reader may have allocated bits before it failed, so they go before the next one
        // starts.
        FreeFilterBits(&picture);
    }
    return 0;
}

int RasterImageFile::Export(const char*, int) { return 0; }
