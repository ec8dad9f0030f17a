// Raster operations on framebuffer pixels: the binary operations of pens and
// brushes (SetROP2) and the ternary ones of blits, computed bit by bit as the
// operation's truth table says, so exclusive-or drawn twice leaves nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "wince/gdi/dc.h"

namespace wince::gdi {

constexpr uint32_t kRgbMask = 0x00FFFFFF;

// Result of binary operation rop2 (R2_BLACK..R2_WHITE) on pen/brush P and destination D.
inline uint32_t ApplyRop2(int rop2, uint32_t p, uint32_t d) {
    unsigned table = static_cast<unsigned>(rop2 - 1) & 15;
    uint32_t r = 0;
    if (table & 1) r |= ~p & ~d;
    if (table & 2) r |= ~p & d;
    if (table & 4) r |= p & ~d;
    if (table & 8) r |= p & d;
    return r & kRgbMask;
}

// Result of ternary operation code (bits 16..23 of a raster operation) on
// pattern P, source S and destination D.
inline uint32_t ApplyRop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
    switch (code) {
        case 0xCC:
            return s & kRgbMask;
        case 0xF0:
            return p & kRgbMask;
        case 0x88:
            return s & d & kRgbMask;
        case 0xEE:
            return (s | d) & kRgbMask;
        case 0x66:
            return (s ^ d) & kRgbMask;
        case 0x55:
            return ~d & kRgbMask;
        case 0x5A:
            return (p ^ d) & kRgbMask;
        default:
            break;
    }
    uint32_t r = 0;
    for (int k = 0; k < 8; ++k) {
        if (!(code & (1 << k))) continue;
        r |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
    }
    return r & kRgbMask;
}

constexpr bool RopUsesSource(uint8_t code) { return ((code >> 2) & 0x33) != (code & 0x33); }
constexpr bool RopUsesPattern(uint8_t code) { return ((code >> 4) & 0x0F) != (code & 0x0F); }

// A monochrome target keeps black and white only.
inline uint32_t ToMono(uint32_t pixel) {
    unsigned sum = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
    return sum >= 3 * 128 ? kRgbMask : 0;
}

// What a brush or pen puts down at a pixel: one colour, or an 8 x 8 tile
// anchored at the brush origin (framebuffer coordinates).
struct Source {
    bool solid = true;
    uint32_t colour = 0;
    uint32_t tile[64]{};
    bool tile_skip[64]{};  // transparent hatch background
    bool any_skip = false;
    int org_x = 0;
    int org_y = 0;
    uint32_t at(int x, int y) const { return solid ? colour : tile[((y - org_y) & 7) * 8 + ((x - org_x) & 7)]; }
    bool skip(int x, int y) const { return any_skip && tile_skip[((y - org_y) & 7) * 8 + ((x - org_x) & 7)]; }
};

// The source of the context's brush (or of the given brush); false for a null brush.
bool BrushSource(const Dc& dc, const Brush* brush, const RasterTarget& t, Source& out);
Source SolidSource(uint32_t pixel, const RasterTarget& t);

// Binary-operation fill of a framebuffer rectangle, clipped to what is visible.
void FillRectRop2(RasterTarget& t, const RECT& fb_rect, const Source& src, int rop2);
// Ternary-operation fill with pattern and destination only (PatBlt).
void FillRectRop3(RasterTarget& t, const RECT& fb_rect, const Source& pattern, uint8_t code);

// A coverage mask over a framebuffer rectangle: one byte a pixel, non-zero = inside.
struct Mask {
    RECT box{};
    std::vector<uint8_t> cover;
    bool empty() const { return box.right <= box.left || box.bottom <= box.top; }
    uint8_t at(int x, int y) const {
        return cover[static_cast<size_t>(y - box.top) * static_cast<size_t>(box.right - box.left) + (x - box.left)];
    }
};
void FillMaskRop2(RasterTarget& t, const Mask& mask, const Source& src, int rop2);

// The set of framebuffer rectangles a call may touch: the visible region
// limited to a box.
template <class F>
void ForEachVisible(const RasterTarget& t, const RECT& box, F&& f) {
    for (const RECT& v : t.visible.rects()) {
        RECT r{v.left > box.left ? v.left : box.left, v.top > box.top ? v.top : box.top,
               v.right < box.right ? v.right : box.right, v.bottom < box.bottom ? v.bottom : box.bottom};
        if (r.left < r.right && r.top < r.bottom) f(r);
    }
}

}  // namespace wince::gdi
