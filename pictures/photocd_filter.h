// Photo CD image packs: the base picture of 768 x 512 pixels, PhotoYCC turned
// into RGB, in the orientation the pack gives. Never written.
#pragma once
#include "pictures/dib_picture.h"

class PhotoCdImageFile : public ImageFile {
public:
    int Import(const char* source, uint32_t offset, uint32_t length, int flags) override;
    int Export(const char* path, int options) override;
};

// Where the parts of an image pack lie, from its start.
constexpr uint32_t kPhotoCdSignatureAt = 2048;
constexpr uint32_t kPhotoCdOrientationAt = 194635;
constexpr uint32_t kPhotoCdBaseImageAt = 0x30000;
constexpr int32_t kPhotoCdWidth = 768;
constexpr int32_t kPhotoCdHeight = 512;
