/*
 * Bounds and converts crop margins. Margins pass through PictureCropMargin before use, and
 * PictureKeptShare never falls below 100, so UncroppedLength divides by a positive number.
 */
#include "pictures/picture_crops.h"

#include <algorithm>

#include "base/numbers/muldiv.h"

int32_t PictureCropMargin(int16_t value) { return std::clamp<int32_t>(value, 0, kPictureMostCropped); }

int32_t PictureKeptShare(int16_t first, int16_t second) {
    return std::max(kPictureWhole - PictureCropMargin(first) - PictureCropMargin(second),
                    kPictureWhole - kPictureMostCropped);
}

// Shown 300 long with margins 2500 and 0, 7500 is kept and the whole is 400 long.
int32_t UncroppedLength(int32_t shown, int16_t first, int16_t second) {
    return MulDivRound(shown, kPictureWhole, PictureKeptShare(first, second));
}

int32_t CroppedLength(int32_t whole, int16_t margin) {
    return MulDivRound(whole, PictureCropMargin(margin), kPictureWhole);
}

void CropMarginsOfLengths(int32_t whole, int32_t firstLength, int32_t secondLength, int16_t* first, int16_t* second) {
    *first = *second = 0;
    if (whole <= 0) return;
    const int32_t a = std::clamp(MulDivRound(std::max(firstLength, 0), kPictureWhole, whole), 0, kPictureMostCropped);
    // The first margin goes first: cutting 300 and 300 off 400 gives 7500, then only the 2400
    // left.
    const int32_t b =
        std::clamp(MulDivRound(std::max(secondLength, 0), kPictureWhole, whole), 0, kPictureMostCropped - a);
    *first = static_cast<int16_t>(a);
    *second = static_cast<int16_t>(b);
}
