/*
 * Reads Windows bitmap files into a picture and writes a picture out as an uncompressed bitmap.
 * Import opens the source and hands it to ReadBmp, which takes header, size check, allocation,
 * palette and pixels in that order, since each step uses sizes the earlier ones set. Run-length
 * data is unpacked and unusual colour masks are converted on the way in, so that a finished
 * picture has plain rows in the standard layouts. The two functions at the end lend a picture to a
 * filter object, so that operations written for an ImageFile can change it.
 */
#include "pictures/bmp_filter.h"

#include <cstring>

#include "base/files/little_endian.h"
#include "base/files/safe_save.h"
#include "pictures/picture_reader.h"
#include "pictures/pixel_rows.h"

namespace {

constexpr int kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
// Bounding the header size keeps the palette position worked out in ReadBmp small: at most 14 +
// 1024 bytes into the file.
constexpr uint32_t kLargestInfoHeader = 1024;
enum Compression : uint32_t { kNone = 0, kRle8 = 1, kRle4 = 2, kMasks = 3 };

struct BmpHeader {
    uint32_t dataOffset, infoSize, compression, used;
    int32_t width, height, pixelsPerMetreX, pixelsPerMetreY;
    int bits;
};

bool ReadHeader(PictureStream* in, BmpHeader* h, uint32_t* masks) {
    // The 12 extra bytes hold the three colour masks that may follow the 40-byte header.
    uint8_t bytes[kFileHeaderSize + kInfoHeaderSize + 12];
    // The file header is read together with the info header's size field, because that size
    // decides whether the remaining fields have the layout read below.
    if (!ReadPictureBytes(bytes, kFileHeaderSize + 4, in) || bytes[0] != 'B' || bytes[1] != 'M') return false;
    h->dataOffset = GetU32LE(bytes + 10);
    h->infoSize = GetU32LE(bytes + 14);
    if (h->infoSize < kInfoHeaderSize || h->infoSize > kLargestInfoHeader) return false;
    uint8_t* info = bytes + kFileHeaderSize;
    if (!ReadPictureBytes(info + 4, kInfoHeaderSize - 4, in)) return false;
    h->width = static_cast<int32_t>(GetU32LE(info + 4));
    h->height = static_cast<int32_t>(GetU32LE(info + 8));
    h->bits = GetU16LE(info + 14);
    h->compression = GetU32LE(info + 16);
    h->used = GetU32LE(info + 32);
    h->pixelsPerMetreX = static_cast<int32_t>(GetU32LE(info + 24));
    h->pixelsPerMetreY = static_cast<int32_t>(GetU32LE(info + 28));
    // Colour masks follow a 40-byte header and sit at the same place inside the longer ones.
    if (h->compression == kMasks && !ReadPictureBytes(info + kInfoHeaderSize, 12, in)) return false;
    for (int i = 0; i < 3; ++i) masks[i] = GetU32LE(info + kInfoHeaderSize + 4 * i);
    // Top-down files and those without pixels are not taken.
    if (h->width <= 0 || h->height <= 0 || h->compression > kMasks) return false;
    // Compression must suit the depth: RLE8 goes with 8 bits, RLE4 with 4, and colour masks with
    // 16 or 32.
    switch (h->bits) {
        case 1:
        case 4:
        case 8:
        case 24:
            return h->compression == kNone || (h->compression == kRle8 && h->bits == 8) ||
                   (h->compression == kRle4 && h->bits == 4);
        case 16:
        case 32:
            return h->compression == kNone || h->compression == kMasks;
        default:
            return false;
    }
}

// Run-length rows, bottom row first. Runs and absolute pixels that pass the
// end of a row are dropped; positions past the picture end the data.
bool DecodeRle(PictureStream* in, DibPicture* p, int bits) {
    const int32_t width = PictureWidth(p), height = PictureHeight(p);
    int32_t x = 0, y = 0;
    uint8_t pair[2];
    // x moves on even when the pixel is dropped: a run of 5 from x = 8 in a row of 10 sets pixels
    // 8 and 9 and leaves x at 13, until an end-of-row code sets it back.
    const auto put = [&](int value) {
        if (x < width && y < height) SetPixelIndex(PictureRow(p, y), x, bits, value);
        ++x;
    };
    // Data that fills the last row needs no end code, but data that breaks off earlier makes the
    // read fail and the picture is refused.
    while (y < height) {
        if (!ReadPictureBytes(pair, 2, in)) return false;
        if (pair[0] > 0) {
            // In RLE4 the byte holds two colours that take turns, high half first: count 5 with
            // 0x3A gives 3, 10, 3, 10, 3.
            for (int i = 0; i < pair[0]; ++i) put(bits == 8 ? pair[1] : (i & 1) ? pair[1] & 0x0F : pair[1] >> 4);
            continue;
        }
        // After a zero count the second byte is a code: 0 ends the row, 1 ends the picture, 2
        // moves the position, and 3 or more is the number of literal pixels that follow.
        switch (pair[1]) {
            case 0:
                x = 0;
                ++y;
                break;
            case 1:
                return true;
            case 2: {
                uint8_t delta[2];
                if (!ReadPictureBytes(delta, 2, in)) return false;
                // Both offsets are unsigned, so the position moves just to the right and up the
                // picture.
                x += delta[0];
                y += delta[1];
                break;
            }
            default: {
                const int count = pair[1];
                // Five RLE4 pixels take 3 bytes and are read as 4 with the padding. The largest
                // case, 255 RLE8 pixels, is read as 256 bytes and just fills data.
                const int bytes = bits == 8 ? count : (count + 1) / 2;
                uint8_t data[256];
                // Absolute runs are padded to 16 bits.
                if (!ReadPictureBytes(data, static_cast<uint32_t>(bytes + (bytes & 1)), in)) return false;
                // The loop counts pixels, not bytes, so neither the padding byte nor an unused low
                // half becomes a pixel.
                for (int i = 0; i < count; ++i)
                    put(bits == 8 ? data[i] : (i & 1) ? data[i / 2] & 0x0F : data[i / 2] >> 4);
                break;
            }
        }
    }
    return true;
}

// The number of zero bits below the mask: 0x7E0 gives 5. The test for a zero mask keeps the loop
// from running forever.
int MaskShift(uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// A channel of the pixel scaled to the given number of bits.
uint32_t Channel(uint32_t pixel, uint32_t mask, int bits) {
    if (!mask) return 0;
    const int shift = MaskShift(mask);
    // For a mask of adjoining bits this is the channel's largest value, such as 63 for 0x7E0.
    const uint32_t top = mask >> shift;
    // Adding half of top rounds to the nearest level: 32 of 63 scaled to 5 bits is (32 * 31 + 31)
    // / 63 = 16. The product is taken in 64 bits because a wide mask would overflow 32.
    return static_cast<uint32_t>((static_cast<uint64_t>((pixel & mask) >> shift) * ((1u << bits) - 1) + top / 2) / top);
}

// Pixels of any colour masks into the picture's forms: 16 bits 5-5-5, 32 bits blue, green, red, unused.
void ApplyMasks(DibPicture* p, const uint32_t* masks) {
    const int bits = PictureDepth(p);
    // Pixels already in the picture's own layout need no rewriting.
    const bool standard = bits == 16 ? masks[0] == 0x7C00 && masks[1] == 0x3E0 && masks[2] == 0x1F
                                     : masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF;
    if (standard) return;
    for (int32_t y = 0; y < PictureHeight(p); ++y) {
        // Each row starts from its own address, since a 16-bit row of odd width ends in two
        // padding bytes.
        uint8_t* pixel = PictureRow(p, y);
        for (int32_t x = 0; x < PictureWidth(p); ++x) {
            if (bits == 16) {
                const uint32_t v = GetU16LE(pixel);
                // White in a 5-6-5 file, 0xFFFF, becomes 0x7FFF: each channel is 31 and the top
                // bit stays clear.
                PutU16LE(pixel, Channel(v, masks[0], 5) << 10 | Channel(v, masks[1], 5) << 5 | Channel(v, masks[2], 5));
                pixel += 2;
            } else {
                const uint32_t v = GetU32LE(pixel);
                PutU32LE(pixel, Channel(v, masks[0], 8) << 16 | Channel(v, masks[1], 8) << 8 | Channel(v, masks[2], 8));
                pixel += 4;
            }
        }
    }
}

int ReadBmp(PictureStream* in, DibPicture* p, uint32_t offset, int flags) {
    BmpHeader h{};
    uint32_t masks[3];
    if (!ReadHeader(in, &h, masks)) return 0;
    // Masks behind a 40-byte header push the palette back to 14 + 40 + 12 = 66; in a longer header
    // they already count in infoSize.
    const uint32_t paletteAt =
        kFileHeaderSize + h.infoSize + (h.compression == kMasks && h.infoSize == kInfoHeaderSize ? 12 : 0);
    uint32_t paletteCount = 0;
    if (h.bits <= 8) {
        const uint32_t most = 1u << h.bits;
        // A colours-used field of 0, or one too large for the depth, means the full table. With 8
        // bits, the palette at 54 and the data at 118, the offset then cuts 256 entries to (118 -
        // 54) / 4 = 16.
        paletteCount = h.used && h.used < most ? h.used : most;
        // Old writers leave colours-used 0 and give fewer entries: the data offset tells.
        if (h.dataOffset > paletteAt && (h.dataOffset - paletteAt) / 4 < paletteCount)
            paletteCount = (h.dataOffset - paletteAt) / 4;
    }
    // A file that leaves no room for its colours is read in shades of grey.
    const uint32_t fileColours = paletteCount;
    // From here fileColours is the number of entries to read, and paletteCount the number the
    // picture has.
    if (h.bits <= 8 && !fileColours) paletteCount = 1u << h.bits;
    if (!SetPictureSize(p, h.width, h.height, h.bits, paletteCount)) return 0;
    // The picture keeps the resolution its file gives.
    p->header.biXPelsPerMeter = h.pixelsPerMetreX;
    p->header.biYPelsPerMeter = h.pixelsPerMetreY;
    // A header-only import ends with sizes and resolution set but no palette or bits allocated.
    if (flags & kImportHeaderOnly) return 1;
    if (!AllocPictureBits(p)) return 0;
    // The seek is needed because ReadHeader stops after the first 40 bytes of a longer info
    // header. The offset is added because the bitmap may start inside a larger source.
    bool ok = SeekPictureData(in, static_cast<int32_t>(offset + paletteAt), 0) == 0 &&
              ReadPictureBytes(p->palette, fileColours * 4, in);
    for (uint32_t i = 0; ok && i < fileColours; ++i) p->palette[i].rgbReserved = 0;
    for (uint32_t i = fileColours; i < paletteCount; ++i) {
        // This loop runs just for a palette made entirely of greys, so paletteCount is at least 2
        // here and the division holds. With 16 entries the greys are 17 apart.
        const BYTE grey = static_cast<BYTE>(i * 255 / (paletteCount - 1));
        p->palette[i] = RGBQUAD{grey, grey, grey, 0};
    }
    // The pixels start where the file says when that lies behind the palette.
    const uint32_t pixelsAt = h.dataOffset >= paletteAt + fileColours * 4 ? h.dataOffset : paletteAt + fileColours * 4;
    ok = ok && SeekPictureData(in, static_cast<int32_t>(offset + pixelsAt), 0) == 0;
    if (ok && (h.compression == kRle8 || h.compression == kRle4)) {
        ok = DecodeRle(in, p, h.bits);
    } else if (ok) {
        // A source known to be too short is refused before the large read; a negative count leaves
        // the decision to the read itself.
        const int32_t left = PictureBytesLeft(in);
        ok = (left < 0 || static_cast<uint32_t>(left) >= p->imageSize) && ReadPictureBytes(p->bits, p->imageSize, in);
        if (ok && h.compression == kMasks) ApplyMasks(p, masks);
    }
    // A failed read gives back palette and bits, so the picture keeps no half-filled blocks.
    if (!ok) FreeFilterBits(p);
    return ok ? 1 : 0;
}

}  // namespace

int BmpImageFile::Import(const char* source, uint32_t offset, uint32_t length, int flags) {
    PictureStream* in = OpenImportSource(source, offset, length, flags, true);
    if (!in) return 0;
    const int result = ReadBmp(in, &picture, offset, flags);
    ClosePictureFile(in);
    return result;
}

int BmpImageFile::Export(const char* path, int) {
    const DibPicture* p = &picture;
    const int bits = PictureDepth(p);
    // A picture without pixels, as after a header-only import, cannot be written.
    if (!p->bits || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)) return 0;
    // The file gets the full table for its depth, 8, 64 or 1024 bytes, because the colours-used
    // field stays 0. An 8-bit file's pixels thus start at 54 + 1024 = 1078.
    const uint32_t paletteBytes = bits <= 8 ? 4u << bits : 0;
    uint8_t header[kFileHeaderSize + kInfoHeaderSize] = {'B', 'M'};
    const uint32_t dataOffset = sizeof header + paletteBytes;
    PutU32LE(header + 2, dataOffset + p->imageSize);
    PutU32LE(header + 10, dataOffset);
    uint8_t* info = header + kFileHeaderSize;
    PutU32LE(info, kInfoHeaderSize);
    PutU32LE(info + 4, static_cast<uint32_t>(PictureWidth(p)));
    PutU32LE(info + 8, static_cast<uint32_t>(PictureHeight(p)));
    PutU16LE(info + 12, 1);
    PutU16LE(info + 14, static_cast<uint32_t>(bits));
    PutU32LE(info + 20, p->imageSize);
    PutU32LE(info + 24, 2834);  // 72 dots per inch
    PutU32LE(info + 28, 2834);
    uint8_t palette[1024] = {};
    if (paletteBytes) {
        if (p->palette) {
            // A shorter palette is filled up with black: 16 colours in an 8-bit picture copy 64
            // bytes and leave the other 960 zero.
            const uint32_t given = p->paletteCount * 4 < paletteBytes ? p->paletteCount * 4 : paletteBytes;
            std::memcpy(palette, p->palette, given);
        } else if (bits == 1) {
            // Without a palette a 1-bit picture is white (0) and black (1).
            std::memset(palette, 0xFF, 3);
        }
    }
    SaveTarget target;
    PictureStream* out = BeginPictureFile(path, &target);
    if (!out) return 0;
    const bool ok = WritePictureBytes(header, sizeof header, out) && WritePictureBytes(palette, paletteBytes, out) &&
                    WritePictureBytes(p->bits, p->imageSize, out);
    // The file is ended after a failed write too, with ok telling whether its content is complete.
    return EndPictureFile(out, &target, ok);
}

// The carrier borrows the picture's blocks and does not free them when it goes. Its fields are
// copied back whatever the result, so that picture follows any block the operation replaced.
int WorkInPlace(DibPicture* picture, int (*operation)(ImageFile*, const void*), const void* argument) {
    PictureCarrier carrier;
    SetFilterPicture(&carrier, picture);
    const int result = operation(&carrier, argument);
    GetFilterPicture(&carrier, picture);
    return result;
}

// The operation's result is not passed on; null means that no copy could be made. The caller owns
// the copy and releases it with FreePicture.
DibPicture* WorkOnCopy(const DibPicture* picture, int (*operation)(ImageFile*, const void*), const void* argument) {
    DibPicture* copy = CopyPicture(picture);
    if (copy) WorkInPlace(copy, operation, argument);
    return copy;
}
