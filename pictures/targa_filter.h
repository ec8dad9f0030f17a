// Truevision Targa pictures: colour-mapped, true-colour and grey, plain or
// run-length coded; written as plain 24-bit pictures.
#pragma once
#include "pictures/dib_picture.h"

class TargaImageFile : public ImageFile {
public:
    int Import(const char* source, uint32_t offset, uint32_t length, int flags) override;
    int Export(const char* path, int options) override;
};
