/*
 * Reads a run-length coded planar picture into an 8-bit picture with a palette. ReadGemImage
 * checks the header, takes the palette from the XIMG table or computes one, has DecodeGemLines
 * unpack the scanlines into a temporary buffer, and lets PlanesToPixels turn that buffer into
 * pixels. The whole header must be consumed before decoding, because DecodeGemLines reads on from
 * the stream's current position.
 */
#include <cstring>

#include "base/memory/allocator.h"
#include "pictures/picture_reader.h"
#include "pictures/pixel_rows.h"
#include "pictures/raster_filter.h"

namespace {

constexpr uint32_t kPlainHeaderWords = 8;
constexpr uint32_t kLargestExtra = 2000;
constexpr uint32_t kLargestPattern = 255;

struct GemHeader {
    uint32_t headerWords, planes, patternLength, width, height;
};

// The scanlines (all planes of a row one after the other) of the picture;
// every run is cut at its line's end, repeats at the picture's end.
bool DecodeGemLines(PictureStream* in, const GemHeader& h, uint8_t* out, uint32_t lineBytes) {
    uint32_t repeats = 1;
    uint8_t pattern[kLargestPattern];
    for (uint32_t row = 0; row < h.height;) {
        uint8_t* line = out + static_cast<size_t>(row) * lineBytes;
        for (uint32_t at = 0; at < lineBytes;) {
            uint8_t b[2];
            if (!ReadPictureBytes(b, 1, in)) return false;
            if (b[0] == 0x00) {
                if (!ReadPictureBytes(b + 1, 1, in)) return false;
                if (b[1] == 0) {
                    // 0x00 0x00 0xFF n: the next line stands n times.
                    uint8_t rest[2];
                    if (!ReadPictureBytes(rest, 2, in) || rest[0] != 0xFF) return false;
                    // A count of 0 is taken as 1. The code yields no pixels itself: with n = 3 at
                    // row 5 the line is decoded once and then copied to rows 6 and 7.
                    repeats = rest[1] ? rest[1] : 1;
                    continue;
                }
                if (!ReadPictureBytes(pattern, h.patternLength, in)) return false;
                for (uint32_t n = 0; n < b[1]; ++n)
                    for (uint32_t k = 0; k < h.patternLength && at < lineBytes; ++k) line[at++] = pattern[k];
            } else if (b[0] == 0x80) {
                if (!ReadPictureBytes(b + 1, 1, in)) return false;
                // Bytes past the line's end are still read and then dropped, which keeps the
                // stream in step with the codes.
                for (uint32_t n = 0; n < b[1]; ++n) {
                    uint8_t v;
                    if (!ReadPictureBytes(&v, 1, in)) return false;
                    if (at < lineBytes) line[at++] = v;
                }
            } else {
                // The top bit picks the fill, the low seven bits the length: 0x85 gives five bytes
                // of 0xFF, 0x05 five of 0x00. 0x00 and 0x80 were taken above, so the length is at
                // least 1.
                const uint32_t count = b[0] & 0x7Fu;
                const uint8_t value = (b[0] & 0x80) ? 0xFF : 0x00;
                for (uint32_t n = 0; n < count && at < lineBytes; ++n) line[at++] = value;
            }
        }
        ++row;
        for (; repeats > 1 && row < h.height; --repeats, ++row)
            std::memcpy(out + static_cast<size_t>(row) * lineBytes, line, lineBytes);
        repeats = 1;
    }
    return true;
}

}  // namespace

int ReadGemImage(PictureStream* in, DibPicture* p, int flags) {
    uint8_t b[16];
    if (!ReadPictureBytes(b, sizeof b, in)) return 0;
    GemHeader h = {GetU16BE(b + 2), GetU16BE(b + 4), GetU16BE(b + 6), GetU16BE(b + 12), GetU16BE(b + 14)};
    // The version is 1; planes from 1 to 8, a pattern of 1 to 255 bytes.
    if (GetU16BE(b) != 1 || h.headerWords < kPlainHeaderWords || h.planes < 1 || h.planes > 8 || h.patternLength < 1 ||
        h.patternLength > kLargestPattern)
        return 0;
    // headerWords is at least 8 here, so the subtraction cannot wrap.
    const uint32_t extra = h.headerWords * 2 - 16;
    if (extra > kLargestExtra) return 0;
    uint8_t header[kLargestExtra] = {};
    if (!ReadPictureBytes(header, extra, in)) return 0;
    const bool ximg = extra >= 6 && std::memcmp(header, "XIMG", 4) == 0;
    if (extra && !ximg) return 0;
    if (!SetPictureSize(p, static_cast<int32_t>(h.width), static_cast<int32_t>(h.height), 8, 256)) return 0;
    if (flags & kImportHeaderOnly) return 1;
    if (!AllocPictureBits(p)) return 0;
    const uint32_t colours = 1u << h.planes;
    for (uint32_t i = 0; i < colours; ++i) {
        // XIMG gives red, green and blue from 0 to 1000; without it one plane
        // is white (0) and black (1), more planes grey levels.
        uint8_t rgb[3];
        for (int c = 0; c < 3; ++c) {
            // The entries start after six bytes and hold three 16-bit values each: green of colour
            // 2 lies at 6 + 12 + 2 = 20. A value beyond the extra header bytes becomes 0.
            const uint32_t at = 6 + 6 * i + 2 * c;
            rgb[c] = ximg            ? (at + 1 < extra ? static_cast<uint8_t>(GetU16BE(header + at) * 255 / 1000) : 0)
                     : h.planes == 1 ? (i ? 0 : 255)
                                     : static_cast<uint8_t>(i * 255 / (colours - 1));
        }
        p->palette[i] = RGBQUAD{rgb[2], rgb[1], rgb[0], 0};
    }
    // A plane's line is padded to whole bytes: a width of 10 with 4 planes gives 2 bytes a plane
    // and 8 a line.
    const uint32_t planeBytes = (h.width + 7) / 8, lineBytes = planeBytes * h.planes;
    auto* planar = static_cast<uint8_t*>(MemAlloc(lineBytes * h.height));
    const bool ok = planar && DecodeGemLines(in, h, planar, lineBytes);
    if (ok) PlanesToPixels(planar, planeBytes, static_cast<int>(h.planes), p);
    MemFree(planar);
    return ok ? 1 : 0;
}
