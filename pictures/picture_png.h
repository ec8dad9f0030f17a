// Interim service: bitmap pictures encoded as PNG (metafiles are not rasterised), until picture files are built.
#pragma once
#include <cstdint>

struct FileStream;
struct PictureRef;

// Writes the picture as PNG data at the stream's position: a bitmap file (or
// the bitmap embedded in a document) is decoded and encoded again. 1, or 0
// when the picture is not a bitmap this reads, cannot be read, or a write
// failed.
int WritePicturePng(FileStream* stream, const PictureRef* picture);

// 1 when the picture's file (or its part of a document file) is a bitmap file.
int IsBitmapPicture(const PictureRef* picture);
// 1 when the bytes begin with the PNG signature.
int IsPngSignature(const uint8_t* bytes, int32_t length);
