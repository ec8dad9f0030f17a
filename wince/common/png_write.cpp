/*
 * Turns 0x00RRGGBB framebuffer pixels into a PNG stream with libpng. WritePng goes through
 * EncodePng, which owns the row buffer and the SinkState and hands both to WriteRows. As rows are
 * compressed, libpng calls WriteData, which passes the bytes on to the caller's sink; for WritePng
 * that sink is WriteToFile, with the open FILE as its context.
 */
#include "wince/common/png_write.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace wince {
namespace {

struct SinkState {
    PngByteSink sink;
    void* context;
    bool failed;
};

void WriteData(png_structp png, png_bytep data, png_size_t size) {
    auto* state = static_cast<SinkState*>(png_get_io_ptr(png));
    // After the first refusal the sink is not called again. The flag carries the refusal to
    // WriteRows, which leaves its loop; libpng itself is told of no error.
    if (!state->failed && !state->sink(state->context, data, size)) state->failed = true;
}

void FlushData(png_structp) {}

// libpng reports errors by longjmp; everything it touches is plain data, so
// nothing with a destructor lives across the jump.
bool WriteRows(const Framebuffer& fb, SinkState* state, png_bytep row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in the libpng calls below returns here with a nonzero value, so this must be set
    // before them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, state, WriteData, FlushData);
    png_set_IHDR(png, info, static_cast<png_uint_32>(fb.width), static_cast<png_uint_32>(fb.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < fb.height && !state->failed; ++y) {
        const uint32_t* src = fb.row(y);
        for (int x = 0; x < fb.width; ++x) {
            row[x * 3] = static_cast<png_byte>(src[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(src[x]);
        }
        png_write_row(png, row);
    }
    if (!state->failed) png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return !state->failed;
}

bool WriteToFile(void* context, const unsigned char* data, size_t size) {
    return std::fwrite(data, 1, size, static_cast<FILE*>(context)) == size;
}

}  // namespace

bool EncodePng(const Framebuffer& fb, PngByteSink sink, void* context) {
    if (!sink || !fb.pixels || fb.width <= 0 || fb.height <= 0) return false;
    // The buffer belongs to this function and not to WriteRows, so a longjmp there skips no
    // destructor.
    std::vector<png_byte> row(static_cast<size_t>(fb.width) * 3);
    SinkState state{sink, context, false};
    return WriteRows(fb, &state, row.data());
}

bool WritePng(const Framebuffer& fb, const char* path) {
    if (!path || !fb.pixels || fb.width <= 0 || fb.height <= 0) return false;
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool ok = EncodePng(fb, WriteToFile, file);
    // fclose writes out what stdio still holds, so a full disk may show only here.
    if (std::fclose(file) != 0) ok = false;
    if (!ok) std::remove(path);
    return ok;
}

}  // namespace wince
