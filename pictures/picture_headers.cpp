/*
 * Reads a picture's size and depth into its reference and moves picture data between streams.
 * ReadPictureHeader tries the raster filters first and falls back to the placeable metafile header
 * when none of them reads the file. The PNG conversion loads the whole picture by its path and
 * writes it at the output's current position. The loader rewrites slashes in the path it is given,
 * so functions with a constant reference pass it a copy.
 */
#include "pictures/picture_headers.h"

#include <cstring>

#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/numbers/muldiv.h"
#include "base/text/strings.h"
#include "pictures/dib_picture.h"
#include "pictures/picture_crops.h"
#include "pictures/picture_loader.h"
#include "pictures/picture_ref.h"
#include "pictures/png_filter.h"

namespace {

// The reverse of UncroppedLength: 400 pixels with margins 2500 and 0 leave 300.
int32_t InsideMargins(int32_t length, int16_t first, int16_t second) {
    return MulDivRound(length, PictureKeptShare(first, second), kPictureWhole);
}

// Size of a placeable metafile: its bounding box in its units per inch, at
// 96 pixels per inch. The filters read raster pictures only.
int ReadMetafileSize(PictureRef* picture) {
    FileStream* stream = OpenStream(picture->path, "rb");
    if (!stream) return kPictureFileNotOpened;
    uint8_t header[kPlaceableHeaderSize];
    const bool read = FileSeek(stream, static_cast<int32_t>(picture->embeddedOffset), 0) == 0 &&
                      FileRead(header, 1, kPlaceableHeaderSize, stream) == kPlaceableHeaderSize;
    // Closed before the result is looked at, so the returns below leave no stream open.
    FileClose(stream);
    if (!read || GetU32LE(header) != kPlaceableMetafileKey) return kPictureNotReadable;
    // The corners are signed 16-bit values, since a bounding box may begin below zero; the
    // differences are taken in 32 bits.
    const int32_t width = static_cast<int16_t>(GetU16LE(header + 10)) - static_cast<int16_t>(GetU16LE(header + 6));
    const int32_t height = static_cast<int16_t>(GetU16LE(header + 12)) - static_cast<int16_t>(GetU16LE(header + 8));
    const int32_t unitsPerInch = GetU16LE(header + 14);
    if (width <= 0 || height <= 0 || unitsPerInch <= 0) return kPictureNotReadable;
    // A box 2880 units wide at 1440 units per inch is 2 inches, or 192 pixels.
    picture->pixelWidth = width * 96 / unitsPerInch;
    picture->pixelHeight = height * 96 / unitsPerInch;
    picture->bitsPerPixel = 0;
    picture->storedForm = kPicturePlaceableMetafile;
    // The data of this form starts with its header, which those who write it read for the picture's size.
    picture->dataOffset = picture->embeddedOffset;
    // The division rounds down, so a box smaller than one pixel comes out as 0 and counts as not
    // readable.
    return picture->pixelWidth > 0 && picture->pixelHeight > 0 ? kPictureHeaderRead : kPictureNotReadable;
}

}  // namespace

int ReadPictureHeader(FileStream* stream, PictureRef* picture) {
    // Cleared before anything can fail, so even an unsuccessful read drops the old cache slot.
    picture->cacheSlot = 0;
    FileStream* opened = nullptr;
    if (!stream) {
        // The loader opens the file by its path. Opening it here as well tells a file that cannot
        // be opened from one that cannot be read.
        opened = OpenStream(picture->path, "rb");
        if (!opened) return kPictureFileNotOpened;
    }
    // The conversion code stays: the document writer asks for the PNG form by it at every save.
    picture->pixelWidth = 0;
    DibPicture* header = LoadPictureAt(picture->path, picture->embeddedOffset, 0, kImportHeaderOnly);
    if (opened) FileClose(opened);
    if (!header) return ReadMetafileSize(picture);
    picture->pixelWidth = InsideMargins(PictureWidth(header), picture->cropShare[0], picture->cropShare[2]);
    picture->pixelHeight = InsideMargins(PictureHeight(header), picture->cropShare[1], picture->cropShare[3]);
    // Depth counts the bits of all planes together.
    picture->bitsPerPixel = static_cast<uint16_t>(header->header.biPlanes * PictureDepth(header));
    picture->storedForm = kPictureFileAsIs;
    picture->dataOffset = picture->embeddedOffset;
    FreePicture(header);
    return kPictureHeaderRead;
}

int LoadPictureData(FileStream* stream, PictureRef* picture) {
    // When the seek fails the reference is left untouched, its cache slot included.
    if (stream && FileSeek(stream, static_cast<int32_t>(picture->embeddedOffset), 0) != 0) return kPictureFileNotOpened;
    return ReadPictureHeader(stream, picture);
}

int IsRasterPicture(const PictureRef* picture) {
    char path[kPicturePathSize];
    StrCopy(path, picture->path);
    DibPicture* header = LoadPictureAt(path, picture->embeddedOffset, 0, kImportHeaderOnly);
    FreePicture(header);
    return header ? 1 : 0;
}

// Converts the whole picture; the crop margins stay in the reference and are not applied.
int ConvertPictureToPng(FileStream* output, const PictureRef* ref) {
    char path[kPicturePathSize];
    StrCopy(path, ref->path);
    DibPicture* picture = LoadPictureAt(path, ref->embeddedOffset, 0, 0);
    if (!picture) return 0;
    // Written straight into the document: no temporary file is needed.
    const int32_t start = FileTell(output);
    int result = start >= 0 ? WritePngPicture(picture, output) : 0;
    // A failed conversion leaves nothing of itself behind in the output.
    if (!result && start >= 0) FileSeek(output, start, 0);
    FreePicture(picture);
    return result;
}

// Reads whole blocks even when fewer bytes are owed, so the source may end up past the bytes
// copied; seek it before reading on from there.
int CopyStreamBlocks(FileStream* source, FileStream* target, uint32_t count) {
    uint8_t block[512];
    uint32_t owed = count;
    for (;;) {
        int32_t n = FileRead(block, 1, sizeof block, source);
        if (n <= 0) break;
        // For a count of 1300 the writes are 512, 512 and 276 bytes.
        if (count && static_cast<uint32_t>(n) > owed) n = static_cast<int32_t>(owed);
        if (FileWrite(block, 1, n, target) != n) return 0;
        if (!count) continue;
        owed -= static_cast<uint32_t>(n);
        if (owed == 0) break;
    }
    // A source that ends early leaves bytes owed, and the copy counts as failed.
    return count == 0 || owed == 0 ? 1 : 0;
}
