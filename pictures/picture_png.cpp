// Interim service: bitmap pictures encoded as PNG (metafiles are not rasterised), until picture files are built.
#include "pictures/picture_png.h"

#include <cstring>

#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "pictures/picture_drawing.h"
#include "pictures/picture_ref.h"
#include "wince/api/imaging.h"

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kInfoHeaderSize = 40;
constexpr int kMaxColourEntries = 256;
constexpr uint32_t kBitfieldsCompression = 3;

// The picture's bytes: its embedded part of a document file, or its whole file.
uint8_t* ReadPictureBytes(const PictureRef* picture, uint32_t* size) {
    // The caller frees the block. An embeddedOffset of 0 stands for the whole file, any other
    // value for embeddedLength bytes from there.
    FileStream* source = OpenStream(picture->path, "rb");
    if (!source) return nullptr;
    const int32_t fileSize = GetFileStreamSize(source);
    uint32_t length = picture->embeddedOffset ? picture->embeddedLength : static_cast<uint32_t>(fileSize);
    uint8_t* bytes = nullptr;
    // fileSize is tested first because a negative size would turn into a huge unsigned one in the
    // last comparison. The sum is taken in 64 bits so that a large offset plus length cannot wrap
    // round and seem to fit.
    const bool fits = fileSize > 0 && length > 0 && length <= kMaxPictureFileSize &&
                      static_cast<uint64_t>(picture->embeddedOffset) + length <= static_cast<uint32_t>(fileSize);
    if (fits && FileSeek(source, static_cast<int32_t>(picture->embeddedOffset), 0) == 0) {
        bytes = static_cast<uint8_t*>(MemAllocUncleared(length));
        // A short read counts as failure, so the caller never gets a partly filled block.
        if (bytes && FileRead(bytes, 1, static_cast<int32_t>(length), source) != static_cast<int32_t>(length)) {
            MemFree(bytes);
            bytes = nullptr;
        }
    }
    FileClose(source);
    *size = length;
    return bytes;
}

// The DIB header and colour table of a bitmap file, read field by field.
// NULL when the file is not a bitmap with a full info header or its table or
// rows lie outside the file.
BITMAPINFO* ReadBitmapInfo(const uint8_t* file, uint32_t size, uint32_t* infoSize, uint32_t* bitsOffset) {
    // At least 14 + 40 = 54 bytes must be there, which covers the fixed fields read below and
    // keeps size - 14 from wrapping.
    if (size < 14 + kInfoHeaderSize || file[0] != 'B' || file[1] != 'M') return nullptr;
    const uint8_t* h = file + 14;
    const uint32_t headerSize = GetU32LE(h);
    if (headerSize < kInfoHeaderSize || headerSize > size - 14) return nullptr;
    const uint16_t bitCount = GetU16LE(h + 14);
    const uint32_t compression = GetU32LE(h + 16);
    const uint32_t used = GetU32LE(h + 32);
    uint32_t entries = 0;
    // With bit fields the three entries are the red, green and blue masks, copied like colours.
    // Otherwise a used count of zero or beyond the depth's range means the full table: at 4 bits,
    // 5 stays 5, but 0 and 300 both give 16.
    if (compression == kBitfieldsCompression)
        entries = 3;
    else if (bitCount <= 8)
        entries = used && used < (1u << bitCount) ? used : (1u << bitCount);
    // Bit masks of a longer header stand right after its first 40 bytes.
    const uint32_t tableAt = 14 + (compression == kBitfieldsCompression ? kInfoHeaderSize : headerSize);
    if (entries > kMaxColourEntries || tableAt + entries * 4 > size) return nullptr;
    *infoSize = sizeof(BITMAPINFOHEADER) + kMaxColourEntries * sizeof(RGBQUAD);
    // Room is made for 256 entries whatever the depth, 40 + 1024 = 1064 bytes, so the copy loop
    // stays inside the block after the check on entries.
    auto* info = static_cast<BITMAPINFO*>(MemAlloc(*infoSize));
    if (!info) return nullptr;
    BITMAPINFOHEADER& header = info->bmiHeader;
    // The copy declares the plain 40-byte header even if the file has a longer one, because the
    // table is placed right behind those 40 bytes.
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = static_cast<LONG>(GetU32LE(h + 4));
    // The cast keeps the sign, so a negative height, which marks rows stored from the top down,
    // reaches the encoder as such.
    header.biHeight = static_cast<LONG>(GetU32LE(h + 8));
    header.biPlanes = GetU16LE(h + 12);
    header.biBitCount = bitCount;
    header.biCompression = compression;
    header.biSizeImage = GetU32LE(h + 20);
    header.biXPelsPerMeter = static_cast<LONG>(GetU32LE(h + 24));
    header.biYPelsPerMeter = static_cast<LONG>(GetU32LE(h + 28));
    header.biClrUsed = used;
    header.biClrImportant = GetU32LE(h + 36);
    auto* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<uint8_t*>(info) + sizeof(BITMAPINFOHEADER));
    for (uint32_t i = 0; i < entries; ++i) {
        const uint8_t* q = file + tableAt + i * 4;
        table[i] = RGBQUAD{q[0], q[1], q[2], q[3]};
    }
    *bitsOffset = GetU32LE(file + 10);
    return info;
}

// The encoder's output callback; context is the FileStream that WritePicturePng passed in. A short
// write is reported as FALSE.
BOOL WriteToStream(void* context, const BYTE* data, UINT size) {
    auto* stream = static_cast<FileStream*>(context);
    return FileWrite(data, 1, static_cast<int32_t>(size), stream) == static_cast<int32_t>(size) ? TRUE : FALSE;
}

}  // namespace

int IsPngSignature(const uint8_t* bytes, int32_t length) {
    // The length is compared first, as a signed number, so memcmp never reads past a short buffer
    // and a negative length gives 0.
    return length >= static_cast<int32_t>(sizeof kPngSignature) &&
           std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0;
}

int IsBitmapPicture(const PictureRef* picture) {
    FileStream* source = OpenStream(picture->path, "rb");
    if (!source) return 0;
    uint8_t head[2] = {};
    // Only the two letters are checked, so a picture that passes here can still be refused by
    // WritePicturePng for its header or table.
    const bool read = FileSeek(source, static_cast<int32_t>(picture->embeddedOffset), 0) == 0 &&
                      FileRead(head, 1, sizeof head, source) == static_cast<int32_t>(sizeof head);
    FileClose(source);
    return read && head[0] == 'B' && head[1] == 'M';
}

int WritePicturePng(FileStream* stream, const PictureRef* picture) {
    uint32_t size = 0;
    uint8_t* file = ReadPictureBytes(picture, &size);
    if (!file) return 0;
    uint32_t infoSize = 0, bitsOffset = 0;
    BITMAPINFO* info = ReadBitmapInfo(file, size, &infoSize, &bitsOffset);
    int ok = 0;
    // bitsOffset comes straight from the file. Comparing it with size first keeps the pixel
    // pointer inside the block and the remaining length from wrapping below zero.
    if (info && bitsOffset < size)
        ok = EncodeDibAsPng(info, infoSize, file + bitsOffset, size - bitsOffset, WriteToStream, stream) ? 1 : 0;
    MemFree(info);
    MemFree(file);
    return ok;
}
