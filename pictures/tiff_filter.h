// TIFF pictures through libtiff: everything its RGBA interface renders is read
// as true colour; written as RGB with PackBits, one row per strip. The TIFF
// may begin at an offset inside its file (a picture stored in a document).
#pragma once
#include "pictures/dib_picture.h"

class TiffImageFile : public ImageFile {
public:
    int Import(const char* source, uint32_t offset, uint32_t length, int flags) override;
    int Export(const char* path, int options) override;
};
