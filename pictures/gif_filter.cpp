/*
 * Moves GIF data between a picture and a stream through giflib, which calls GifReadBlock and
 * GifWriteBlock with the stream kept in UserData. Import runs ReadGif, which walks the records up
 * to the first image, remembers a transparent index met on the way and has ReadImage decode the
 * rows. Export works on a true-colour form of the picture: ExactColours collects its colours,
 * WriteGif builds the colour table and IndexOf maps the pixels to it. Picture rows are stored
 * bottom first while GIF lines count from the top, so both directions turn the row order.
 */
#include "pictures/gif_filter.h"

#include <gif_lib.h>

#include <cstring>

#include "base/files/safe_save.h"
#include "base/memory/allocator.h"
#include "pictures/picture_reader.h"
#include "pictures/pixel_rows.h"

namespace {

constexpr int kGraphicControl = 0xF9;
constexpr int kMaxColours = 256;

int GifReadBlock(GifFileType* gif, GifByteType* buffer, int count) {
    return ReadPictureData(buffer, 1, count, static_cast<PictureStream*>(gif->UserData));
}

int GifWriteBlock(GifFileType* gif, const GifByteType* buffer, int count) {
    return WritePictureData(buffer, 1, count, static_cast<PictureStream*>(gif->UserData));
}

// The transparent index a graphic control extension gives, or -1; the other
// blocks of the extension are skipped. False when the data fails.
bool ReadExtension(GifFileType* gif, int* transparent) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    // giflib puts the block's length in block[0], so the packed flags are in block[1], with the
    // transparency flag in bit 0, and the index is in block[4]. Once an index is found, later
    // extensions do not replace it.
    if (code == kGraphicControl && block && block[0] == 4 && (block[1] & 1) && *transparent < 0)
        *transparent = block[4];
    while (block)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    return true;
}

// The first image's rows into the picture, which spans the logical screen.
bool ReadImage(GifFileType* gif, DibPicture* p, int flags) {
    if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
    const GifImageDesc& image = gif->Image;
    if (image.Left < 0 || image.Top < 0 || image.Width <= 0 || image.Height <= 0) return false;
    // An image reaching past the screen makes the screen larger.
    int32_t width = gif->SWidth, height = gif->SHeight;
    // Growing the size here also keeps the rows decoded below inside the picture.
    if (image.Left + image.Width > width) width = image.Left + image.Width;
    if (image.Top + image.Height > height) height = image.Top + image.Height;
    if (!SetPictureSize(p, width, height, 8, kMaxColours)) return false;
    if (flags & kImportHeaderOnly) return true;
    if (!AllocPictureBits(p)) return false;
    const ColorMapObject* map = gif->SColorMap ? gif->SColorMap : image.ColorMap;
    for (int i = 0; i < kMaxColours; ++i) {
        if (map && i < map->ColorCount) {
            const GifColorType& c = map->Colors[i];
            p->palette[i] = RGBQUAD{c.Blue, c.Green, c.Red, 0};
        } else if (!map) {
            // Without any colour table the indexes are taken as grey levels.
            p->palette[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
        }
    }
    // Pixels that the image does not cover keep the background index.
    std::memset(p->bits, gif->SBackGroundColor, p->imageSize);
    // Screen line l is the picture's row height - 1 - l.
    const auto line = [&](int row) { return PictureRow(p, height - 1 - (image.Top + row)) + image.Left; };
    if (image.Interlace) {
        // Interlaced rows arrive in four passes: with 10 rows the order is 0, 8, then 4, then 2,
        // 6, then 1, 3, 5, 7, 9. Unlike in the plain case below, a failed last line fails the
        // import.
        static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int row = kStart[pass]; row < image.Height; row += kStep[pass])
                if (DGifGetLine(gif, line(row), image.Width) == GIF_ERROR) return false;
        return true;
    }
    for (int row = 0; row < image.Height; ++row) {
        // A file that ends inside its last line is still shown.
        if (DGifGetLine(gif, line(row), image.Width) == GIF_ERROR) return row == image.Height - 1;
    }
    return true;
}

int ReadGif(GifFileType* gif, DibPicture* p, int flags) {
    int transparent = -1;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return 0;
        if (type == TERMINATE_RECORD_TYPE) return 0;  // no image
        if (type == EXTENSION_RECORD_TYPE) {
            if (!ReadExtension(gif, &transparent)) return 0;
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) return 0;
        if (!ReadImage(gif, p, flags)) return 0;
        // This has to follow ReadImage, which fills the palette and would overwrite the white. In
        // a header-only import ReadImage returns before it allocates, so the palette is tested
        // first.
        if (transparent >= 0 && p->palette) p->palette[transparent] = RGBQUAD{255, 255, 255, 0};
        return 1;
    }
}

// The picture's colours (blue, green, red) when it has at most 256; else 0.
int ExactColours(const DibPicture* p, GifColorType* table) {
    // Each pixel is looked up by a linear search, and the 257th different colour ends the count
    // with 0. The pixels must be three bytes each, which is why Export passes a true-colour
    // picture.
    int count = 0;
    for (int32_t y = 0; y < PictureHeight(p); ++y) {
        const uint8_t* pixel = PictureRow(p, y);
        for (int32_t x = 0; x < PictureWidth(p); ++x, pixel += 3) {
            int i = 0;
            while (i < count && !(table[i].Red == pixel[2] && table[i].Green == pixel[1] && table[i].Blue == pixel[0]))
                ++i;
            if (i < count) continue;
            if (count == kMaxColours) return 0;
            table[count++] = GifColorType{pixel[2], pixel[1], pixel[0]};
        }
    }
    return count;
}

int IndexOf(const uint8_t* pixel, const GifColorType* table, int count) {
    // Each channel is rounded to the nearest of six levels 51 apart: red 200, green 100 and blue
    // 30 give 4, 2 and 1, so the index is 4 * 36 + 2 * 6 + 1 = 157, where the table holds 204,
    // 102, 51.
    if (count == 0) return (pixel[2] + 25) / 51 * 36 + (pixel[1] + 25) / 51 * 6 + (pixel[0] + 25) / 51;
    for (int i = 0; i < count; ++i)
        if (table[i].Red == pixel[2] && table[i].Green == pixel[1] && table[i].Blue == pixel[0]) return i;
    return kMaxColours - 1;
}

bool WriteGif(GifFileType* gif, const DibPicture* p) {
    GifColorType table[kMaxColours] = {};
    const int exact = ExactColours(p, table);
    // ExactColours leaves the 256 colours it collected behind when it gives up. The cube replaces
    // the first 216, and IndexOf gives no index above 215 for it.
    if (exact == 0)
        for (int i = 0; i < 216; ++i)
            table[i] = GifColorType{static_cast<GifByteType>(i / 36 * 51), static_cast<GifByteType>(i / 6 % 6 * 51),
                                    static_cast<GifByteType>(i % 6 * 51)};
    // giflib takes colour tables of a power of two entries.
    int size = 2;
    while (size < (exact ? exact : kMaxColours)) size *= 2;
    // Five colours give a table of 8, whose spare entries are black from the cleared array; a
    // single colour gives 2.
    ColorMapObject* map = GifMakeMapObject(size, table);
    if (!map) return false;
    const int32_t width = PictureWidth(p), height = PictureHeight(p);
    auto* line = static_cast<GifPixelType*>(MemAlloc(static_cast<uint32_t>(width)));
    bool ok = line && EGifPutScreenDesc(gif, width, height, 8, 0, map) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_ERROR;
    for (int32_t row = height - 1; ok && row >= 0; --row) {
        const uint8_t* pixel = PictureRow(p, row);
        for (int32_t x = 0; x < width; ++x, pixel += 3)
            line[x] = static_cast<GifPixelType>(IndexOf(pixel, table, exact));
        ok = EGifPutLine(gif, line, width) != GIF_ERROR;
    }
    MemFree(line);
    GifFreeMapObject(map);
    return ok;
}

}  // namespace

int GifImageFile::Import(const char* source, uint32_t offset, uint32_t length, int flags) {
    PictureStream* stream = OpenImportSource(source, offset, length, flags, true);
    if (!stream) return 0;
    int error = 0;
    GifFileType* gif = DGifOpen(stream, GifReadBlock, &error);
    const int result = gif ? ReadGif(gif, &picture, flags) : 0;
    if (gif) DGifCloseFile(gif, &error);
    if (!result || (flags & kImportHeaderOnly)) FreeFilterBits(&picture);
    ClosePictureFile(stream);
    return result;
}

int GifImageFile::Export(const char* path, int) {
    DibPicture* copy = nullptr;
    const DibPicture* p = TrueColourOf(&picture, &copy);
    if (!p) return 0;
    SaveTarget target;
    PictureStream* out = BeginPictureFile(path, &target);
    int error = 0;
    GifFileType* gif = out ? EGifOpen(out, GifWriteBlock, &error) : nullptr;
    bool ok = gif && WriteGif(gif, p);
    // Closing writes the file's trailer, so its failure counts as well. It stands first in the
    // condition so that it runs even when ok is already false.
    if (gif) ok = EGifCloseFile(gif, &error) != GIF_ERROR && ok;
    FreePicture(copy);
    return out ? EndPictureFile(out, &target, ok) : 0;
}
