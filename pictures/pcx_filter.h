// ZSoft PCX pictures, versions 0 to 5, run-length coded or plain: 1 and 8 bits
// in one plane, 16 colours in four planes, true colour in three; written as
// version 5 true colour.
#pragma once
#include "pictures/dib_picture.h"

class PcxImageFile : public ImageFile {
public:
    int Import(const char* source, uint32_t offset, uint32_t length, int flags) override;
    int Export(const char* path, int options) override;
};
