/*
 * Connects libtiff to the program's picture streams and converts between its pixels and the
 * picture's 24-bit, blue-first, bottom-up rows. OpenTiff hands libtiff a TiffSource and a set of
 * callbacks, which translate offsets inside the TIFF to positions in the stream. Import opens the
 * stream, lets ReadTiff render the picture and frees the bits on failure. Export runs WriteTiff on
 * a true-colour form of the picture. In both, the TIFF has to be closed before its stream, since
 * libtiff still reaches the stream through the callbacks.
 */
#include "pictures/tiff_filter.h"

#include <tiffio.h>

#include "base/files/safe_save.h"
#include "base/memory/allocator.h"
#include "pictures/picture_reader.h"
#include "pictures/pixel_rows.h"

namespace {

// The stream the TIFF lies in, and where the TIFF's byte 0 is.
struct TiffSource {
    PictureStream* stream;
    // Added to libtiff's offsets on the way in and taken off again on the way out; 0 when writing.
    int64_t start;
};

tsize_t TiffRead(thandle_t handle, tdata_t buffer, tsize_t size) {
    auto* source = static_cast<TiffSource*>(handle);
    // Refusing sizes beyond 31 bits keeps the cast below from changing the number; libtiff sees 0
    // bytes moved and treats it as a failed transfer.
    if (size <= 0 || size > 0x7FFFFFFF) return 0;
    return ReadPictureData(buffer, 1, static_cast<int32_t>(size), source->stream);
}

tsize_t TiffWrite(thandle_t handle, tdata_t buffer, tsize_t size) {
    auto* source = static_cast<TiffSource*>(handle);
    if (size <= 0 || size > 0x7FFFFFFF) return 0;
    return WritePictureData(buffer, 1, static_cast<int32_t>(size), source->stream);
}

toff_t TiffSeek(thandle_t handle, toff_t offset, int origin) {
    auto* source = static_cast<TiffSource*>(handle);
    int64_t to = static_cast<int64_t>(offset);
    // With start 1000, a seek to 8 goes to stream position 1008 and returns 8.
    if (origin == SEEK_SET) to += source->start;
    if (origin == SEEK_CUR) to += TellPictureData(source->stream);
    if (origin == SEEK_END) {
        // The end is worked out as the present position plus the bytes left, so the seek itself is
        // always made from the stream's beginning.
        const int32_t at = TellPictureData(source->stream), left = PictureBytesLeft(source->stream);
        if (at < 0 || left < 0) return static_cast<toff_t>(-1);
        to += static_cast<int64_t>(at) + left;
    }
    // A target before the TIFF's first byte would land in whatever precedes it in the file, so it
    // is refused like one the 32-bit stream position cannot hold.
    if (to < source->start || to > 0x7FFFFFFF || SeekPictureData(source->stream, static_cast<int32_t>(to), 0) != 0)
        return static_cast<toff_t>(-1);
    return static_cast<toff_t>(to - source->start);
}

// Closing the TIFF leaves the stream open, because Import and Export close it themselves.
int TiffClose(thandle_t) { return 0; }

toff_t TiffSize(thandle_t handle) {
    auto* source = static_cast<TiffSource*>(handle);
    const int32_t at = TellPictureData(source->stream), left = PictureBytesLeft(source->stream);
    return at < 0 || left < 0 ? 0 : static_cast<toff_t>(at + left - source->start);
}

// Returning 0 tells libtiff that the file cannot be mapped, so it reads through TiffRead instead.
int TiffMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void TiffUnmap(thandle_t, tdata_t, toff_t) {}

TIFF* OpenTiff(TiffSource* source, const char* mode) {
    // The library's messages would go to the terminal; its results say enough.
    TIFFSetErrorHandler(nullptr);
    // Both handlers are global to libtiff, so they stay off after this TIFF is closed.
    TIFFSetWarningHandler(nullptr);
    return TIFFClientOpen("picture", mode, source, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap,
                          TiffUnmap);
}

int ReadTiff(TIFF* tiff, DibPicture* p, int flags) {
    uint32_t width = 0, height = 0;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) ||
        width > 0x7FFFFFFF || height > 0x7FFFFFFF ||
        !SetPictureSize(p, static_cast<int32_t>(width), static_cast<int32_t>(height), 24, 0))
        return 0;
    if (flags & kImportHeaderOnly) return 1;
    // The size was checked at 4 bytes a pixel: the raster fits the limit.
    auto* raster = static_cast<uint32_t*>(_TIFFmalloc(static_cast<tmsize_t>(width) * height * sizeof(uint32_t)));
    if (!raster || !AllocPictureBits(p)) {
        // Reached when either allocation failed; freeing a null raster does nothing.
        _TIFFfree(raster);
        return 0;
    }
    // Pixels libtiff cannot decode make the picture unreadable, not black.
    const int read = TIFFReadRGBAImage(tiff, width, height, raster, 1);
    if (read) {
        // The raster holds the bottom row first, as the picture does.
        for (uint32_t y = 0; y < height; ++y) {
            uint8_t* out = PictureRow(p, static_cast<int32_t>(y));
            const uint32_t* in = raster + static_cast<size_t>(y) * width;
            for (uint32_t x = 0; x < width; ++x, out += 3) {
                // The raster packs red in the lowest byte of each value while the picture wants
                // blue first, so the bytes cannot simply be copied.
                out[0] = static_cast<uint8_t>(TIFFGetB(in[x]));
                out[1] = static_cast<uint8_t>(TIFFGetG(in[x]));
                out[2] = static_cast<uint8_t>(TIFFGetR(in[x]));
            }
        }
    }
    _TIFFfree(raster);
    return read ? 1 : 0;
}

bool WriteTiff(TIFF* tiff, const DibPicture* p) {
    const uint32_t width = static_cast<uint32_t>(PictureWidth(p)), height = static_cast<uint32_t>(PictureHeight(p));
    // The tags have to be set before the first scanline, since they fix its size and coding.
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, 72.0);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, 72.0);
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 1));
    auto* line = static_cast<uint8_t*>(MemAlloc(width * 3));
    bool ok = line != nullptr;
    for (uint32_t row = 0; ok && row < height; ++row) {
        // The orientation tag promises the top row first: with height 10, TIFF row 0 comes from
        // picture row 9.
        const uint8_t* in = PictureRow(p, static_cast<int32_t>(height - 1 - row));
        for (uint32_t x = 0; x < width; ++x) {
            line[3 * x] = in[3 * x + 2];
            line[3 * x + 1] = in[3 * x + 1];
            line[3 * x + 2] = in[3 * x];
        }
        ok = TIFFWriteScanline(tiff, line, row, 0) >= 0;
    }
    MemFree(line);
    return ok;
}

}  // namespace

int TiffImageFile::Import(const char* source, uint32_t offset, uint32_t length, int flags) {
    PictureStream* stream = OpenImportSource(source, offset, length, flags, false);
    if (!stream) return 0;
    TiffSource tiffSource = {stream, static_cast<int64_t>(offset)};
    TIFF* tiff = OpenTiff(&tiffSource, "r");
    const int result = tiff ? ReadTiff(tiff, &picture, flags) : 0;
    if (tiff) TIFFClose(tiff);
    if (!result) FreeFilterBits(&picture);
    ClosePictureFile(stream);
    return result;
}

int TiffImageFile::Export(const char* path, int) {
    DibPicture* copy = nullptr;
    const DibPicture* p = TrueColourOf(&picture, &copy);
    if (!p) return 0;
    SaveTarget target;
    PictureStream* out = BeginPictureFile(path, &target);
    TiffSource tiffSource = {out, 0};
    TIFF* tiff = out ? OpenTiff(&tiffSource, "w") : nullptr;
    bool ok = tiff && WriteTiff(tiff, p);
    // Closing writes the directory: only then is the file whole.
    if (tiff) {
        // TIFFClose returns nothing, so the flush is what can report a failed write. It stands
        // before ok so that it runs even when WriteTiff failed.
        ok = TIFFFlush(tiff) == 1 && ok;
        TIFFClose(tiff);
    }
    FreePicture(copy);
    return out ? EndPictureFile(out, &target, ok) : 0;
}
