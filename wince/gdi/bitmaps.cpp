// Bitmaps: device bitmaps (monochrome or colour) and DIB sections.
#include <cstring>

#include "wince/api/error.h"
#include "wince/gdi/dc.h"

namespace wince::gdi {
namespace {

// Bigger bitmaps are refused rather than risking a failed allocation abort.
constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;
constexpr int kMaxSide = 32767;

// Rejects empty and negative sizes as well as large ones. The product is formed in 64 bits, since
// a caller's sides need not be small: 8192x8192 is exactly the pixel limit and passes, while
// 32767x32767 passes the side test but fails this one.
bool size_ok(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           static_cast<int64_t>(width) * height <= kMaxPixels;
}

// Position of the lowest set bit: 0x07E0 gives 5. A zero mask gives 0 instead of looping forever.
int mask_shift(DWORD mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Counts the unbroken run of ones that starts at the lowest set bit, so 0x07E0 gives 6. In a mask
// with a gap, the bits above the gap are not counted.
int mask_bits(DWORD mask) {
    mask >>= mask_shift(mask);
    int n = 0;
    while (mask & 1) {
        mask >>= 1;
        ++n;
    }
    return n;
}

// Stretches a colour field to 0..255, rounding to nearest, so that a full field becomes 255. Under
// a 5-bit mask, 16 gives (16 * 255 + 15) / 31 = 132. Fields wider than 8 bits keep their top
// eight, and an empty mask gives 0.
uint8_t expand(DWORD value, DWORD mask) {
    int bits = mask_bits(mask);
    if (bits == 0) return 0;
    DWORD v = (value & mask) >> mask_shift(mask);
    return static_cast<uint8_t>(bits >= 8 ? v >> (bits - 8) : (v * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1));
}

// The way back from expand: it keeps the top bits of the colour byte, so 132 under a 5-bit mask
// becomes 132 >> 3 = 16 again, moved to the mask's place.
DWORD compress(uint8_t c, DWORD mask) {
    int bits = mask_bits(mask);
    if (bits == 0) return 0;
    DWORD v = bits >= 8 ? static_cast<DWORD>(c) << (bits - 8) : static_cast<DWORD>(c) >> (8 - bits);
    return (v << mask_shift(mask)) & mask;
}

// Explicit masks are stored by SetUpDib in the first three colour slots, and memcpy reads them
// back as numbers. Without them, 16-bit pixels are 5-5-5 with the top bit unused, and the deeper
// formats have eight bits per colour with red highest.
void masks_of(const Bitmap& bm, DWORD& r, DWORD& g, DWORD& b) {
    const BITMAPINFOHEADER& h = bm.dib_header;
    if (h.biCompression == BI_BITFIELDS && bm.dib_colours.size() >= 3) {
        std::memcpy(&r, &bm.dib_colours[0], 4);
        std::memcpy(&g, &bm.dib_colours[1], 4);
        std::memcpy(&b, &bm.dib_colours[2], 4);
    } else if (h.biBitCount == 16) {
        r = 0x7C00, g = 0x03E0, b = 0x001F;
    } else {
        r = 0xFF0000, g = 0x00FF00, b = 0x0000FF;
    }
}

// Compares squared distances in red, green and blue. The largest possible is 3 * 255 * 255 =
// 195075, far below the starting value, so any entry beats it. The first of equally near entries
// wins, and an empty table gives 0.
uint32_t nearest_index(const std::vector<RGBQUAD>& colours, uint32_t p) {
    uint32_t best = 0;
    int best_d = 1 << 30;
    for (size_t i = 0; i < colours.size(); ++i) {
        int dr = colours[i].rgbRed - static_cast<int>((p >> 16) & 0xFF);
        int dg = colours[i].rgbGreen - static_cast<int>((p >> 8) & 0xFF);
        int db = colours[i].rgbBlue - static_cast<int>(p & 0xFF);
        int d = dr * dr + dg * dg + db * db;
        if (d < best_d) {
            best_d = d;
            best = static_cast<uint32_t>(i);
            if (d == 0) break;
        }
    }
    return best;
}

// Here y counts from the top of the picture. A positive biHeight means the bottom row is stored
// first, so in a DIB 100 rows high, row 0 is stored row 99.
uint8_t* dib_row(Bitmap& bm, int y) {
    int file_row = bm.dib_header.biHeight > 0 ? bm.height - 1 - y : y;
    return bm.dib_bits.data() + static_cast<size_t>(file_row) * static_cast<size_t>(bm.dib_stride);
}

// Takes a DIB's header and colour table; the bits are allocated zeroed.
bool SetUpDib(const BITMAPINFO* info, UINT usage, const Palette* palette, Bitmap& bm) {
    const BITMAPINFOHEADER& h = info->bmiHeader;
    int width = h.biWidth;
    // A negative height marks rows stored top first. Only the size is made positive; the copied
    // header keeps the sign, which dib_row needs later.
    int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    int bpp = h.biBitCount;
    bool depth_ok = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
    bool compression_ok = h.biCompression == BI_RGB || (h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32));
    if (h.biSize < sizeof(BITMAPINFOHEADER) || !depth_ok || !compression_ok || !size_ok(width, height)) return false;
    bm.width = width;
    bm.height = height;
    // This is the depth of the working pixels, not of the DIB, whose own depth stays in
    // dib_header.
    bm.bits_pixel = 32;
    bm.dib = true;
    bm.dib_header = h;
    bm.dib_header.biSize = sizeof(BITMAPINFOHEADER);
    // Rows are padded to whole 4-byte units: 10 pixels of 24 bits are 240 bits, which round up to
    // 8 units, or 32 bytes.
    bm.dib_stride = ((width * bpp + 31) / 32) * 4;
    bm.dib_header.biSizeImage = static_cast<DWORD>(bm.dib_stride) * static_cast<DWORD>(height);
    bm.dib_bits.assign(static_cast<size_t>(bm.dib_stride) * static_cast<size_t>(height), 0);
    // The table starts biSize bytes in, so a header longer than the basic one is stepped over.
    const RGBQUAD* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(info) + h.biSize);
    if (h.biCompression == BI_BITFIELDS) {
        bm.dib_colours.assign(table, table + 3);
    } else if (bpp <= 8) {
        // A count of zero, or one too large for the depth, means a full table. With 4 bits per
        // pixel, 0 gives 16 entries, 10 gives 10 and 300 gives 16.
        size_t count = h.biClrUsed && h.biClrUsed < (1u << bpp) ? h.biClrUsed : (1u << bpp);
        if (usage == DIB_PAL_COLORS) {
            // Indexes into the context's palette.
            const uint16_t* idx = reinterpret_cast<const uint16_t*>(table);
            for (size_t i = 0; i < count; ++i) {
                RGBQUAD q{};
                // Without a palette, or with an index past its end, the entry stays black but is
                // still added, so later entries keep their numbers.
                if (palette && idx[i] < palette->entries.size()) {
                    const PALETTEENTRY& e = palette->entries[idx[i]];
                    q = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
                }
                bm.dib_colours.push_back(q);
            }
        } else {
            bm.dib_colours.assign(table, table + count);
        }
    }
    return true;
}

}  // namespace

// Bytes taken by the header and what follows it, before the pixels. An 8-bit DIB with a 40-byte
// header and biClrUsed 0 needs 40 + 256 * 4 = 1064 bytes, or 552 with two-byte palette indexes.
// The entry count must follow the same rule as SetUpDib, or the pixels would be looked for in the
// wrong place.
size_t DibInfoSize(const BITMAPINFOHEADER& h, UINT usage) {
    size_t entries = 0;
    if (h.biCompression == BI_BITFIELDS)
        entries = 3;
    else if (h.biBitCount <= 8)
        entries = h.biClrUsed && h.biClrUsed < (1u << h.biBitCount) ? h.biClrUsed : (1u << h.biBitCount);
    return h.biSize + entries * (usage == DIB_PAL_COLORS && h.biCompression != BI_BITFIELDS ? 2 : 4);
}

// Copies stride times height bytes, so bits must hold that many. A refused header leaves out as it
// was, because SetUpDib checks before it writes. The result is not entered in the object table.
bool DecodeDib(const BITMAPINFO* info, const void* bits, UINT usage, const Palette* palette, Bitmap& out) {
    if (!info || !bits || !SetUpDib(info, usage, palette, out)) return false;
    std::memcpy(out.dib_bits.data(), bits, out.dib_bits.size());
    out.store = PixelStore(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    out.fb = Framebuffer{out.width, out.height, out.width, out.store.data()};
    ImportDibBits(out);
    return true;
}

// The object table takes ownership, and the returned pointer only refers to the bitmap there.
// Depths other than 1 are all kept as 32-bit pixels.
Bitmap* NewBitmap(int width, int height, int bits_pixel) {
    if (!size_ok(width, height)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto bm = std::make_unique<Bitmap>();
    bm->width = width;
    bm->height = height;
    bm->bits_pixel = bits_pixel == 1 ? 1 : 32;
    bm->store = PixelStore(static_cast<size_t>(width) * static_cast<size_t>(height));
    bm->fb = Framebuffer{width, height, width, bm->store.data()};
    // Taken before the move below, which leaves bm empty.
    Bitmap* raw = bm.get();
    AddObject(std::move(bm));
    return raw;
}

// Rebuilds the working pixels in fb from the DIB's stored bits; ExportDibBits goes the other way.
// Both fb and the colour table must be set up before the call.
void ImportDibBits(Bitmap& bm) {
    int bpp = bm.dib_header.biBitCount;
    DWORD rm, gm, bmask;
    masks_of(bm, rm, gm, bmask);
    for (int y = 0; y < bm.height; ++y) {
        const uint8_t* src = dib_row(bm, y);
        uint32_t* dst = bm.fb.row(y);
        for (int x = 0; x < bm.width; ++x) {
            uint32_t p = 0;
            if (bpp <= 8) {
                int per_byte = 8 / bpp;
                // The leftmost pixel sits in the highest bits of its byte. With 4 bits per pixel,
                // x = 3 is in byte 1 with shift 0, and x = 2 is in the same byte with shift 4.
                int shift = (per_byte - 1 - x % per_byte) * bpp;
                size_t index = (src[x / per_byte] >> shift) & ((1 << bpp) - 1);
                // A short colour table may not cover each index the bits can hold; an index past
                // its end shows as black.
                if (index < bm.dib_colours.size()) {
                    const RGBQUAD& q = bm.dib_colours[index];
                    p = (static_cast<uint32_t>(q.rgbRed) << 16) | (q.rgbGreen << 8) | q.rgbBlue;
                }
            } else if (bpp == 16 || bpp == 32) {
                // Builds the value from single bytes, low byte first, so it depends on neither the
                // alignment nor the byte order of the machine.
                DWORD v = bpp == 16 ? static_cast<DWORD>(src[x * 2] | (src[x * 2 + 1] << 8))
                                    : static_cast<DWORD>(src[x * 4] | (src[x * 4 + 1] << 8) | (src[x * 4 + 2] << 16) |
                                                         (static_cast<DWORD>(src[x * 4 + 3]) << 24));
                p = (static_cast<uint32_t>(expand(v, rm)) << 16) | (expand(v, gm) << 8) | expand(v, bmask);
            } else {  // 24
                p = (static_cast<uint32_t>(src[x * 3 + 2]) << 16) | (src[x * 3 + 1] << 8) | src[x * 3];
            }
            dst[x] = p;
        }
    }
}

// Writes the working pixels back into the DIB's own format, for a reader of the stored bits.
// Colours can change on the way: indexed formats take the nearest table entry, and 16-bit ones
// lose low bits.
void ExportDibBits(Bitmap& bm) {
    int bpp = bm.dib_header.biBitCount;
    DWORD rm, gm, bmask;
    masks_of(bm, rm, gm, bmask);
    for (int y = 0; y < bm.height; ++y) {
        uint8_t* dst = dib_row(bm, y);
        const uint32_t* src = bm.fb.row(y);
        for (int x = 0; x < bm.width; ++x) {
            uint32_t p = src[x];
            uint8_t r = static_cast<uint8_t>(p >> 16), g = static_cast<uint8_t>(p >> 8), b = static_cast<uint8_t>(p);
            if (bpp <= 8) {
                int per_byte = 8 / bpp;
                int shift = (per_byte - 1 - x % per_byte) * bpp;
                uint8_t& byte = dst[x / per_byte];
                // Covers this pixel's bits only, so the neighbours sharing the byte survive the
                // update.
                uint8_t field = static_cast<uint8_t>(((1 << bpp) - 1) << shift);
                byte = static_cast<uint8_t>((byte & ~field) | ((nearest_index(bm.dib_colours, p) << shift) & field));
            } else if (bpp == 16 || bpp == 32) {
                // Bits outside the three masks, such as the top byte of a plain 32-bit pixel, are
                // written as zero.
                DWORD v = compress(r, rm) | compress(g, gm) | compress(b, bmask);
                for (int k = 0; k < bpp / 8; ++k) dst[x * (bpp / 8) + k] = static_cast<uint8_t>(v >> (8 * k));
            } else {
                dst[x * 3] = b;
                dst[x * 3 + 1] = g;
                dst[x * 3 + 2] = r;
            }
        }
    }
}

}  // namespace wince::gdi

using namespace wince;
using namespace wince::gdi;

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_pixel, const void* bits) {
    if (planes != 1 || bits_pixel == 0 || bits_pixel > 32) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Bitmap* bm = NewBitmap(width, height, static_cast<int>(bits_pixel));
    if (!bm) return nullptr;
    if (bits) {
        // Device bitmap rows are padded to 16 bits.
        const uint8_t* src = static_cast<const uint8_t*>(bits);
        // A monochrome row 17 pixels wide needs 17 bits, which round up to two 16-bit words, or 4
        // bytes.
        size_t row_bytes = ((static_cast<size_t>(width) * bits_pixel + 15) / 16) * 2;
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = src + row_bytes * static_cast<size_t>(y);
            uint32_t* dst = bm->fb.row(y);
            for (int x = 0; x < width; ++x) {
                switch (bits_pixel) {
                    case 1:
                        // The highest bit of a byte is its leftmost pixel; a set bit becomes white
                        // and a clear one black.
                        dst[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFF : 0;
                        break;
                    case 16: {
                        unsigned v = row[x * 2] | (row[x * 2 + 1] << 8);  // 5-6-5
                        // Each field is scaled so that its maximum becomes 255. The division
                        // rounds down: a red of 16 gives 16 * 255 / 31 = 131.
                        dst[x] = (((v >> 11) * 255 / 31) << 16) | ((((v >> 5) & 63) * 255 / 63) << 8) |
                                 ((v & 31) * 255 / 31);
                        break;
                    }
                    case 24:
                        dst[x] = (static_cast<uint32_t>(row[x * 3 + 2]) << 16) | (row[x * 3 + 1] << 8) | row[x * 3];
                        break;
                    case 32:
                        dst[x] = (static_cast<uint32_t>(row[x * 4 + 2]) << 16) | (row[x * 4 + 1] << 8) | row[x * 4];
                        break;
                    default:
                        break;
                }
            }
        }
    }
    return static_cast<HBITMAP>(bm->handle);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    Dc* dc = FindDc(hdc);
    if (!dc) return nullptr;
    // An empty size yields a 1x1 monochrome bitmap, not a failure.
    if (width <= 0 || height <= 0) return CreateBitmap(1, 1, 1, 1, nullptr);
    // Monochrome is passed on only from a memory context that has a monochrome bitmap selected.
    bool mono = dc->kind == DcKind::Memory && dc->state.bitmap && dc->state.bitmap->bits_pixel == 1;
    Bitmap* bm = NewBitmap(width, height, mono ? 1 : 32);
    return bm ? static_cast<HBITMAP>(bm->handle) : nullptr;
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
    // Cleared first, so the caller finds null here after a failure below.
    if (bits) *bits = nullptr;
    Dc* dc = FindDc(hdc);
    auto bm = std::make_unique<Bitmap>();
    // A section handle is refused, because the pixels live in the bitmap's own memory. A context
    // that is not found is accepted and only means there is no palette, which turns DIB_PAL_COLORS
    // entries black.
    if (!info || section || !SetUpDib(info, usage, dc ? dc->state.palette : nullptr, *bm)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BITMAPINFOHEADER& h = bm->dib_header;
    if (h.biBitCount == 32 && h.biCompression == BI_RGB) {
        // The caller's bits are the framebuffer itself (bottom-up rows: negative stride).
        bm->dib_direct = true;
        uint32_t* base = reinterpret_cast<uint32_t*>(bm->dib_bits.data());
        bool bottom_up = h.biHeight > 0;
        // The stride is in pixels and equals the width, as 32-bit rows have no padding. For a
        // bottom-up 4x3 bitmap, fb starts at pixel 8 with stride -4, so rows 0, 1 and 2 lie at
        // pixels 8, 4 and 0.
        bm->fb =
            Framebuffer{bm->width, bm->height, bottom_up ? -bm->width : bm->width,
                        bottom_up ? base + static_cast<size_t>(bm->height - 1) * static_cast<size_t>(bm->width) : base};
    } else {
        bm->store = PixelStore(static_cast<size_t>(bm->width) * static_cast<size_t>(bm->height));
        bm->fb = Framebuffer{bm->width, bm->height, bm->width, bm->store.data()};
        // The stored bits are still zero here, so an indexed bitmap starts out filled with colour
        // 0 of its table.
        ImportDibBits(*bm);
    }
    // Points into dib_bits, which must keep its size while the caller may use it. Moving the
    // unique_ptr below does not move the bitmap, so the address stays good.
    if (bits) *bits = bm->dib_bits.data();
    return static_cast<HBITMAP>(AddObject(std::move(bm)));
}

LONG GetBitmapBits(HBITMAP handle, LONG size, LPVOID out) {
    Bitmap* bm = Find<Bitmap>(handle, Kind::Bitmap);
    if (!bm || size < 0) return 0;
    // The caller may have written through the pointer from CreateDIBSection, so the working pixels
    // are refreshed first. A direct bitmap needs no refresh, since both are the same memory.
    if (bm->dib && !bm->dib_direct) ImportDibBits(*bm);
    size_t row_bytes = ((static_cast<size_t>(bm->width) * bm->bits_pixel + 15) / 16) * 2;
    size_t total = row_bytes * static_cast<size_t>(bm->height);
    // With no buffer, the answer is the number of bytes a full copy needs.
    if (!out) return static_cast<LONG>(total);
    std::vector<uint8_t> bytes(total, 0);
    for (int y = 0; y < bm->height; ++y) {
        uint8_t* row = bytes.data() + row_bytes * static_cast<size_t>(y);
        const uint32_t* src = bm->fb.row(y);
        for (int x = 0; x < bm->width; ++x) {
            uint32_t p = src[x];
            if (bm->bits_pixel == 1) {
                // Any colour other than black counts as a set bit.
                if (p & 0xFFFFFF) row[x / 8] = static_cast<uint8_t>(row[x / 8] | (0x80 >> (x % 8)));
            } else {
                // The fourth byte of each pixel keeps the zero the vector was filled with.
                row[x * 4] = static_cast<uint8_t>(p);
                row[x * 4 + 1] = static_cast<uint8_t>(p >> 8);
                row[x * 4 + 2] = static_cast<uint8_t>(p >> 16);
            }
        }
    }
    // A smaller buffer gets the leading bytes only, and the copy may stop in the middle of a row.
    size_t n = static_cast<size_t>(size) < total ? static_cast<size_t>(size) : total;
    std::memcpy(out, bytes.data(), n);
    return static_cast<LONG>(n);
}
