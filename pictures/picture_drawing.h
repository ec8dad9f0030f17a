// Interim service: pictures drawn as their placeholder box, until picture files are built.
// Drawing a picture of a document. A picture names its file by path; the
// file is read only when it is a regular file of a size a picture may have.
#pragma once
#include <cstdint>

struct DrawingContext;
struct PictureRef;

// Picture files above this size are not read.
constexpr uint32_t kMaxPictureFileSize = 64u << 20;
// `PictureRef::flags`: the picture cannot be drawn and shows as a box.
constexpr uint16_t kPictureUnavailable = 0x20;

// 1 when the path names a regular, non-empty file of at most
// kMaxPictureFileSize bytes (no wildcards, no folders, no devices).
int IsUsablePictureFile(const char* path);
// Draws the picture into the area; 1 drawn, 0 when its file cannot be used.
// Until picture decoding exists a usable picture shows its light grey box,
// as an unavailable one does.
int DrawPicture(DrawingContext* context, PictureRef* picture, int32_t x, int32_t y, int32_t width, int32_t height);
