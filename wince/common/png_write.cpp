#include "wince/common/png_write.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace wince {
namespace {

// libpng reports errors by longjmp; everything it touches is plain data, so
// nothing with a destructor lives across the jump.
bool write_rows(FILE* file, const Framebuffer& fb, png_bytep row_buffer) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(fb.width), static_cast<png_uint_32>(fb.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < fb.height; ++y) {
        const uint32_t* src = fb.row(y);
        for (int x = 0; x < fb.width; ++x) {
            row_buffer[x * 3] = static_cast<png_byte>(src[x] >> 16);
            row_buffer[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
            row_buffer[x * 3 + 2] = static_cast<png_byte>(src[x]);
        }
        png_write_row(png, row_buffer);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const Framebuffer& fb, const char* path) {
    if (!path || !fb.pixels || fb.width <= 0 || fb.height <= 0) return false;
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    std::vector<png_byte> row(static_cast<size_t>(fb.width) * 3);
    bool ok = write_rows(file, fb, row.data());
    if (std::fclose(file) != 0) ok = false;
    if (!ok) std::remove(path);
    return ok;
}

}  // namespace wince
