// Windows bitmap files: 1, 4, 8, 16, 24 and 32 bits per pixel, RLE8 and RLE4,
// colour masks and the longer info headers; written uncompressed.
#pragma once
#include "pictures/dib_picture.h"

class BmpImageFile : public ImageFile {
public:
    int Import(const char* source, uint32_t offset, uint32_t length, int flags) override;
    int Export(const char* path, int options) override;
};

// A picture carrier for the conversions: a filter whose Import and Export are never called.
using PictureCarrier = BmpImageFile;

// The picture changed by operation in a carrier, with argument: the operation's
// result; the picture stays as it was when the operation fails.
int WorkInPlace(DibPicture* picture, int (*operation)(ImageFile*, const void*), const void* argument);
// A copy of the picture changed by operation in a carrier, with argument; the
// copy comes back unchanged when the operation fails. NULL without memory.
DibPicture* WorkOnCopy(const DibPicture* picture, int (*operation)(ImageFile*, const void*), const void* argument);
