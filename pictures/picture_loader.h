// Loading picture files by offering them to the filters in a fixed order
// (never by their extension), and writing them by the extension asked for.
#pragma once
#include <cstdint>

struct DibPicture;

// A new picture read from the file at path (a name without a leading '\' is
// taken in the current folder), at offset inside it; flags 1 reads the
// header only. A full picture without palette comes with 24 bits per pixel.
// NULL when no filter reads it.
DibPicture* LoadPictureFile(const char* path, uint32_t offset, uint32_t length, int flags);
DibPicture* LoadPicture(const char* path);
// The same over a memory block of size bytes.
DibPicture* LoadPictureFromMemory(const void* block, uint32_t size, int flags);
// Turns '/' into '\' in the path (the caller's buffer keeps the change), then LoadPictureFile.
DibPicture* LoadPictureAt(char* path, uint32_t offset, uint32_t length, int flags);
// Writes the picture as a file of the format the extension names (bmp, jpg,
// tif, pcx, gif, tga, png, any case); 0 for other extensions or a failed write.
int ImageForExtension(const char* path, const char* extension, const DibPicture* picture);
// Colours-used 2 for 1-bit pictures, else 0 (the whole palette). The picture.
DibPicture* NormalizeColorCount(DibPicture* picture);
