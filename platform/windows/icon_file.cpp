// Icon files: the first image is read and checked against the file before a
// single pixel is taken, so a damaged file is refused rather than read past
// its end. The image is found at the offset its directory entry names, and
// rows are padded to four bytes as in every icon file.
#include "platform/windows/icon_file.h"

#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr size_t kDirectoryHeader = 6;
constexpr size_t kDirectoryEntry = 16;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kLargestIconFile = 4u << 20;

int32_t PaddedStride(int32_t width, int32_t bits) { return ((width * bits + 31) / 32) * 4; }

// Whether [offset, offset + length) lies inside the data.
bool Inside(size_t size, uint64_t offset, uint64_t length) { return offset <= size && length <= size - offset; }

}  // namespace

int ParseIconImage(const uint8_t* data, size_t size, IconImage* out) {
    if (!data || size < kDirectoryHeader + kDirectoryEntry) return 0;
    uint32_t count = data[4];
    if (count == 0 || !Inside(size, kDirectoryHeader, uint64_t(count) * kDirectoryEntry)) return 0;
    const uint8_t* entry = data + kDirectoryHeader;
    // Width and height 0 stand for 256 in an icon directory.
    int32_t width = entry[0] ? entry[0] : 256;
    int32_t height = entry[1] ? entry[1] : 256;
    uint32_t offset = GetU32LE(entry + 12);
    if (!Inside(size, offset, kInfoHeaderSize)) return 0;
    const uint8_t* info = data + offset;
    if (GetU32LE(info) != kInfoHeaderSize) return 0;
    // The header holds the colour and mask bitmaps stacked: twice the height.
    if (int32_t(GetU32LE(info + 4)) != width || int32_t(GetU32LE(info + 8)) != 2 * height) return 0;
    int32_t bits = GetU16LE(info + 14);
    if (GetU16LE(info + 12) != 1 || (bits != 4 && bits != 8) || GetU32LE(info + 16) != 0) return 0;
    uint32_t colours = bits == 4 ? 16 : 256;
    uint64_t tableAt = uint64_t(offset) + kInfoHeaderSize;
    int32_t colourStride = PaddedStride(width, bits), maskStride = PaddedStride(width, 1);
    uint64_t colourAt = tableAt + 4ull * colours;
    uint64_t maskAt = colourAt + uint64_t(colourStride) * height;
    if (!Inside(size, tableAt, 4ull * colours) || !Inside(size, colourAt, uint64_t(colourStride) * height) ||
        !Inside(size, maskAt, uint64_t(maskStride) * height))
        return 0;
    *out = {width, height, bits, data + tableAt, data + colourAt, colourStride, data + maskAt, maskStride};
    return 1;
}

uint32_t IconPixelColour(const IconImage* image, int x, int y) {
    const uint8_t* row = image->colourBits + size_t(image->height - 1 - y) * image->colourStride;
    int index = image->bitsPerPixel == 8 ? row[x] : (x & 1) ? (row[x / 2] & 0x0F) : (row[x / 2] >> 4);
    const uint8_t* entry = image->colourTable + 4 * index;
    return RGB(entry[2], entry[1], entry[0]);
}

int IconPixelTransparent(const IconImage* image, int x, int y) {
    const uint8_t* row = image->maskBits + size_t(image->height - 1 - y) * image->maskStride;
    return (row[x / 8] >> (7 - (x & 7))) & 1;
}

namespace {

uint8_t* ReadWholeFile(const char* path, size_t* size) {
    FileStream* stream = OpenStream(path, "rb");
    if (!stream) return nullptr;
    int32_t length = GetFileStreamSize(stream);
    uint8_t* data = nullptr;
    if (length > 0 && uint32_t(length) <= kLargestIconFile) {
        data = static_cast<uint8_t*>(MemAlloc(uint32_t(length)));
        if (data && FileRead(data, 1, length, stream) != length) {
            MemFree(data);
            data = nullptr;
        }
    }
    FileClose(stream);
    *size = data ? size_t(length) : 0;
    return data;
}

HICON BuildIcon(const IconImage* image) {
    int w = image->width, h = image->height;
    // The device's monochrome bitmaps take rows of whole 16-bit words, top first.
    int maskRow = ((w + 15) / 16) * 2;
    auto* maskBits = static_cast<uint8_t*>(MemAlloc(uint32_t(maskRow * h)));
    if (!maskBits) return nullptr;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (IconPixelTransparent(image, x, y)) maskBits[y * maskRow + x / 8] |= uint8_t(0x80 >> (x & 7));
    HICON icon = nullptr;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HBITMAP colour = mem ? CreateBitmap(w, h, 1, 16, nullptr) : nullptr;
    HBITMAP mask = colour ? CreateBitmap(w, h, 1, 1, maskBits) : nullptr;
    if (mask) {
        HGDIOBJ old = SelectObject(mem, colour);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) SetPixel(mem, x, y, IconPixelColour(image, x, y));
        SelectObject(mem, old);
        ICONINFO info = {TRUE, 0, 0, mask, colour};
        icon = CreateIconIndirect(&info);
    }
    if (mask) DeleteObject(mask);
    if (colour) DeleteObject(colour);
    if (mem) DeleteDC(mem);
    MemFree(maskBits);
    return icon;
}

}  // namespace

HICON LoadIconFromFile(int, const char* path, int index) {
    if (index == -1) return reinterpret_cast<HICON>(static_cast<uintptr_t>(1));
    int length = path ? StrLen(path) : 0;
    if (length < 4 || StrCmpNoCase(path + length - 4, ".ICO") != 0) {
        // Icons of programs come from the platform's icon extraction, which
        // this device does not offer.
        return nullptr;
    }
    size_t size = 0;
    uint8_t* data = ReadWholeFile(path, &size);
    if (!data) return nullptr;
    IconImage image;
    HICON icon = ParseIconImage(data, size, &image) ? BuildIcon(&image) : nullptr;
    MemFree(data);
    return icon;
}
