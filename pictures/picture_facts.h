// What the pictures know of the running program: the picture cache's memory
// budget, found at start-up, and whether large pictures are drawn reduced, an
// option of the settings. The shell sets them.
#pragma once
#include <cstdint>

// The least budget, kept also while the memory is not known yet.
constexpr uint32_t kLeastPictureBudget = 0x80000;

struct PictureFacts {
    uint32_t cacheBudget = kLeastPictureBudget;  // bytes; 0 sets no ceiling
    int32_t quality = 1;  // 1: pictures of kLargePicturePixels and more are drawn halved until below
};

PictureFacts* ThePictureFacts();
