// Photo CD packs read from damaged bytes: the input is laid over a pack of
// the format's size, so that the base picture is reached.
#include <string>

#include "fuzz/support/picture_target.h"
#include "pictures/photocd_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string pack(kPhotoCdBaseImageAt + 3 * kPhotoCdWidth * kPhotoCdHeight / 2, '\0');
    pack.replace(kPhotoCdSignatureAt, 7, "PCD_IPI");
    // The first byte turns the picture; the rest becomes its first lines and chroma.
    if (size > 0) pack[kPhotoCdOrientationAt] = static_cast<char>(data[0]);
    if (size > 1) pack.replace(kPhotoCdBaseImageAt, size - 1, reinterpret_cast<const char*>(data + 1), size - 1);
    // A pack that ends early is refused: the input's length, when short, cuts it.
    if (size > 1 && data[1] == 0xFF)
        pack.resize(kPhotoCdBaseImageAt + (size - 1) * 97 % (pack.size() - kPhotoCdBaseImageAt));
    return FuzzPictureFilter<PhotoCdImageFile>(reinterpret_cast<const uint8_t*>(pack.data()), pack.size());
}
