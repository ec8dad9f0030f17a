// Interim service: a picture object's file reference and the picture's size, until picture files are built.
// A picture lives in a file of its own: a placeable metafile or a bitmap file
// with its 14-byte file header.
#pragma once
#include <cstdint>

#include "document/objects/doc_object.h"

struct Document;

constexpr int kPicturePathSize = 262;
// `PictureRef::flags`
constexpr uint16_t kPictureNotWritten = 0x20;
constexpr uint16_t kPictureOwnTempFile = 0x80;
// `PictureRef::storedForm`
constexpr uint16_t kPictureFileAsIs = 0;
constexpr uint16_t kPicturePlaceableMetafile = 1;
// Picture kinds (`PictureRef::kind`).
constexpr uint16_t kPictureKindFile = 1;

constexpr uint32_t kPlaceableMetafileKey = 0x9AC6CDD7;
constexpr int kPlaceableHeaderSize = 22;
constexpr int kBitmapFileHeaderSize = 14;

struct PictureRef {
    char path[kPicturePathSize];
    uint16_t kind;            // the crop flag word: the picture kind
    int16_t crop[4];          // left, top, right, bottom in 1/1200 inch
    uint16_t sizesFromGroup;  // 1 when the sizes came from the RTF group, not the file
    uint16_t flags;
    uint16_t storedForm;
    uint32_t dataOffset;  // where the picture data begins in the file
    int32_t pixelWidth;
    int32_t pixelHeight;
    uint16_t bitsPerPixel;
};

// The kind part of a picture object.
struct PictureObject : DocObject {
    PictureRef picture;
    int16_t insets[4];  // subtracted from the object's size for the picture's scale
    int32_t innerMargin;
    int32_t keepSize;
};

// Reads the picture's size and form from its file: 0 when read, nonzero when
// the file is missing or not a picture it knows.
int LoadPictureData(void*, PictureRef* picture);
// A picture object (kind 3) of the reference at rect (x, y, width, height),
// added to the document's objects; NULL when out of memory.
PictureObject* CreatePictureObject(Document* document, const PictureRef* picture, const int32_t rect[4], int32_t page,
                                   int32_t innerMargin, int32_t keepSize);
// A new empty temporary picture file, made exclusively so that no other file
// is taken over; its name goes to buffer (kPicturePathSize). 1, or 0 when none could be made.
int MakePictureTempName(char* buffer);
