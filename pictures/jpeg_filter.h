// JPEG pictures through libjpeg: grey, colour and CMYK pictures read; written
// as baseline JPEG of quality 100.
#pragma once
#include "pictures/dib_picture.h"

class JpegImageFile : public ImageFile {
public:
    int Import(const char* source, uint32_t offset, uint32_t length, int flags) override;
    int Export(const char* path, int options) override;
};

// The largest width and height a JPEG may have.
constexpr int32_t kMaxJpegSide = 4000;
