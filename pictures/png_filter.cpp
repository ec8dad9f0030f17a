/*
 * Reads PNG data into a DIB picture and writes DIB pictures as PNG, both through libpng. Import
 * checks the signature, then DecodePng sets the transformations before it sizes the picture, so
 * that rows arrive as 24 or 32 bits with blue first. Export goes through WritePngPicture, which
 * settles on palette or true colour before EncodePng runs. A libpng error jumps back to the setjmp
 * in Import or WritePngOf, so what must be freed is held there and not in the functions they call.
 */
#include "pictures/png_filter.h"

#include <png.h>

#include <cstdlib>

#include "base/files/file_stream.h"
#include "base/files/safe_save.h"
#include "base/memory/allocator.h"
#include "pictures/picture_reader.h"
#include "pictures/pixel_rows.h"

namespace {

// The picture's rows are read a row at a time into the picture; nothing else
// libpng keeps while reading needs more than this. A damaged chunk length must
// not make it take gigabytes before it finds the file short.
constexpr png_alloc_size_t kLargestBlock = 8u << 20;

png_voidp LimitedAlloc(png_structp, png_alloc_size_t size) {
    return size <= kLargestBlock ? std::malloc(size) : nullptr;
}

void LimitedFree(png_structp, png_voidp block) { std::free(block); }

constexpr int kSignatureSize = 8;

// libpng's errors jump back to the operation through png_jmpbuf; its
// messages are not shown.
void PngErrorHandler(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

void PngReadBlock(png_structp png, png_bytep buffer, png_size_t length) {
    auto* stream = static_cast<PictureStream*>(png_get_io_ptr(png));
    // A short read must not return to libpng, which would go on to use the unfilled buffer;
    // png_error jumps away instead.
    if (!ReadPictureBytes(buffer, static_cast<uint32_t>(length), stream)) png_error(png, "Read Error");
}

void PngWriteBlock(png_structp png, png_bytep buffer, png_size_t length) {
    auto* stream = static_cast<FileStream*>(png_get_io_ptr(png));
    if (FileWrite(buffer, 1, static_cast<int32_t>(length), stream) != static_cast<int32_t>(length))
        png_error(png, "Write Error");
}

// Does nothing, but has to be there: given no flush function, libpng may use its default one,
// which takes the stream for a C FILE.
void PngFlush(png_structp) {}

// Asks for 8-bit samples in the order blue, green, red. libpng carries the requests out as rows
// are read, so they must be set between png_read_info and png_read_update_info.
void SetTransformations(png_structp png, png_infop info) {
    const int depth = png_get_bit_depth(png, info), type = png_get_color_type(png, info);
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_PALETTE || depth < 8) png_set_expand(png);
    const bool transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparent) png_set_expand(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_color_16p background = nullptr;
    // The file's background colour is in the file's own format and gamma, so libpng must expand it
    // like the pixels (1); the white below is already an 8-bit screen colour (0).
    if (png_get_bKGD(png, info, &background)) {
        png_set_background(png, background, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
    } else if (transparent) {
        png_color_16 white = {0, 255, 255, 255, 255};
        png_set_background(png, &white, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
    }
    double gamma = 0;
    if (png_get_gAMA(png, info, &gamma)) png_set_gamma(png, 2.2, gamma);
    png_set_bgr(png);
}

// Reads after the signature; libpng's errors jump out of here.
int DecodePng(png_structp png, png_infop info, DibPicture* p, int flags, png_bytep* volatile* rows) {
    png_set_sig_bytes(png, kSignatureSize);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return 0;
    // Only the size is wanted: the depth is given as 24 whatever the file holds, and no row is
    // read.
    if (flags & kImportHeaderOnly)
        return SetPictureSize(p, static_cast<int32_t>(width), static_cast<int32_t>(height), 24, 0);
    SetTransformations(png, info);
    // From here on, channels, depth and row length are those of the transformed rows, not of the
    // file.
    png_read_update_info(png, info);
    const int bits = png_get_channels(png, info) * png_get_bit_depth(png, info);
    // Three channels of 8 bits give 24, four give 32. The row length is held against the stride
    // because libpng writes that many bytes through each row pointer.
    if ((bits != 24 && bits != 32) ||
        !SetPictureSize(p, static_cast<int32_t>(width), static_cast<int32_t>(height), bits, 0) ||
        png_get_rowbytes(png, info) > p->rowStride || !AllocPictureBits(p))
        return 0;
    // Kept where the caller frees it even when libpng jumps out of the reading.
    png_bytep* table = static_cast<png_bytep*>(MemAlloc(static_cast<uint32_t>(height * sizeof(png_bytep))));
    *rows = table;
    if (!table) return 0;
    // The top row of the file goes to the last row of the bottom-up picture.
    for (png_uint_32 i = 0; i < height; ++i) table[i] = PictureRow(p, static_cast<int32_t>(height - 1 - i));
    png_read_image(png, table);
    png_read_end(png, nullptr);
    return 1;
}

}  // namespace

int PngImageFile::Import(const char* source, uint32_t offset, uint32_t length, int flags) {
    PictureStream* stream = OpenImportSource(source, offset, length, flags, false);
    if (!stream) return 0;
    png_byte signature[kSignatureSize];
    if (!ReadPictureBytes(signature, kSignatureSize, stream) || png_sig_cmp(signature, 0, kSignatureSize) != 0) {
        ClosePictureFile(stream);
        return 0;
    }
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, PngErrorHandler, PngWarning, nullptr,
                                               LimitedAlloc, LimitedFree);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Both are changed after setjmp and read after a possible jump; without volatile their values
    // would then be indeterminate.
    png_bytep* volatile rows = nullptr;
    volatile int result = 0;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, stream, PngReadBlock);
        result = DecodePng(png, info, &picture, flags, &rows);
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    MemFree(rows);
    // A jump out of the reading can leave a partly filled pixel block in the picture.
    if (!result && !(flags & kImportHeaderOnly)) FreeFilterBits(&picture);
    ClosePictureFile(stream);
    return result;
}

namespace {

// Writes the picture; libpng's errors jump out of here.
void EncodePng(png_structp png, png_infop info, const DibPicture* p, png_bytep* rows) {
    const uint32_t height = static_cast<uint32_t>(PictureHeight(p));
    const bool indexed = PictureDepth(p) <= 8;
    png_set_IHDR(png, info, static_cast<png_uint_32>(PictureWidth(p)), height, indexed ? PictureDepth(p) : 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    if (indexed) {
        const uint32_t most = 1u << PictureDepth(p);
        // A palette longer than the depth can index is cut, at 4 bits to 16 entries; this also
        // keeps count within the local array.
        const uint32_t count = p->paletteCount < most ? p->paletteCount : most;
        for (uint32_t i = 0; i < count; ++i)
            palette[i] = png_color{p->palette[i].rgbRed, p->palette[i].rgbGreen, p->palette[i].rgbBlue};
        png_set_PLTE(png, info, palette, static_cast<int>(count));
    }
    png_write_info(png, info);
    // Turns only RGB rows round; the palette above was already put in red, green, blue order.
    png_set_bgr(png);
    for (uint32_t i = 0; i < height; ++i) rows[i] = PictureRow(p, static_cast<int32_t>(height - 1 - i));
    png_write_image(png, rows);
    png_write_end(png, info);
}

// Writes a picture of the depths PNG stores; libpng's errors return through
// its jump buffer, so nothing here outlives the jump but what it frees.
int WritePngOf(const DibPicture* p, FileStream* stream) {
    // Allocated before setjmp and not changed after it, so the pointer still holds after a jump
    // and can be freed.
    auto* rows = static_cast<png_bytep*>(MemAlloc(static_cast<uint32_t>(PictureHeight(p)) * sizeof(png_bytep)));
    png_structp png =
        rows ? png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorHandler, PngWarning) : nullptr;
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile int result = 0;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, stream, PngWriteBlock, PngFlush);
        EncodePng(png, info, p, rows);
        result = 1;
    }
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    MemFree(rows);
    return result;
}

}  // namespace

int WritePngPicture(const DibPicture* source, FileStream* stream) {
    if (!source->bits) return 0;
    // EncodePng takes a palette for granted up to 8 bits, so a picture of such a depth without one
    // is written from a true colour copy, as 16 and 32 bits are.
    const bool indexed = PictureDepth(source) <= 8 && source->palette && source->paletteCount;
    DibPicture* copy = nullptr;
    const DibPicture* p = indexed ? source : TrueColourOf(source, &copy);
    const int result = p ? WritePngOf(p, stream) : 0;
    FreePicture(copy);
    return result;
}

int PngImageFile::Export(const char* path, int) {
    SaveTarget target;
    PictureStream* out = BeginPictureFile(path, &target);
    if (!out) return 0;
    // The outcome is handed to EndPictureFile, whose result is the one returned.
    const bool ok = WritePngPicture(&picture, PictureFileOf(out)) == 1;
    return EndPictureFile(out, &target, ok);
}
