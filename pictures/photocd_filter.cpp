/*
 * Decodes the base picture of a Photo CD pack into a 24-bit DIB. Import checks the signature,
 * reads the orientation and sets the final size, which is all a header-only call needs. Otherwise
 * DecodePhotoYcc fills the picture as scanned, working through line pairs that share their colour
 * values, and RotateBits then turns it. Positions are counted from the start of the pack, so the
 * source's offset is added to them.
 */
#include "pictures/photocd_filter.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "pictures/bmp_filter.h"
#include "pictures/picture_geometry.h"
#include "pictures/picture_reader.h"

namespace {

constexpr int32_t kHalf = kPhotoCdWidth / 2;
constexpr uint32_t kPairBytes = 3 * kPhotoCdWidth;

// The conversion drops the fraction before the limits are applied: 255.9 gives 255 and -0.5 gives
// 0.
uint8_t Clamp(double v) {
    const int i = static_cast<int>(v);
    return static_cast<uint8_t>(i < 0 ? 0 : i > 255 ? 255 : i);
}

// One line pair: two luma lines, then half-width blue and red differences.
struct LinePair {
    uint8_t luma[2][kPhotoCdWidth];
    // The extra entry lets the last odd column, 767, average entries 383 and 384 like any other
    // odd column.
    uint8_t chroma[2][kHalf + 1];  // with a copy of the last value behind it
};

bool ReadPair(PictureStream* in, uint32_t at, LinePair* pair, bool chromaOnly) {
    // Each pair is sought by its own position, so reading the next pair's chroma ahead does not
    // disturb the order. Chroma alone starts 1536 bytes in, behind the two luma lines.
    if (SeekPictureData(in, static_cast<int32_t>(at + (chromaOnly ? 2 * kPhotoCdWidth : 0)), 0) != 0) return false;
    if (!chromaOnly && !ReadPictureBytes(pair->luma, sizeof pair->luma, in)) return false;
    for (auto& chroma : pair->chroma) {
        if (!ReadPictureBytes(chroma, kHalf, in)) return false;
        chroma[kHalf] = chroma[kHalf - 1];
    }
    return true;
}

// Rows are written top first into the 768 x 512 picture.
bool DecodePhotoYcc(PictureStream* in, uint32_t image, DibPicture* p) {
    auto* pairs = static_cast<LinePair*>(MemAlloc(2 * sizeof(LinePair)));
    if (!pairs) return false;
    LinePair& current = pairs[0];
    LinePair& next = pairs[1];
    bool ok = true;
    for (int32_t i = 0; ok && i < kPhotoCdHeight; i += 2) {
        // The last pair takes its own chroma as the next one's.
        const int32_t n = i + 2 < kPhotoCdHeight ? i + 2 : i;
        ok = ReadPair(in, image + kPairBytes * static_cast<uint32_t>(i / 2), &current, false) &&
             ReadPair(in, image + kPairBytes * static_cast<uint32_t>(n / 2), &next, true);
        for (int line = 0; ok && line < 2; ++line) {
            uint8_t* row = PictureRow(p, kPhotoCdHeight - 1 - (i + line));
            for (int32_t j = 0; j < kPhotoCdWidth; ++j) {
                const int32_t c = j / 2;
                int chroma[2];
                for (int k = 0; k < 2; ++k) {
                    const uint8_t* cur = current.chroma[k];
                    const uint8_t* nxt = next.chroma[k];
                    // Chroma has half the resolution both ways, so the values between are
                    // averaged. With 100 and 104 in this pair and 108 and 112 in the next, the
                    // first line gets 100 and 102, the second 104 and 106.
                    if (line == 0)
                        chroma[k] = (j & 1) ? (cur[c] + cur[c + 1]) / 2 : cur[c];
                    else
                        chroma[k] = (j & 1) ? (cur[c] + cur[c + 1] + nxt[c] + nxt[c + 1]) / 4 : (cur[c] + nxt[c]) / 2;
                }
                const double y = 1.3584 * current.luma[line][j];
                // Values of 156 and 137 mean no colour: the differences vanish and all three
                // channels equal y. A luma of 100 then gives 135 in each.
                const double c1 = chroma[0] - 156, c2 = chroma[1] - 137;
                row[3 * j] = Clamp(y + 2.2179 * c1);
                row[3 * j + 1] = Clamp(y - 0.9271435 * c2 - 0.4302726 * c1);
                row[3 * j + 2] = Clamp(y + 1.8215 * c2);
            }
        }
    }
    MemFree(pairs);
    return ok;
}

}  // namespace

int PhotoCdImageFile::Import(const char* source, uint32_t offset, uint32_t length, int flags) {
    PictureStream* in = OpenImportSource(source, offset, length, flags, true);
    if (!in) return 0;
    // Seven bytes are read into eight cleared ones, so the string is terminated for strcmp.
    char signature[8] = {};
    uint8_t orientation = 0;
    const bool pack = SeekPictureData(in, static_cast<int32_t>(offset + kPhotoCdSignatureAt), 0) == 0 &&
                      ReadPictureBytes(signature, 7, in) && std::strcmp(signature, "PCD_IPI") == 0 &&
                      SeekPictureData(in, static_cast<int32_t>(offset + kPhotoCdOrientationAt), 0) == 0 &&
                      ReadPictureBytes(&orientation, 1, in);
    const int turns = orientation % 4;
    const bool upright = turns % 2 == 0;
    // An odd number of quarter turns swaps the sides, so header-only callers see the size as
    // turned, 512 x 768.
    int result = pack && SetPictureSize(&picture, upright ? kPhotoCdWidth : kPhotoCdHeight,
                                        upright ? kPhotoCdHeight : kPhotoCdWidth, 24, 0);
    if (result && !(flags & kImportHeaderOnly)) {
        // Decoded as scanned, then turned: a quarter turn counter-clockwise, a half turn, or clockwise.
        SetPictureSize(&picture, kPhotoCdWidth, kPhotoCdHeight, 24, 0);
        result = AllocPictureBits(&picture) && DecodePhotoYcc(in, offset + kPhotoCdBaseImageAt, &picture) &&
                 (turns == 0 || RotateBits(this,
                                           turns == 1   ? 90
                                           : turns == 2 ? 180
                                                        : 270,
                                           0xFFFFFF));
        if (!result) FreeFilterBits(&picture);
    }
    ClosePictureFile(in);
    return result;
}

int PhotoCdImageFile::Export(const char*, int) { return 0; }
