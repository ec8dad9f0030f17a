// The imaging library's PNG encoder: a DIB decoded to pixels, written by libpng.
#include <png.h>

#include <csetjmp>
#include <vector>

#include "wince/api/error.h"
#include "wince/api/imaging.h"
#include "wince/gdi/objects.h"

namespace wince::gdi {
namespace {

struct PngSink {
    IMAGEWRITEPROC write;
    void* context;
    bool failed;
};

void WriteData(png_structp png, png_bytep data, png_size_t size) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (!sink->failed && !sink->write(sink->context, data, static_cast<UINT>(size))) sink->failed = true;
}

void FlushData(png_structp) {}

// libpng reports errors by longjmp; everything it touches is plain data, so
// nothing with a destructor lives across the jump.
bool WriteRows(const Framebuffer& fb, PngSink* sink, png_bytep row) {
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
    png_set_write_fn(png, sink, WriteData, FlushData);
    png_set_IHDR(png, info, static_cast<png_uint_32>(fb.width), static_cast<png_uint_32>(fb.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < fb.height && !sink->failed; ++y) {
        const uint32_t* src = fb.row(y);
        for (int x = 0; x < fb.width; ++x) {
            row[x * 3] = static_cast<png_byte>(src[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(src[x]);
        }
        png_write_row(png, row);
    }
    if (!sink->failed) png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return !sink->failed;
}

}  // namespace
}  // namespace wince::gdi

using namespace wince::gdi;

BOOL EncodeDibAsPng(const BITMAPINFO* info, UINT infoSize, const void* bits, UINT bitsSize, IMAGEWRITEPROC write,
                    void* context) {
    if (!info || !bits || !write || infoSize < sizeof(BITMAPINFOHEADER) ||
        info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || DibInfoSize(info->bmiHeader, DIB_RGB_COLORS) > infoSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int64_t height = h.biHeight < 0 ? -static_cast<int64_t>(h.biHeight) : h.biHeight;
    const int64_t stride = ((static_cast<int64_t>(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    if (h.biWidth <= 0 || stride <= 0 || stride * height > bitsSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Bitmap pixels;
    if (!DecodeDib(info, bits, DIB_RGB_COLORS, nullptr, pixels)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<png_byte> row(static_cast<size_t>(pixels.width) * 3);
    PngSink sink{write, context, false};
    return WriteRows(pixels.fb, &sink, row.data()) ? TRUE : FALSE;
}
