// Drawing a picture of a document: through the picture cache on the screen,
// straight from its file on the printer. A picture names its file by path; the
// file is read only when it is a regular file of a size a picture may have.
#pragma once
#include <cstdint>

struct DrawingContext;
struct PictureRef;

// Picture files above this size are not read.
constexpr uint32_t kMaxPictureFileSize = 64u << 20;
// `PictureRef::flags`: the picture cannot be drawn and shows as a box.
constexpr uint16_t kPictureUnavailable = 0x20;
// Pictures drawn at this many device pixels or more are prepared at half
// their size in turn, when the settings ask for large pictures reduced.
constexpr int32_t kLargePicturePixels = 512000;

// 1 when the path names a regular file (no wildcards, no folders, no
// devices) that reaches past offset: a picture file of at most
// kMaxPictureFileSize bytes, or at an offset a document of any size that
// holds the picture.
int IsUsablePictureFile(const char* path, uint32_t offset);
// Draws the picture, turned by its rotation, into the area (x, y, width,
// height in logical units; the size before turning). An unavailable picture
// shows a light grey box. 1 drawn, 0 when its file cannot be used or read.
int DrawPicture(DrawingContext* context, PictureRef* picture, int32_t x, int32_t y, int32_t width, int32_t height);
