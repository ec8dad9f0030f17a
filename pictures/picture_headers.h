// Pictures stored inside documents and read through their references: the
// size and depth of a picture read into its reference, the PNG form the
// document writer stores, and the copying of picture data between streams.
#pragma once
#include <cstdint>

struct FileStream;
struct PictureRef;

// ReadPictureHeader results.
constexpr int kPictureHeaderRead = 0;
constexpr int kPictureFileNotOpened = -1;
constexpr int kPictureNotReadable = -2;

// Reads the picture's pixel size (inside its crop margins) and colour depth
// into the reference, and clears its cache slot. The
// stream, when given, only holds the file open. A result of ReadPictureHeader.
int ReadPictureHeader(FileStream* stream, PictureRef* picture);
// The same after seeking the stream (when given) to the picture. 0 read.
int LoadPictureData(FileStream* stream, PictureRef* picture);
// 1 when the filters read the picture (a raster picture, not a metafile).
int IsRasterPicture(const PictureRef* picture);
// Appends the picture as a PNG file to the output stream; 1 done, 0 when it
// cannot be read or written (nothing is then written).
int ConvertPictureToPng(FileStream* output, const PictureRef* picture);
// Copies count bytes (0: up to the end) from source to target; 1 when all
// asked for were copied.
int CopyStreamBlocks(FileStream* source, FileStream* target, uint32_t count);
