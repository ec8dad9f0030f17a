/*
 * Reads one Sun raster picture into a bottom-up picture with blue-first pixels. The 32-byte header
 * is checked and sets the picture's size before a header-only import returns. The colour map
 * follows, then the rows, which are read one at a time or, when run-length coded, unpacked whole
 * first. The file has the top row first, so rows are stored in reverse, and the red-first type
 * gets its colours swapped at the end.
 */
#include <cstring>

#include "base/memory/allocator.h"
#include "pictures/picture_reader.h"
#include "pictures/pixel_rows.h"
#include "pictures/raster_filter.h"

namespace {

constexpr uint32_t kSunMagic = 0x59A66A95;
constexpr uint32_t kByteEncoded = 2;
constexpr uint32_t kRgbOrder = 3;  // like the standard type, pixels red first
constexpr uint32_t kEqualRgbMap = 1;
constexpr uint8_t kRunMark = 0x80;

// 0x80 0 is one 0x80; 0x80 n v is n + 1 copies of v; runs end at the data's end.
bool DecodeSunRle(PictureStream* in, uint8_t* out, uint32_t total) {
    for (uint32_t at = 0; at < total;) {
        uint8_t b[2];
        if (!ReadPictureBytes(b, 1, in)) return false;
        if (b[0] != kRunMark) {
            out[at++] = b[0];
            continue;
        }
        if (!ReadPictureBytes(b + 1, 1, in)) return false;
        if (b[1] == 0) {
            out[at++] = kRunMark;
            continue;
        }
        uint8_t value;
        if (!ReadPictureBytes(&value, 1, in)) return false;
        // The stored number is one less than the run: 0x80 3 7 gives four bytes of 7.
        uint32_t count = b[1] + 1u;
        // A run may reach past the picture's end; cutting it to the bytes left keeps the fill
        // inside out.
        if (count > total - at) count = total - at;
        std::memset(out + at, value, count);
        at += count;
    }
    return true;
}

}  // namespace

int ReadSunRaster(PictureStream* in, DibPicture* p, int flags) {
    uint8_t h[32];
    if (!ReadPictureBytes(h, sizeof h, in) || GetU32BE(h) != kSunMagic) return 0;
    const uint32_t width = GetU32BE(h + 4), height = GetU32BE(h + 8), depth = GetU32BE(h + 12);
    const uint32_t type = GetU32BE(h + 20), mapType = GetU32BE(h + 24), mapLength = GetU32BE(h + 28);
    if (type > kRgbOrder || (depth != 1 && depth != 8 && depth != 24 && depth != 32) || width > 0x7FFFFFFF ||
        height > 0x7FFFFFFF || mapLength > 768)
        return 0;
    const uint32_t colours = depth == 1 ? 2 : depth == 8 ? 256 : 0;
    if (!SetPictureSize(p, static_cast<int32_t>(width), static_cast<int32_t>(height), static_cast<int>(depth), colours))
        return 0;
    if (flags & kImportHeaderOnly) return 1;
    uint8_t map[768] = {};
    if (!ReadPictureBytes(map, mapLength, in) || !AllocPictureBits(p)) return 0;
    // The map holds the reds, then the greens, then the blues: mapLength 768 gives count 256, and
    // entry i takes bytes i, i + 256 and i + 512.
    const uint32_t count = mapType == kEqualRgbMap ? mapLength / 3 : 0;
    for (uint32_t i = 0; i < colours; ++i) {
        // Without a usable map a 1-bit picture shows 0 as white and 1 as black, and an 8-bit one
        // gets a grey ramp.
        if (depth == 1 && count < 2)
            p->palette[i] = i ? RGBQUAD{0, 0, 0, 0} : RGBQUAD{255, 255, 255, 0};
        else if (i < count)
            p->palette[i] = RGBQUAD{map[i + 2 * count], map[i + count], map[i], 0};
        else if (count == 0)
            p->palette[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    }
    // Every row of the file is padded to 16 bits.
    const uint32_t fileRow = (depth * width + 15) / 16 * 2;
    const bool rle = type == kByteEncoded;
    bool ok = true;
    auto* row = static_cast<uint8_t*>(MemAlloc(fileRow));
    auto* all = rle ? static_cast<uint8_t*>(MemAlloc(fileRow * height)) : nullptr;
    if (!row || (rle && !all)) ok = false;
    // The decoder pays no heed to row ends, so a run may cross them; that is why the rows are
    // picked out only after unpacking.
    if (ok && rle) ok = DecodeSunRle(in, all, fileRow * height);
    for (uint32_t y = 0; ok && y < height; ++y) {
        const uint8_t* line = rle ? all + static_cast<size_t>(y) * fileRow : row;
        if (!rle) ok = ReadPictureBytes(row, fileRow, in);
        uint8_t* out = PictureRow(p, static_cast<int32_t>(height - 1 - y));
        if (depth == 32) {
            // Pixels stored as pad, then the three colours.
            for (uint32_t x = 0; x < width; ++x) {
                out[4 * x] = line[4 * x + 1];
                out[4 * x + 1] = line[4 * x + 2];
                out[4 * x + 2] = line[4 * x + 3];
            }
        } else {
            // Only the pixel bytes are copied, not the file's padding: 5 pixels of 8 bits take 6
            // bytes in the file, and 5 go to the picture.
            std::memcpy(out, line, (depth * width + 7) / 8);
        }
    }
    MemFree(row);
    MemFree(all);
    if (ok && type == kRgbOrder) SwapRedBlue(p);
    return ok ? 1 : 0;
}
