// Turning a picture into what the screen, the printer and the clipboard take,
// and reducing its colours: to black and white by error diffusion, or to the
// fixed 16- or 256-colour palette.
#pragma once
#include <cstdint>

#include "wince/api/gdi.h"

struct DibPicture;
class ImageFile;

// Error diffusion of the colour reductions.
constexpr int kDitherBurkes = 2;
constexpr int kDitherFloydSteinberg = 4;

// Header, palette and rows in one movable block (the form of CF_DIB). With
// fresh 0 the block is kept in the picture and handed out again; with fresh 1
// a new block belongs to the caller. NULL when memory runs out.
HLOCAL PackPicture(DibPicture* picture, int fresh);
// A DIB section for the device context holding the picture's pixels, or NULL.
HBITMAP CreatePictureBitmap(const DibPicture* picture, HDC dc);
// Puts a copy of the picture on the open clipboard as CF_DIB. 1 taken.
int CopyPictureToClipboard(DibPicture* picture);
// Draws (stretched) the source corners of the picture (inclusive; NULL: all
// of it) into the target corners of the device context. 1 drawn.
int StretchPicture(const DibPicture* picture, HDC dc, const RECT* target, const RECT* source);
// A copy of the picture with its colours reduced to 2, 16 or 256 (flags: the
// error diffusion); the copy comes back unchanged when the reduction fails.
// NULL when no copy can be made.
DibPicture* ReducePictureColors(const DibPicture* picture, int colours, int flags);
// 1 done, 0 out of memory or more than 256 colours asked for.
int ChangeColorDepth(ImageFile* filter, int colours, int flags);
// The entry of the palette nearest to the colour (the first of equals).
int NearestPaletteIndex(int red, int green, int blue, int count, const RGBQUAD* palette);
