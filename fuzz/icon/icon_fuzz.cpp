// Icon files of user tool buttons: the parser checks every offset against the
// data, every pixel of an accepted image can be read, and the file loader
// builds an icon from it.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "platform/windows/icon_file.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's size, so that any read past it is caught.
    std::vector<uint8_t> bytes(data, data + size);
    IconImage image;
    if (ParseIconImage(bytes.data(), bytes.size(), &image)) {
        FUZZ_CHECK(image.width > 0 && image.height > 0);
        uint32_t mix = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                mix ^= IconPixelColour(&image, x, y) + static_cast<uint32_t>(IconPixelTransparent(&image, x, y));
            }
        }
        (void)mix;
    }
    const FuzzScratch& scratch = FuzzScratch::Get();
    scratch.write("TOOL.ICO", data, size);
    if (HICON icon = LoadIconFromFile(0, scratch.device("TOOL.ICO").c_str(), 0)) DestroyIcon(icon);
    return 0;
}
