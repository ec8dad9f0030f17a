// A picture object's reference to its picture: a picture file of its own, or
// picture data at an offset inside another file (a document), and how the
// picture is shown. Raster pictures of every format the filters read, and
// placeable metafiles, whose size is read from their header.
#pragma once
#include <cstdint>

#include "document/formats/borders.h"
#include "document/objects/doc_object.h"

struct Document;

constexpr int kPicturePathSize = 262;
// `PictureRef::flags`
constexpr uint16_t kPictureOwnColours = 0x08;   // else shown in the two picture colours, when both are set
constexpr uint16_t kPictureOneBit = 0x10;       // the picture has 1 bit per pixel
constexpr uint16_t kPictureNotWritten = 0x20;   // unavailable: drawn as a grey box
constexpr uint16_t kPictureSizeFixed = 0x40;    // size flags of the object code: see DrawPicture
constexpr uint16_t kPictureOwnTempFile = 0x80;  // holds a use of a counted temporary file
constexpr uint16_t kPictureShownReduced = 0x100;
constexpr uint16_t kPictureKeepAsDrawn = 0x400;
// `PictureRef::settings[0]`: two colours by Burkes diffusion (else Floyd-Steinberg).
constexpr uint8_t kPictureBurkes = 1;
// `PictureRef::storedForm`
constexpr uint16_t kPictureFileAsIs = 0;
constexpr uint16_t kPicturePlaceableMetafile = 1;
// `PictureRef::conversion`
constexpr uint16_t kPictureConvertEverySave = 1;
constexpr uint16_t kPictureConvertOnce = 2;
// Picture kinds (`PictureRef::kind`).
constexpr uint16_t kPictureKindFile = 1;

constexpr uint32_t kPlaceableMetafileKey = 0x9AC6CDD7;
constexpr int kPlaceableHeaderSize = 22;
constexpr int kBitmapFileHeaderSize = 14;

struct PictureRef {
    char path[kPicturePathSize];
    uint16_t kind;            // the picture kind
    uint16_t sizesFromGroup;  // 1 when the sizes came from the RTF group, not the file
    uint16_t flags;
    uint16_t storedForm;
    uint32_t dataOffset;  // where the picture data begins in the file
    int32_t pixelWidth;
    int32_t pixelHeight;
    uint16_t bitsPerPixel;
    // A picture embedded in a document file: where its file's bytes begin in
    // the file of the path, and how many there are (0 = the whole file).
    uint32_t embeddedOffset;
    uint32_t embeddedLength;
    // Of the data in the document file being saved (0 before it is written),
    // and its length there: taken over only once the save has succeeded.
    uint32_t newOffset;
    uint32_t newLength;
    uint8_t settings[2];
    // Crop margins left, top, right, bottom in 1/10000 of the picture (picture_crops.h).
    int16_t cropShare[4];
    int32_t colours[2] = {-1, -1};  // the two picture colours as RGB values, -1 none
    // Asks the document writer for the PNG form of an embedded picture:
    // kPictureConvertEverySave or kPictureConvertOnce; 0 none.
    uint16_t conversion;
    // Turn of the picture in 1/100 degree, below a full turn: set by its object for drawing.
    uint16_t rotation;
    // Device pixels of the bitmap last prepared for it, and the picture cache
    // slot it was found in (a hint only).
    int32_t drawingWidth;
    int32_t drawingHeight;
    int32_t cacheSlot;
};

// The kind part of a picture object.
struct PictureObject : DocObject {
    PictureRef picture;
    int16_t insets[4];  // inner margins: subtracted from the object's size for the picture's scale
    int32_t innerMargin;
    int32_t keepSize;
    int16_t distances[4];  // from the text around it: left, top, right, bottom
    Border borders[4];     // top, bottom, left, right
    uint16_t borderFlags;
    Shading shading;
    // The two picture colours as palette numbers: the first palette index + 1
    // (0 none), the second the palette index (0xFFFE none).
    uint16_t colours[2];
    int16_t origin[2];  // of the rotated picture inside the object
    int16_t extent[2];  // width and height before rotation
    uint16_t rotation;  // 1/100 degree
    int16_t setting;
    // The document's picture list (Document::firstPicture).
    PictureObject* nextPicture;
    PictureObject* previousPicture;
};

// `PictureObject` flags (the object's own flag word).
constexpr uint32_t kPictureKeepProportions = 0x8000;
constexpr uint32_t kPictureEmbedded = 0x2000;
constexpr uint32_t kPictureStoreCompressed = 0x1000;
constexpr uint32_t kPictureStoredCompressed = 0x0800;

// Puts the picture at the head of the document's picture list, or takes it off;
// a record copied from another picture must be linked afresh. 1.
int LinkPictureObject(Document* document, PictureObject* picture);
int UnlinkPictureObject(Document* document, PictureObject* picture);
// Gives back the picture's use of its file and takes it off the list, as it goes. 1.
int ReleasePictureObject(Document* document, PictureObject* picture);

// A picture object (kind 3) of the reference at rect (x, y, width, height),
// added to the document's objects and its picture list; NULL when out of memory.
PictureObject* CreatePictureObject(Document* document, const PictureRef* picture, const int32_t rect[4], int32_t page,
                                   int32_t innerMargin, int32_t keepSize);
// A new empty temporary picture file, private to the user under a name no one
// can guess, made exclusively so that no other file is taken over; its name goes to buffer (kPicturePathSize). 1, or 0
// when none could be made. The file is not counted yet: its holder binds it with SetPictureFile, or deletes it when it
// is not used.
int MakePictureTempName(char* buffer);
