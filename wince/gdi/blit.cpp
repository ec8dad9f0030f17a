// Block transfers: PatBlt, BitBlt, StretchBlt and the DIB transfers, with
// every ternary raster operation computed on the pixels.
#include <algorithm>

#include "wince/gdi/draw_op.h"

using namespace wince;
using namespace wince::gdi;

namespace {

// Source pixels already scaled to the destination rectangle; pixels that
// fell outside the source surface are not drawn.
struct Scaled {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> present;
    bool mono = false;
};

// Samples src (framebuffer coordinates sx, sy, sw, sh; negative sizes mirror)
// into a width x height block, nearest pixel.
Scaled sample(const Framebuffer& src, bool mono, int sx, int sy, int sw, int sh, int width, int height) {
    Scaled out;
    out.width = width;
    out.height = height;
    out.mono = mono;
    out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    out.present.assign(out.pixels.size(), 0);
    for (int y = 0; y < height; ++y) {
        int64_t num_y = (2 * static_cast<int64_t>(y) + 1) * sh;
        int src_y = sy + static_cast<int>((num_y >= 0 ? num_y : num_y - (2 * height - 1)) / (2 * height));
        if (src_y < 0 || src_y >= src.height) continue;
        const uint32_t* row = src.row(src_y);
        for (int x = 0; x < width; ++x) {
            int64_t num_x = (2 * static_cast<int64_t>(x) + 1) * sw;
            int src_x = sx + static_cast<int>((num_x >= 0 ? num_x : num_x - (2 * width - 1)) / (2 * width));
            if (src_x < 0 || src_x >= src.width) continue;
            size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            out.pixels[i] = row[src_x] & kRgbMask;
            out.present[i] = 1;
        }
    }
    return out;
}

// Colour conversions between monochrome and colour surfaces.
void convert_for(Scaled& s, const Dc& dest, bool dest_mono, COLORREF src_bk) {
    if (s.mono && !dest_mono) {
        uint32_t zero = ToPixel(dest.state.text_colour & 0xFFFFFF), one = ToPixel(dest.state.bk_colour & 0xFFFFFF);
        for (uint32_t& p : s.pixels) p = p ? one : zero;
    } else if (!s.mono && dest_mono) {
        uint32_t bk = ToPixel(src_bk & 0xFFFFFF);
        for (uint32_t& p : s.pixels) p = p == bk ? kRgbMask : 0;
    }
}

// Puts a destination rectangle (device coordinates, positive size) through
// the raster operation with the scaled source and the context's brush.
void transfer(DrawOp& op, const RECT& dev, const Scaled* src, DWORD rop) {
    uint8_t code = static_cast<uint8_t>(rop >> 16);
    Dc& dc = op.dc();
    if (op.canvas()) {
        // Paper has no destination pixels to combine with: copies only.
        if (src && (code == 0xCC || code == 0x33)) {
            Framebuffer fb{src->width, src->height, src->width, const_cast<uint32_t*>(src->pixels.data())};
            std::vector<uint32_t> inverted;
            if (code == 0x33) {
                inverted = src->pixels;
                for (uint32_t& p : inverted) p = ~p & kRgbMask;
                fb.pixels = inverted.data();
            }
            op.canvas()->image(dc, dev, fb, RECT{0, 0, src->width, src->height});
        } else if (code == 0xF0 && dc.state.brush) {
            Shape s;
            s.box = dev;
            op.canvas()->fill(dc, s, *dc.state.brush, R2_COPYPEN);
        } else if (code == 0x00 || code == 0xFF) {
            Brush b;
            b.log = LOGBRUSH{BS_SOLID, code ? RGB(255, 255, 255) : RGB(0, 0, 0), 0};
            Shape s;
            s.box = dev;
            op.canvas()->fill(dc, s, b, R2_COPYPEN);
        }
        return;
    }
    RasterTarget& t = op.target();
    Source pattern;
    if (RopUsesPattern(code) && !BrushSource(dc, dc.state.brush, t, pattern)) pattern = SolidSource(0, t);
    RECT fb = op.to_fb(dev);
    ForEachVisible(t, fb, [&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            uint32_t* row = t.fb->row(y);
            for (int x = r.left; x < r.right; ++x) {
                uint32_t s = 0;
                if (src) {
                    size_t i = static_cast<size_t>(y - fb.top) * static_cast<size_t>(src->width) +
                               static_cast<size_t>(x - fb.left);
                    if (!src->present[i]) continue;
                    s = src->pixels[i];
                }
                uint32_t v = ApplyRop3(code, pattern.at(x, y), s, row[x]);
                row[x] = t.mono ? ToMono(v) : v;
            }
        }
    });
    op.touch(fb);
}

// Normalises a rectangle given by position and signed size.
RECT span_rect(int x, int y, int w, int h) {
    return RECT{w < 0 ? x + w : x, h < 0 ? y + h : y, w < 0 ? x : x + w, h < 0 ? y : y + h};
}

// A plain copy, same size, between two colour surfaces: the rows are copied
// straight, without a scaled block in between (painting in bands copies a
// band to the window many times a second). Copies within one surface take
// the general path, which reads the source before it writes.
bool copy_unscaled(DrawOp& op, int x, int y, int w, int h, const Framebuffer& src, bool src_mono, int sx, int sy,
                   DWORD rop) {
    if (static_cast<uint8_t>(rop >> 16) != 0xCC || w <= 0 || h <= 0 || src_mono || !op.raster()) return false;
    RasterTarget& t = op.target();
    if (t.mono || t.fb->pixels == src.pixels) return false;
    const RECT dev = ToDevice(op.dc(), RECT{x, y, x + w, y + h});
    if (dev.right - dev.left != w || dev.bottom - dev.top != h) return false;
    const RECT fb = op.to_fb(dev);
    const int dx = sx - fb.left, dy = sy - fb.top;  // source pixel of a destination pixel
    ForEachVisible(t, fb, [&](const RECT& r) {
        const int left = std::max<int>(r.left, -dx), right = std::min<int>(r.right, src.width - dx);
        for (int row = r.top; row < r.bottom && left < right; ++row) {
            if (row + dy < 0 || row + dy >= src.height) continue;
            const uint32_t* from = src.row(row + dy) + left + dx;
            uint32_t* to = t.fb->row(row) + left;
            for (int i = 0; i < right - left; ++i) to[i] = from[i] & kRgbMask;
        }
    });
    op.touch(fb);
    return true;
}

BOOL stretch_from(DrawOp& op, int x, int y, int w, int h, const Framebuffer& src, bool src_mono, COLORREF src_bk,
                  int sx, int sy, int sw, int sh, DWORD rop) {
    if (w == 0 || h == 0 || sw == 0 || sh == 0) return TRUE;
    // A mirrored destination is the same as a mirrored source.
    if (w < 0) {
        x += w;
        w = -w;
        sx += sw;
        sw = -sw;
    }
    if (h < 0) {
        y += h;
        h = -h;
        sy += sh;
        sh = -sh;
    }
    RECT dev = ToDevice(op.dc(), RECT{x, y, x + w, y + h});
    Scaled scaled = sample(src, src_mono, sx, sy, sw, sh, w, h);
    convert_for(scaled, op.dc(), op.raster() && op.target().mono, src_bk);
    transfer(op, dev, &scaled, rop);
    return TRUE;
}

}  // namespace

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DrawOp op(hdc);
    if (!op.valid()) return FALSE;
    uint8_t code = static_cast<uint8_t>(rop >> 16);
    if (RopUsesSource(code)) return FALSE;
    if (op.ok()) transfer(op, ToDevice(op.dc(), span_rect(x, y, width, height)), nullptr, rop);
    return TRUE;
}

BOOL StretchBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
    uint8_t code = static_cast<uint8_t>(rop >> 16);
    if (!RopUsesSource(code)) return PatBlt(dest, x, y, w, h, rop);
    Dc* sdc = FindDc(src);
    DrawOp op(dest);
    if (!op.valid() || !sdc) return FALSE;
    RasterTarget st;
    if (!ResolveRaster(*sdc, st)) return FALSE;
    if (!op.ok()) return TRUE;
    // The source rectangle in the source's framebuffer; copy it first, so a
    // context copying onto itself reads the pixels as they were.
    POINT s0 = ToDevice(*sdc, sx, sy);
    s0.x += st.origin.x;
    s0.y += st.origin.y;
    if (sw == w && sh == h && copy_unscaled(op, x, y, w, h, *st.fb, st.mono, s0.x, s0.y, rop)) return TRUE;
    return stretch_from(op, x, y, w, h, *st.fb, st.mono, sdc->state.bk_colour, s0.x, s0.y, sw, sh, rop);
}

BOOL BitBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
    return StretchBlt(dest, x, y, w, h, src, sx, sy, w, h, rop);
}

int StretchDIBits(HDC hdc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop) {
    DrawOp op(hdc);
    if (!op.valid()) return 0;
    Bitmap dib;
    if (!DecodeDib(info, bits, usage, op.dc().state.palette, dib)) return 0;
    if (!op.ok()) return sh < 0 ? -sh : sh;
    // In a bottom-up DIB the source rectangle is measured from the bottom row.
    int top = info->bmiHeader.biHeight > 0 ? dib.height - sy - sh : sy;
    stretch_from(op, x, y, w, h, dib.fb, false, 0, sx, top, sw, sh, rop);
    return sh < 0 ? -sh : sh;
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int sx, int sy, UINT start_scan,
                      UINT scan_lines, const void* bits, const BITMAPINFO* info, UINT usage) {
    DrawOp op(hdc);
    // The band's header is written over a copy of the caller's: a shorter one has no room for it.
    if (!op.valid() || !info || scan_lines == 0 || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    // The bits hold scan_lines rows starting at start_scan (counted from the
    // bottom for a bottom-up DIB): decode them as a band of their own.
    BITMAPINFOHEADER band_header = info->bmiHeader;
    bool bottom_up = band_header.biHeight > 0;
    int full = bottom_up ? band_header.biHeight : -band_header.biHeight;
    if (start_scan >= static_cast<UINT>(full)) return 0;
    UINT lines = std::min<UINT>(scan_lines, static_cast<UINT>(full) - start_scan);
    band_header.biHeight = bottom_up ? static_cast<LONG>(lines) : -static_cast<LONG>(lines);
    std::vector<uint8_t> band_info(DibInfoSize(info->bmiHeader, usage));
    std::copy(reinterpret_cast<const uint8_t*>(info), reinterpret_cast<const uint8_t*>(info) + band_info.size(),
              band_info.begin());
    std::copy(reinterpret_cast<const uint8_t*>(&band_header),
              reinterpret_cast<const uint8_t*>(&band_header) + sizeof(band_header), band_info.begin());
    Bitmap band;
    if (!DecodeDib(reinterpret_cast<const BITMAPINFO*>(band_info.data()), bits, usage, op.dc().state.palette, band))
        return 0;
    if (!op.ok()) return static_cast<int>(lines);
    // Source rows in full-image terms, top-down: the band's row 0 is full row (bottom-up) full-1-start_scan-(lines-1).
    int band_top =
        bottom_up ? full - static_cast<int>(start_scan) - static_cast<int>(lines) : static_cast<int>(start_scan);
    int src_top = bottom_up ? full - sy - static_cast<int>(height) : sy;
    stretch_from(op, x, y, static_cast<int>(width), static_cast<int>(height), band.fb, false, 0, sx, src_top - band_top,
                 static_cast<int>(width), static_cast<int>(height), SRCCOPY);
    return static_cast<int>(lines);
}
