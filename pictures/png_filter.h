// PNG pictures through libpng: every colour type read as true colour
// (transparency put over the file's background or white); pictures of 1, 4
// and 8 bits written with their palette, others as RGB.
#pragma once
#include "pictures/dib_picture.h"

struct FileStream;

class PngImageFile : public ImageFile {
public:
    int Import(const char* source, uint32_t offset, uint32_t length, int flags) override;
    int Export(const char* path, int options) override;
};

// Writes the picture as a PNG file at the stream's position; 1 written.
int WritePngPicture(const DibPicture* picture, FileStream* stream);
