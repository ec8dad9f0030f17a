// Cutting a picture to a part of it, scaling it by sampling (never blending)
// and turning it by quarter turns. ScalePicture and RotatePicture return a new
// picture; the caller keeps the one it passed in.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DibPicture;
class ImageFile;

// width x height pixels showing the source corners (inclusive, in pixels from
// the top-left) of the picture; NULL when no copy can be made.
DibPicture* ScalePicture(const DibPicture* picture, int32_t width, int32_t height, const RECT* source);
// The same, the picture itself changed (its bits replaced) instead of a copy made:
// 1, or 0 with the picture as it was.
int ScalePictureItself(DibPicture* picture, int32_t width, int32_t height, const RECT* source);
// The picture turned by 90 (a quarter turn counter-clockwise), 180 or 270 degrees.
DibPicture* RotatePicture(const DibPicture* picture, int angle, uint32_t background);
int CropScaleBits(ImageFile* filter, const RECT* target, const RECT* source);
int RotateBits(ImageFile* filter, int angle, uint32_t background);
