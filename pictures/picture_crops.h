// Crop margins of a picture: each side's share of the picture's width or
// height in 1/10000, the one form the document, its files, drawing and RTF
// (which speaks in lengths of the whole picture) go through.
#pragma once
#include <cstdint>

constexpr int32_t kPictureWhole = 10000;
constexpr int32_t kPictureMostCropped = 9900;  // the two margins of a side leave at least 1 %

// A crop margin as stored, bounded to what a side may lose.
int32_t PictureCropMargin(int16_t value);
// The share of the picture the two margins of a side leave, at least 1 %.
int32_t PictureKeptShare(int16_t first, int16_t second);
// The length of the whole picture whose part inside the two margins is shown long.
int32_t UncroppedLength(int32_t shown, int16_t first, int16_t second);
// The length a margin cuts off a whole picture this long.
int32_t CroppedLength(int32_t whole, int16_t margin);
// The margins of lengths cut off the two ends of a whole picture this long:
// negative lengths cut nothing, and together they leave at least 1 %.
void CropMarginsOfLengths(int32_t whole, int32_t firstLength, int32_t secondLength, int16_t* first, int16_t* second);
