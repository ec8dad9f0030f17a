/*
 * Reads Targa pictures into the picture form shared by the filters and writes 24-bit ones. Import
 * passes its stream to ReadTarga, which must walk the format in file order: header, identification
 * field, colour map, pixels. The pixels land packed in the picture's bits, are spread to its row
 * stride, and are then mirrored or flipped as the header's descriptor asks. When reading fails,
 * Import frees the bits. Export takes a true-colour form of the picture and writes header, rows
 * and an end byte, carrying one success flag through to the closing of the file.
 */
#include "pictures/targa_filter.h"

#include <cstring>

#include "base/files/little_endian.h"
#include "base/files/safe_save.h"
#include "pictures/picture_reader.h"
#include "pictures/pixel_rows.h"

namespace {

constexpr int kHeaderSize = 18;
constexpr int32_t kMaxWidth = 4100;
constexpr int32_t kMaxHeight = 4000;
enum ImageType { kMapped = 1, kTrueColour = 2, kGrey = 3, kRunLength = 8 };
constexpr uint8_t kRightToLeft = 0x10;
constexpr uint8_t kTopFirst = 0x20;

struct TargaHeader {
    uint8_t idLength, mapType, type, mapEntryBits, depth, descriptor;
    uint16_t firstEntry, mapLength;
    int32_t width, height;
};

bool ReadHeader(PictureStream* in, TargaHeader* h) {
    uint8_t b[kHeaderSize];
    if (!ReadPictureBytes(b, kHeaderSize, in)) return false;
    *h = TargaHeader{
        b[0], b[1], b[2], b[7], b[16], b[17], GetU16LE(b + 3), GetU16LE(b + 5), GetU16LE(b + 12), GetU16LE(b + 14)};
    // Run-length types are the plain types plus 8, so type 10 gives base 2. Other stray bits stay
    // in base and fail the comparison below.
    const int base = h->type & ~kRunLength;
    // The limits protect later steps: map entries of at most 32 bits fit the 4-byte buffer of
    // ReadColourMap, and 4100 x 4000 pixels of 4 bytes make 65,600,000 bytes, well within 32 bits.
    if (h->mapType > 1 || (base != kMapped && base != kTrueColour && base != kGrey) || h->mapEntryBits > 32 ||
        h->width < 1 || h->width > kMaxWidth || h->height < 1 || h->height > kMaxHeight)
        return false;
    // Pixel sizes the picture forms hold: indexes and grey levels of 8 bits, colours of 15 to 32.
    if (base == kTrueColour) return h->depth == 15 || h->depth == 16 || h->depth == 24 || h->depth == 32;
    return h->depth == 8 && (base == kGrey || h->mapType == 1);
}

RGBQUAD MapEntry(const uint8_t* e, int bits) {
    if (bits == 24 || bits == 32) return RGBQUAD{e[0], e[1], e[2], 0};
    if (bits != 15 && bits != 16) return RGBQUAD{0, 0, 0, 0};
    const uint32_t v = GetU16LE(e);
    // A five-bit level widens to the top of its step, with 0 kept at 0: 1 gives 15, 16 gives 135
    // and 31 gives 255.
    const auto widen = [](uint32_t c) { return static_cast<BYTE>(c ? c * 8 + 7 : 0); };
    return RGBQUAD{widen(v & 31), widen((v >> 5) & 31), widen((v >> 10) & 31), 0};
}

// Reads the colour map (the entries from the first one on become the palette)
// or steps over a map the pixels do not use.
bool ReadColourMap(PictureStream* in, const TargaHeader& h, DibPicture* p) {
    const uint32_t entrySize = (h.mapEntryBits + 7) / 8;
    const uint32_t mapBytes = h.mapType ? h.mapLength * entrySize : 0;
    // A picture without a palette may still come with a map in the file; it lies before the pixels
    // and has to be passed over.
    if (!p->palette) return SeekPictureData(in, static_cast<int32_t>(mapBytes), 1) == 0;
    // The remainder drops the run-length bit, so types 3 and 11 both count as grey.
    if (h.type % kRunLength == kGrey) {
        for (int i = 0; i < 256; ++i)
            p->palette[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
        return SeekPictureData(in, static_cast<int32_t>(mapBytes), 1) == 0;
    }
    uint8_t entry[4];
    for (uint32_t i = 0; i < h.mapLength; ++i) {
        if (!ReadPictureBytes(entry, entrySize, in)) return false;
        if (i >= h.firstEntry && i - h.firstEntry < p->paletteCount)
            p->palette[i - h.firstEntry] = MapEntry(entry, h.mapEntryBits);
    }
    return true;
}

// Run-length packets of pixelSize-byte pixels; a packet is cut at the picture's end.
bool DecodeRunLength(PictureStream* in, uint8_t* out, uint32_t total, uint32_t pixelSize) {
    for (uint32_t at = 0; at < total;) {
        uint8_t packet;
        if (!ReadPictureBytes(&packet, 1, in)) return false;
        // The low seven bits hold the pixel count less one: packet 0x83 with 3-byte pixels covers
        // 4 x 3 = 12 bytes.
        uint32_t count = ((packet & 0x7Fu) + 1) * pixelSize;
        // Both total and at are multiples of pixelSize, so a cut packet still ends on a whole
        // pixel.
        if (count > total - at) count = total - at;
        if (packet & 0x80) {
            uint8_t pixel[4];
            if (!ReadPictureBytes(pixel, pixelSize, in)) return false;
            for (uint32_t i = 0; i < count; ++i) out[at + i] = pixel[i % pixelSize];
        } else if (!ReadPictureBytes(out + at, count, in)) {
            return false;
        }
        at += count;
    }
    return true;
}

int ReadTarga(PictureStream* in, DibPicture* p, int flags) {
    TargaHeader h;
    if (!ReadHeader(in, &h)) return 0;
    // Pixels of 15 bits take two bytes in the file, so they are held as 16-bit ones.
    const int bits = h.depth == 15 ? 16 : h.depth;
    if (!SetPictureSize(p, h.width, h.height, bits, bits == 8 ? 256 : 0)) return 0;
    if (flags & kImportHeaderOnly) return 1;
    if (!AllocPictureBits(p) || SeekPictureData(in, h.idLength, 1) != 0 || !ReadColourMap(in, h, p)) return 0;
    const uint32_t pixelSize = static_cast<uint32_t>(bits / 8);
    const uint32_t packed = static_cast<uint32_t>(h.width) * pixelSize;
    const uint32_t total = packed * static_cast<uint32_t>(h.height);
    // The pixels lie packed without row padding; they are spread to the row stride after.
    const bool read =
        (h.type & kRunLength) ? DecodeRunLength(in, p->bits, total, pixelSize) : ReadPictureBytes(p->bits, total, in);
    if (!read) return 0;
    // Mirroring and flipping are given only the picture and work on its own rows, so the packed
    // pixels have to be spread first.
    WidenPictureRows(p, packed, p->rowStride);
    if (h.descriptor & kRightToLeft) MirrorPictureRows(p);
    if ((h.descriptor & kTopFirst) && !FlipPictureRows(p)) return 0;
    return 1;
}

}  // namespace

int TargaImageFile::Import(const char* source, uint32_t offset, uint32_t length, int flags) {
    PictureStream* in = OpenImportSource(source, offset, length, flags, true);
    if (!in) return 0;
    const int result = ReadTarga(in, &picture, flags);
    if (!result) FreeFilterBits(&picture);
    ClosePictureFile(in);
    return result;
}

int TargaImageFile::Export(const char* path, int) {
    DibPicture* copy = nullptr;
    const DibPicture* p = TrueColourOf(&picture, &copy);
    if (!p) return 0;
    const int32_t width = PictureWidth(p), height = PictureHeight(p);
    uint8_t header[kHeaderSize] = {0, 0, kTrueColour};
    PutU16LE(header + 12, static_cast<uint32_t>(width));
    PutU16LE(header + 14, static_cast<uint32_t>(height));
    header[16] = 24;
    SaveTarget target;
    PictureStream* out = BeginPictureFile(path, &target);
    // The header has 16 bits each for width and height, so a larger picture fails before anything
    // is written.
    bool ok = out && width <= 0xFFFF && height <= 0xFFFF && WritePictureBytes(header, kHeaderSize, out);
    // The zero descriptor byte declares the bottom row first, which is the picture's own order, so
    // rows go out unreversed and without their padding.
    for (int32_t y = 0; ok && y < height; ++y)
        ok = WritePictureBytes(PictureRow(p, y), static_cast<uint32_t>(width) * 3, out);
    const uint8_t end = 0xEF;
    ok = ok && WritePictureBytes(&end, 1, out);
    FreePicture(copy);
    return out ? EndPictureFile(out, &target, ok) : 0;
}
