/*
 * Changes the colour depth of pictures and turns them into the forms Windows takes: packed DIBs,
 * bitmaps and clipboard data. Both reductions build new rows and a new palette beside the old
 * ones, and SetNewRows swaps them in at the end, so running out of memory leaves the picture
 * unchanged. Error diffusion runs through ErrorRows, which holds the errors for the current and
 * the next row. Drawing goes through CreatePictureBitmap, and both clipboard and packed use go
 * through PackPicture.
 */
#include "pictures/picture_conversion.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "pictures/bmp_filter.h"
#include "pictures/dib_picture.h"
#include "pictures/fixed_palettes.h"
#include "pictures/pixel_rows.h"
#include "wince/api/clipboard.h"
#include "wince/api/memory.h"

namespace {

int Clamp(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// The red, green and blue of pixel x of a row.
void PixelColour(const DibPicture* p, const uint8_t* row, int32_t x, int* red, int* green, int* blue) {
    const int bits = PictureDepth(p);
    if (bits >= 24) {
        const uint8_t* pixel = row + x * (bits / 8);
        *blue = pixel[0];
        *green = pixel[1];
        *red = pixel[2];
        return;
    }
    const uint32_t rgb = PaletteColour(p, static_cast<uint32_t>(PixelIndex(row, x, bits)));
    *red = static_cast<int>(rgb >> 16) & 0xFF;
    *green = static_cast<int>(rgb >> 8) & 0xFF;
    *blue = static_cast<int>(rgb) & 0xFF;
}

// Error rows of the diffusion, with two spare entries on each side.
struct ErrorRows {
    int32_t* current;
    int32_t* next;
    int32_t entries;
    bool Allocate(int32_t count) {
        // The spare entries take the errors pushed past the edges without a test at each pixel.
        // For 10 pixels there are 14 entries, and the last pixel's x + 2 lands on entry 13. Both
        // rows lie in one block.
        entries = count + 4;
        current = static_cast<int32_t*>(MemAlloc(static_cast<uint32_t>(entries) * 2 * sizeof(int32_t)));
        next = current ? current + entries : nullptr;
        return current != nullptr;
    }
    void Advance() {
        int32_t* done = current;
        current = next;
        next = done;
        // The row just used becomes the next one and must start without its old errors.
        std::memset(next, 0, static_cast<size_t>(entries) * sizeof(int32_t));
    }
    // Advance swaps the pointers, so the block's start is whichever is lower.
    void Free() { MemFree(current < next ? current : next); }
};

// Takes over bits and palette and releases the old ones, so it must come after the last read of
// the old rows. The stored packed block goes too, as it holds the old pixels.
void SetNewRows(DibPicture* p, uint8_t* bits, int depth, uint32_t stride, RGBQUAD* palette, uint32_t count) {
    MemFree(p->bits);
    MemFree(p->palette);
    if (p->packed) LocalFree(p->packed);
    p->packed = nullptr;
    p->bits = bits;
    p->palette = palette;
    p->paletteCount = count;
    p->header.biClrUsed = count;
    p->header.biBitCount = static_cast<WORD>(depth);
    p->rowStride = stride;
    p->imageSize = stride * static_cast<uint32_t>(PictureHeight(p));
    p->header.biSizeImage = p->imageSize;
}

// Turns the picture into black and white by error diffusion, with the Burkes weights if asked for
// and Floyd-Steinberg otherwise. A picture of 1 bit is left as it is.
int DitherToMonochrome(DibPicture* p, int flags) {
    if (PictureDepth(p) == 1) return 1;
    const int32_t width = PictureWidth(p), height = PictureHeight(p);
    const uint32_t stride = RowStrideFor(width, 1);
    auto* bits = static_cast<uint8_t*>(MemAlloc(stride * static_cast<uint32_t>(height)));
    auto* palette = static_cast<RGBQUAD*>(MemAlloc(2 * sizeof(RGBQUAD)));
    ErrorRows errors{};
    if (!bits || !palette || !errors.Allocate(width)) {
        MemFree(bits);
        MemFree(palette);
        return 0;
    }
    const bool burkes = (flags & kDitherBurkes) != 0;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = PictureRow(p, y);
        uint8_t* out = bits + static_cast<size_t>(y) * stride;
        int32_t* e = errors.current + 2;
        int32_t* n = errors.next + 2;
        for (int32_t x = 0; x < width; ++x) {
            int red, green, blue;
            PixelColour(p, row, x, &red, &green, &blue);
            const int tone = ToneOfGrey((red * 30 + green * 59 + blue * 11) / 100);
            // Errors are stored multiplied by their weights and divided here, after adding up,
            // which loses less to rounding. The weights sum to 32 or 16, so the whole error is
            // passed on.
            const int v = Clamp(tone + e[x] / (burkes ? 32 : 16));
            int error = v;
            // With Floyd-Steinberg, a first tone of 100 becomes black and passes on 100. The next
            // pixel of the same tone gets 700 / 16 = 43, reaches 143 and turns white, with an
            // error of -112.
            if (v >= 128) {
                out[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
                error = v - 255;
            }
            if (burkes) {
                e[x + 1] += error * 8;
                e[x + 2] += error * 4;
                n[x - 2] += error * 2;
                n[x - 1] += error * 4;
                n[x] += error * 8;
                n[x + 1] += error * 4;
                n[x + 2] += error * 2;
            } else {
                e[x + 1] += error * 7;
                n[x - 1] += error * 3;
                n[x] += error * 5;
                n[x + 1] += error;
            }
        }
        errors.Advance();
    }
    errors.Free();
    // Entry 0 stays black from the cleared memory; a set bit in the rows means white.
    palette[1] = RGBQUAD{255, 255, 255, 0};
    SetNewRows(p, bits, 1, stride, palette, 2);
    return 1;
}

// Maps the picture to the first colours of a fixed palette, at 4 bits for up to 16 colours and at
// 8 bits above. Pictures already at the wanted depth, or at 4 bits when 256 colours are asked for,
// are left alone with their own palette.
int ReduceToPalette(DibPicture* p, int colours, int flags) {
    const int depth = PictureDepth(p);
    if ((colours == 256 && depth == 8) || (colours <= 16 && depth == 4) || (colours == 256 && depth == 4)) return 1;
    const int newDepth = colours <= 16 ? 4 : 8;
    const RGBQUAD* fixed = newDepth == 4 ? SixteenColourPalette() : FullColourPalette();
    const int32_t width = PictureWidth(p), height = PictureHeight(p);
    const uint32_t stride = RowStrideFor(width, newDepth);
    auto* bits = static_cast<uint8_t*>(MemAlloc(stride * static_cast<uint32_t>(height)));
    auto* palette = static_cast<RGBQUAD*>(MemAlloc(static_cast<uint32_t>(colours) * sizeof(RGBQUAD)));
    auto* cache = static_cast<uint16_t*>(MemAllocUncleared(32768 * sizeof(uint16_t)));
    ErrorRows errors{};
    const bool diffuse = (flags & (kDitherBurkes | kDitherFloydSteinberg)) != 0;
    // Allocate is tested last, so a failure here never leaves error rows to release.
    if (!bits || !palette || !cache || !errors.Allocate(3 * (width + 2))) {
        MemFree(bits);
        MemFree(palette);
        MemFree(cache);
        return 0;
    }
    // 0xFFFF marks a colour not yet looked up; it cannot clash with an index, which is at most
    // 255.
    std::memset(cache, 0xFF, 32768 * sizeof(uint16_t));
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = PictureRow(p, y);
        uint8_t* out = bits + static_cast<size_t>(y) * stride;
        // Three entries for one pixel to the left, besides the two spare ones, so x - 1 stays
        // inside the row at x = 0.
        int32_t* e = errors.current + 2 + 3;
        int32_t* n = errors.next + 2 + 3;
        for (int32_t x = 0; x < width; ++x) {
            int c[3];
            PixelColour(p, row, x, &c[0], &c[1], &c[2]);
            if (diffuse)
                for (int k = 0; k < 3; ++k) c[k] = Clamp(c[k] + (e[3 * x + k] >> 4));
            // Five bits of each channel make the key: 255, 128, 0 gives 31744 + 512 + 0 = 32256.
            // The first colour met with a key decides the index for all others sharing it.
            const int key = (c[0] & 0xF8) << 7 | (c[1] & 0xF8) << 2 | c[2] >> 3;
            if (cache[key] == 0xFFFF)
                cache[key] = static_cast<uint16_t>(NearestPaletteIndex(c[0], c[1], c[2], colours, fixed));
            const int index = cache[key];
            SetPixelIndex(out, x, newDepth, index);
            if (!diffuse) continue;
            const int chosen[3] = {fixed[index].rgbRed, fixed[index].rgbGreen, fixed[index].rgbBlue};
            for (int k = 0; k < 3; ++k) {
                // The error is measured against the palette colour really stored. Either dither
                // flag leads to this same spread of sixteenths.
                const int d = c[k] - chosen[k];
                e[3 * (x + 1) + k] += 7 * d;
                n[3 * (x - 1) + k] += 3 * d;
                n[3 * x + k] += 5 * d;
                n[3 * (x + 1) + k] += d;
            }
        }
        errors.Advance();
    }
    errors.Free();
    MemFree(cache);
    // The fixed palette is shared, so the picture gets its own copy, which SetNewRows may later
    // free.
    std::memcpy(palette, fixed, static_cast<size_t>(colours) * sizeof(RGBQUAD));
    SetNewRows(p, bits, newDepth, stride, palette, static_cast<uint32_t>(colours));
    return 1;
}

void FillBitmapInfo(const DibPicture* picture, BITMAPINFO* info) {
    info->bmiHeader = picture->header;
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biClrUsed = picture->paletteCount;
    if (picture->paletteCount && picture->palette)
        std::memcpy(info->bmiColors, picture->palette, picture->paletteCount * sizeof(RGBQUAD));
}

}  // namespace

// Compares squared distances, equal weight for each channel: 250, 10, 10 is 225 from pure red and
// 15084 from 128, 0, 0. On a tie the lower index wins.
int NearestPaletteIndex(int red, int green, int blue, int count, const RGBQUAD* palette) {
    int best = 0;
    int32_t bestDistance = 65535;
    for (int i = 0; i < count; ++i) {
        const int dr = red - palette[i].rgbRed, dg = green - palette[i].rgbGreen, db = blue - palette[i].rgbBlue;
        const int32_t distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

int ChangeColorDepth(ImageFile* filter, int colours, int flags) {
    if (colours == 2) return DitherToMonochrome(&filter->picture, flags);
    if (colours > 256 || colours < 2) return 0;
    return ReduceToPalette(&filter->picture, colours, flags);
}

// The source stays untouched, as the work is done on a copy. The function passed along captures
// nothing, so colours and flags travel through the argument pointer.
DibPicture* ReducePictureColors(const DibPicture* picture, int colours, int flags) {
    const int arguments[2] = {colours, flags};
    return WorkOnCopy(
        picture,
        [](ImageFile* filter, const void* a) {
            const int* c = static_cast<const int*>(a);
            return ChangeColorDepth(filter, c[0], c[1]);
        },
        arguments);
}

// With fresh set, the caller owns the block. Otherwise the picture keeps it, hands the same one
// out again and frees it in SetNewRows, so the caller must not free it.
HLOCAL PackPicture(DibPicture* picture, int fresh) {
    if (!fresh && picture->packed) return picture->packed;
    const uint32_t paletteBytes = picture->paletteCount * sizeof(RGBQUAD);
    HLOCAL block =
        LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + paletteBytes + picture->imageSize);
    if (!block) return nullptr;
    auto* bytes = static_cast<uint8_t*>(LocalLock(block));
    BITMAPINFOHEADER header = picture->header;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biClrUsed = picture->paletteCount;
    header.biSizeImage = picture->imageSize;
    std::memcpy(bytes, &header, sizeof header);
    if (paletteBytes) std::memcpy(bytes + sizeof header, picture->palette, paletteBytes);
    // The parts follow each other without gaps, as CF_DIB requires: with 256 colours the pixels
    // start at 40 + 1024 = 1064.
    std::memcpy(bytes + sizeof header + paletteBytes, picture->bits, picture->imageSize);
    LocalUnlock(block);
    if (!fresh) picture->packed = block;
    return block;
}

HBITMAP CreatePictureBitmap(const DibPicture* picture, HDC dc) {
    if (!picture->bits) return nullptr;
    // BITMAPINFO itself declares a single colour; this gives FillBitmapInfo room for a full
    // palette of 256.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{};
    auto* bitmapInfo = reinterpret_cast<BITMAPINFO*>(&info);
    FillBitmapInfo(picture, bitmapInfo);
    const bool trueColour = PictureDepth(picture) == 24;
    // True colour is held at 32 bits: the screen's own form, drawn without conversion.
    if (trueColour) info.header.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, bitmapInfo, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap) DeleteObject(bitmap);
        return nullptr;
    }
    if (!trueColour) {
        std::memcpy(bits, picture->bits, picture->imageSize);
        return bitmap;
    }
    // Rows of 32 bits need no padding, so out runs on from row to row, while the padded 24-bit
    // source is fetched by PictureRow each time.
    auto* out = static_cast<uint8_t*>(bits);
    const int32_t width = PictureWidth(picture);
    for (int32_t y = 0; y < PictureHeight(picture); ++y) {
        const uint8_t* in = PictureRow(picture, y);
        for (int32_t x = 0; x < width; ++x, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 0;
        }
    }
    return bitmap;
}

int CopyPictureToClipboard(DibPicture* picture) {
    // Always a fresh block: one kept by the picture would be freed by it while the clipboard still
    // owned it.
    HLOCAL block = PackPicture(picture, 1);
    if (!block) return 0;
    // The clipboard owns what it is given.
    if (!SetClipboardData(CF_DIB, block)) {
        LocalFree(block);
        return 0;
    }
    return 1;
}

int StretchPicture(const DibPicture* picture, HDC dc, const RECT* target, const RECT* source) {
    // Rectangles here include their right and bottom edges, hence the 1 added to each extent: 0 to
    // 639 is 640 pixels.
    const RECT all = {0, 0, PictureWidth(picture) - 1, PictureHeight(picture) - 1};
    if (!source) source = &all;
    HBITMAP bitmap = CreatePictureBitmap(picture, dc);
    HDC memory = bitmap ? CreateCompatibleDC(dc) : nullptr;
    if (!memory) {
        if (bitmap) DeleteObject(bitmap);
        return 0;
    }
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetStretchBltMode(dc, COLORONCOLOR);
    const BOOL drawn = StretchBlt(dc, target->left, target->top, target->right - target->left + 1,
                                  target->bottom - target->top + 1, memory, source->left, source->top,
                                  source->right - source->left + 1, source->bottom - source->top + 1, SRCCOPY);
    // The bitmap must be out of the device context before it is deleted, as GDI does not delete a
    // selected one.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return drawn ? 1 : 0;
}
