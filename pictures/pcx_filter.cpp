/*
 * Reads PCX pictures into a DIB and writes them back as true colour. Import opens the source and
 * hands it to ReadPcx, which checks the header, sets the picture's size, then decodes line by line
 * into one buffer and lets StoreLine rearrange it into DIB rows. The palette comes last, because
 * an 8-bit file keeps it behind the pixels and the stream is read straight on. Export asks for a
 * 24-bit form of the picture, and WritePcx splits its rows into planes and codes them.
 */
#include "pictures/pcx_filter.h"

#include <cstring>

#include "base/files/little_endian.h"
#include "base/files/safe_save.h"
#include "base/memory/allocator.h"
#include "pictures/picture_reader.h"
#include "pictures/pixel_rows.h"

namespace {

constexpr int kHeaderSize = 128;
constexpr int32_t kMaxSide = 4000;
constexpr uint8_t kManufacturer = 10;

struct PcxHeader {
    int version, encoding, bitsPerPlane, planes;
    int32_t width, height;
    uint32_t bytesPerLine;
    uint8_t colourMap[48];
};

// Refuses a picture before anything is allocated from its numbers. ReadPcx sizes its buffers from
// these fields, so StoreLine relies on the checks made here.
bool ReadHeader(PictureStream* in, PcxHeader* h) {
    uint8_t b[kHeaderSize];
    if (!ReadPictureBytes(b, kHeaderSize, in) || b[0] != kManufacturer || b[1] > 5 || b[2] > 1) return false;
    h->version = b[1];
    h->encoding = b[2];
    h->bitsPerPlane = b[3];
    h->planes = b[65];
    // The corners are signed and both belong to the picture, hence the 1 added below: columns 0 to
    // 639 give dx 639 and width 640. A right edge left of the left one makes dx negative and is
    // refused.
    const int32_t dx = static_cast<int16_t>(GetU16LE(b + 8)) - static_cast<int16_t>(GetU16LE(b + 4));
    const int32_t dy = static_cast<int16_t>(GetU16LE(b + 10)) - static_cast<int16_t>(GetU16LE(b + 6));
    if (dx < 0 || dx > kMaxSide || dy < 0 || dy > kMaxSide) return false;
    h->width = dx + 1;
    h->height = dy + 1;
    h->bytesPerLine = GetU16LE(b + 66);
    std::memcpy(h->colourMap, b + 16, sizeof h->colourMap);
    // The forms this reads; each plane line must hold a row of its plane.
    const bool known = (h->planes == 1 && (h->bitsPerPlane == 1 || h->bitsPerPlane == 8)) ||
                       (h->planes == 4 && h->bitsPerPlane == 1) || (h->planes == 3 && h->bitsPerPlane == 8);
    // Compared in bits, so that a line that is not a whole number of bytes is rounded up: 10
    // pixels of 1 bit need 2 bytes, since 1 * 8 is less than 10.
    return known && h->bytesPerLine * 8 >= static_cast<uint32_t>(h->width * h->bitsPerPlane);
}

// One line of all planes, decoded; a run is cut at the line's end.
bool ReadLine(PictureStream* in, const PcxHeader& h, uint8_t* line, uint32_t length) {
    if (!h.encoding) return ReadPictureBytes(line, length, in);
    for (uint32_t at = 0; at < length;) {
        uint8_t code;
        if (!ReadPictureBytes(&code, 1, in)) return false;
        uint32_t count = 1;
        // The top two bits mark a run and the low six hold its count: 0xC5 followed by 0x07 gives
        // five bytes of 7. A count of 0 stores nothing but still uses up two bytes of input.
        if (code >= 0xC0) {
            count = code & 0x3F;
            if (!ReadPictureBytes(&code, 1, in)) return false;
        }
        // Without this cut a run could write behind the buffer, which holds exactly one line of
        // all planes.
        if (count > length - at) count = length - at;
        std::memset(line + at, code, count);
        at += count;
    }
    return true;
}

void StoreLine(const PcxHeader& h, const uint8_t* line, uint8_t* row) {
    const uint32_t plane = h.bytesPerLine;
    if (h.planes == 4) {
        for (int32_t k = 0; k < h.width; ++k) {
            int value = 0;
            // Plane j supplies bit j of the index, leftmost pixel in the highest bit. Pixel 10 is
            // bit 5 of byte 1 in its plane; if planes 0 and 2 have it set, the index is 5.
            for (int j = 0; j < 4; ++j) value |= ((line[j * plane + k / 8] >> (7 - k % 8)) & 1) << j;
            SetPixelIndex(row, k, 4, value);
        }
    } else if (h.planes == 3) {
        for (int32_t m = 0; m < h.width; ++m) {
            // The file holds red, green and blue planes in this order, while a DIB pixel is stored
            // blue first.
            row[3 * m] = line[2 * plane + m];
            row[3 * m + 1] = line[plane + m];
            row[3 * m + 2] = line[m];
        }
    } else {
        std::memcpy(row, line, (static_cast<uint32_t>(h.width) * h.bitsPerPlane + 7) / 8);
    }
}

// Chooses the colours by depth and version; true colour has none. Must run after the last line is
// read, as the 8-bit palette is taken from where the stream then stands. *ok is changed just on
// that path.
void SetPalette(PictureStream* in, const PcxHeader& h, DibPicture* p, bool* ok) {
    static const uint8_t kSixteen[48] = {0, 0,   0,   0,   0,   128, 0,   128, 0,   0,   128, 128, 128, 0,   0,   128,
                                         0, 128, 128, 128, 0,   192, 192, 192, 128, 128, 128, 0,   0,   255, 0,   255,
                                         0, 0,   255, 255, 255, 0,   0,   255, 0,   255, 255, 255, 0,   255, 255, 255};
    const int bits = PictureDepth(p);
    if (bits > 8) return;
    uint8_t rgb[768] = {};
    const bool builtIn = h.version == 1 || h.version == 3;
    if (bits == 8 && !builtIn) {
        uint8_t marker;  // the byte 12 before the palette
        *ok = ReadPictureBytes(&marker, 1, in) && ReadPictureBytes(rgb, sizeof rgb, in);
    } else if (bits == 8) {
        // The colour cube of the old versions: entry 36r + 6g + b.
        for (int i = 0; i < 216; ++i) {
            // Entry 100 is 2, 4, 4 in the cube and becomes 102, 204, 204. Entries 216 to 255 stay
            // black from the cleared array.
            rgb[3 * i] = static_cast<uint8_t>(i / 36 * 51);
            rgb[3 * i + 1] = static_cast<uint8_t>(i / 6 % 6 * 51);
            rgb[3 * i + 2] = static_cast<uint8_t>(i % 6 * 51);
        }
    } else if (bits == 4) {
        std::memcpy(rgb, builtIn ? kSixteen : h.colourMap, 48);
    } else if (builtIn) {
        // Entry 0 stays black and entry 1 becomes white.
        std::memset(rgb + 3, 255, 3);
    } else {
        std::memcpy(rgb, h.colourMap, 6);
    }
    for (uint32_t i = 0; i < p->paletteCount; ++i)
        p->palette[i] = RGBQUAD{rgb[3 * i + 2], rgb[3 * i + 1], rgb[3 * i], 0};
}

int ReadPcx(PictureStream* in, DibPicture* p, int flags) {
    PcxHeader h;
    if (!ReadHeader(in, &h)) return 0;
    // The accepted forms give 1, 4, 8 or 24 bits, with 2, 16, 256 or no palette entries.
    const int bits = h.bitsPerPlane * h.planes;
    if (!SetPictureSize(p, h.width, h.height, bits, bits <= 8 ? 1u << bits : 0)) return 0;
    if (flags & kImportHeaderOnly) return 1;
    const uint32_t length = h.bytesPerLine * static_cast<uint32_t>(h.planes);
    auto* line = static_cast<uint8_t*>(MemAlloc(length));
    if (!line || !AllocPictureBits(p)) {
        MemFree(line);
        return 0;
    }
    bool ok = true;
    for (int32_t i = 0; ok && i < h.height; ++i) {
        ok = ReadLine(in, h, line, length);
        if (ok) StoreLine(h, line, PictureRow(p, h.height - 1 - i));
    }
    MemFree(line);
    if (ok) SetPalette(in, h, p, &ok);
    return ok ? 1 : 0;
}

// A plane line run-length coded: runs of up to 63, and single bytes of 0xC0 or more as runs of one.
bool WritePlane(PictureStream* out, const uint8_t* plane, uint32_t length) {
    // Room for the worst case, two bytes for one: a width of 65535 is rounded up to 65536 bytes a
    // plane, which can become 131072.
    uint8_t coded[2 * 65535 + 2];
    uint32_t n = 0;
    for (uint32_t at = 0; at < length;) {
        uint32_t run = 1;
        while (at + run < length && run < 63 && plane[at + run] == plane[at]) ++run;
        // A lone 0xC8 is written as 0xC1 0xC8, because ReadLine would take it for a run of eight.
        // A lone 0x41 stays one byte.
        if (run > 1 || plane[at] >= 0xC0) coded[n++] = static_cast<uint8_t>(0xC0 + run);
        coded[n++] = plane[at];
        at += run;
    }
    return WritePictureBytes(coded, n, out);
}

bool WritePcx(PictureStream* out, const DibPicture* p) {
    const int32_t width = PictureWidth(p), height = PictureHeight(p);
    // Rounded up to an even number of bytes, so a width of 5 gives 6.
    const uint32_t perPlane = static_cast<uint32_t>((width + 1) / 2 * 2);
    uint8_t header[kHeaderSize] = {kManufacturer, 5, 1, 8};
    PutU16LE(header + 8, static_cast<uint32_t>(width - 1));
    PutU16LE(header + 10, static_cast<uint32_t>(height - 1));
    header[65] = 3;
    PutU16LE(header + 66, perPlane);
    PutU16LE(header + 68, 1);
    auto* line = static_cast<uint8_t*>(MemAlloc(perPlane * 3));
    // Both sides are checked before the first byte goes out, since the header has 16 bits for
    // them.
    bool ok = line && width <= 0xFFFF && height <= 0xFFFF && WritePictureBytes(header, kHeaderSize, out);
    for (int32_t y = height - 1; ok && y >= 0; --y) {
        const uint8_t* pixel = PictureRow(p, y);
        for (int32_t x = 0; x < width; ++x, pixel += 3) {
            line[x] = pixel[2];
            line[perPlane + x] = pixel[1];
            line[2 * perPlane + x] = pixel[0];
        }
        for (int plane = 0; ok && plane < 3; ++plane) ok = WritePlane(out, line + plane * perPlane, perPlane);
    }
    MemFree(line);
    return ok;
}

}  // namespace

int PcxImageFile::Import(const char* source, uint32_t offset, uint32_t length, int flags) {
    PictureStream* in = OpenImportSource(source, offset, length, flags, true);
    if (!in) return 0;
    const int result = ReadPcx(in, &picture, flags);
    // A failure may come after the bits were allocated, so they are dropped here for all the
    // failing paths of ReadPcx.
    if (!result) FreeFilterBits(&picture);
    ClosePictureFile(in);
    return result;
}

int PcxImageFile::Export(const char* path, int) {
    DibPicture* copy = nullptr;
    const DibPicture* p = TrueColourOf(&picture, &copy);
    if (!p) return 0;
    SaveTarget target;
    PictureStream* out = BeginPictureFile(path, &target);
    const bool ok = out && WritePcx(out, p);
    FreePicture(copy);
    return out ? EndPictureFile(out, &target, ok) : 0;
}
