// GIF pictures through giflib: the first image on its logical screen, its
// transparent colour shown as white; written with the picture's own colours
// when it has at most 256, else with a 6 x 6 x 6 colour cube.
#pragma once
#include "pictures/dib_picture.h"

class GifImageFile : public ImageFile {
public:
    int Import(const char* source, uint32_t offset, uint32_t length, int flags) override;
    int Export(const char* path, int options) override;
};
