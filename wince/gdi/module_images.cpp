/*
 * Turns PNG files into GDI bitmaps and icons, found by resource number or by name. A path is built
 * first, libpng then decodes the file to RGBA bytes, and those become a colour bitmap or, from the
 * alpha, a mask. An icon needs both, made from the same pixels and passed to MakeIcon, which
 * copies them. When no pixels can be read, the caller gets a null handle and ERROR_FILE_NOT_FOUND.
 */
#include "wince/gdi/module_images.h"

#include <png.h>

#include <string>
#include <vector>

#include "wince/api/error.h"
#include "wince/gdi/objects.h"
#include "wince/kernel/device_path.h"
#include "wince/kernel/utf8.h"

using namespace wince;
using namespace wince::gdi;

namespace {

// Bounds the decoded buffer at 4096 x 4096 x 4 bytes, which is 64 MiB.
constexpr int kMaxSide = 4096;

// images/<kind>/<number or name>.png beside the program.
std::string image_path(const char* kind, LPCWSTR name) {
    std::string leaf;
    // A resource number travels in the pointer value itself and must not be dereferenced:
    // MAKEINTRESOURCE(101) gives the leaf "101".
    if (IS_INTRESOURCE(name)) {
        leaf = std::to_string(static_cast<unsigned>(reinterpret_cast<uintptr_t>(name)));
    } else {
        leaf = Utf16ToUtf8(name);
        // A name is one file name, never a way out of the folder.
        if (leaf.empty() || leaf.find('/') != std::string::npos || leaf.find("..") != std::string::npos) return {};
    }
    return ProgramHostFolder() + "/images/" + kind + "/" + leaf + ".png";
}

bool read_rgba(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
    // An empty path is how image_path reports a refused name.
    if (path.empty()) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        // libpng holds its reading state from the successful begin call on, so leaving before
        // png_image_finish_read has to free it here.
        png_image_free(&image);
        return false;
    }
    // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it. It
    // also makes libpng convert grey or palette files to four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

Bitmap* to_bitmap(int width, int height, const std::vector<uint8_t>& rgba, bool mask) {
    Bitmap* bm = NewBitmap(width, height, mask ? 1 : 32);
    if (!bm) return nullptr;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p =
                &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            // Transparency is all or nothing: alpha 127 is clear, 128 is opaque.
            bool clear = p[3] < 128;
            uint32_t colour = (static_cast<uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
            // A clear pixel is white in the mask and black in the colour image, so drawing ANDs
            // the screen with white and XORs it with 0, which leaves it unchanged.
            bm->fb.row(y)[x] = mask ? (clear ? 0xFFFFFF : 0) : (clear ? 0 : colour);
        }
    return bm;
}

}  // namespace

HBITMAP LoadBitmapW(HINSTANCE, LPCWSTR name) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!read_rgba(image_path("bitmaps", name), w, h, rgba)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    Bitmap* bm = to_bitmap(w, h, rgba, false);
    return bm ? static_cast<HBITMAP>(bm->handle) : nullptr;
}

HICON LoadIconW(HINSTANCE, LPCWSTR name) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!read_rgba(image_path("icons", name), w, h, rgba)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    Bitmap* colour = to_bitmap(w, h, rgba, false);
    Bitmap* mask = to_bitmap(w, h, rgba, true);
    HICON icon =
        colour && mask ? MakeIcon(static_cast<HBITMAP>(colour->handle), static_cast<HBITMAP>(mask->handle)) : nullptr;
    // MakeIcon works from copies, so both temporaries are deleted whether or not it succeeded. The
    // separate checks cover the case where only one was made.
    if (colour) DeleteObject(colour->handle);
    if (mask) DeleteObject(mask->handle);
    return icon;
}
