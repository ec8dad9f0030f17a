// Interim service: a picture object's file reference and the picture's size, until picture files are built.
#include "pictures/picture_ref.h"

#include <cstring>

#include "base/files/file_operations.h"
#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/memory/pool.h"
#include "base/text/strings.h"
#include "document/model/document.h"
#include "document/objects/object_list.h"
#include "pictures/picture_png.h"

namespace {

constexpr char kPictureTempPrefix[] = "~QWPIC";
constexpr int kBitmapInfoMinimum = 12;  // the oldest core header
constexpr int kPngHeaderSize = 26;      // signature, then the header chunk up to its colour type

// Size of a bitmap file: the file header, then the info header's width, height and depth.
int ReadBitmapSize(FileStream* stream, PictureRef* picture) {
    uint8_t info[16];
    if (FileRead(info, 1, sizeof info, stream) != static_cast<int32_t>(sizeof info)) return 1;
    const uint32_t headerSize = GetU32LE(info);
    if (headerSize < kBitmapInfoMinimum) return 1;
    if (headerSize == kBitmapInfoMinimum) {
        picture->pixelWidth = GetU16LE(info + 4);
        picture->pixelHeight = GetU16LE(info + 6);
        picture->bitsPerPixel = GetU16LE(info + 10);
    } else {
        picture->pixelWidth = static_cast<int32_t>(GetU32LE(info + 4));
        const int32_t height = static_cast<int32_t>(GetU32LE(info + 8));
        picture->pixelHeight = height < 0 ? -height : height;
        picture->bitsPerPixel = GetU16LE(info + 14);
    }
    picture->storedForm = kPictureFileAsIs;
    picture->dataOffset = picture->embeddedOffset;
    return picture->pixelWidth > 0 && picture->pixelHeight > 0 ? 0 : 1;
}

// Size of a placeable metafile: its bounding box in its units per inch, at
// 96 pixels per inch.
int ReadMetafileSize(const uint8_t* header, PictureRef* picture) {
    const int32_t width = static_cast<int16_t>(GetU16LE(header + 10)) - static_cast<int16_t>(GetU16LE(header + 6));
    const int32_t height = static_cast<int16_t>(GetU16LE(header + 12)) - static_cast<int16_t>(GetU16LE(header + 8));
    const int32_t unitsPerInch = GetU16LE(header + 14);
    if (width <= 0 || height <= 0 || unitsPerInch <= 0) return 1;
    picture->pixelWidth = width * 96 / unitsPerInch;
    picture->pixelHeight = height * 96 / unitsPerInch;
    picture->storedForm = kPicturePlaceableMetafile;
    picture->dataOffset = picture->embeddedOffset + kPlaceableHeaderSize;
    return picture->pixelWidth > 0 && picture->pixelHeight > 0 ? 0 : 1;
}

// Size of a PNG file from its header chunk (big-endian width and height).
int ReadPngSize(const uint8_t* header, PictureRef* picture) {
    const auto big = [](const uint8_t* p) {
        return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | p[2] << 8 | p[3];
    };
    if (std::memcmp(header + 12, "IHDR", 4) != 0) return 1;
    const uint32_t width = big(header + 16), height = big(header + 20);
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return 1;
    static const uint8_t kChannels[7] = {1, 0, 3, 1, 2, 0, 4};  // by colour type
    const uint8_t colourType = header[25];
    picture->pixelWidth = static_cast<int32_t>(width);
    picture->pixelHeight = static_cast<int32_t>(height);
    picture->bitsPerPixel = static_cast<uint16_t>(header[24] * (colourType < 7 ? kChannels[colourType] : 0));
    picture->storedForm = kPictureFileAsIs;
    picture->dataOffset = picture->embeddedOffset;
    return 0;
}

}  // namespace

int LoadPictureData(void*, PictureRef* picture) {
    FileStream* stream = OpenStream(picture->path, "rb");
    if (!stream) return 1;
    // A picture embedded in a document begins inside the document's file.
    if (picture->embeddedOffset && FileSeek(stream, static_cast<int32_t>(picture->embeddedOffset), 0) != 0) {
        FileClose(stream);
        return 1;
    }
    uint8_t header[kPngHeaderSize];
    int result = 1;
    if (FileRead(header, 1, kBitmapFileHeaderSize, stream) == kBitmapFileHeaderSize) {
        if (header[0] == 'B' && header[1] == 'M') {
            result = ReadBitmapSize(stream, picture);
        } else if (IsPngSignature(header, kBitmapFileHeaderSize)) {
            const int32_t more = kPngHeaderSize - kBitmapFileHeaderSize;
            if (FileRead(header + kBitmapFileHeaderSize, 1, more, stream) == more)
                result = ReadPngSize(header, picture);
        } else if (GetU32LE(header) == kPlaceableMetafileKey &&
                   FileRead(header + kBitmapFileHeaderSize, 1, kPlaceableHeaderSize - kBitmapFileHeaderSize, stream) ==
                       kPlaceableHeaderSize - kBitmapFileHeaderSize) {
            result = ReadMetafileSize(header, picture);
        }
    }
    FileClose(stream);
    return result;
}

PictureObject* CreatePictureObject(Document* document, const PictureRef* picture, const int32_t rect[4], int32_t page,
                                   int32_t innerMargin, int32_t keepSize) {
    auto* object = static_cast<PictureObject*>(DocumentAlloc(document, sizeof(PictureObject)));
    if (!object) return nullptr;
    object->kind = kObjectPicture;
    object->x = rect[0];
    object->y = rect[1];
    object->width = rect[2];
    object->height = rect[3];
    object->page = page;
    object->orderNumber = -1;
    object->picture = *picture;
    object->innerMargin = innerMargin;
    object->keepSize = keepSize;
    if (!AddObject(document, object, kAddObjectBulk)) {
        PoolFree(object);
        return nullptr;
    }
    return object;
}

int MakePictureTempName(char* buffer) {
    char name[kPicturePathSize + 8];
    if (!MakeTempFileName(kPictureTempPrefix, name) || StrLen(name) >= kPicturePathSize) {
        if (name[0]) DeleteFileByName(name);
        buffer[0] = 0;
        return 0;
    }
    StrCopy(buffer, name);
    return 1;
}
