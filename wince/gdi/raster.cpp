/*
 * Paints brushes and plain colours onto the visible pixels of a target. A brush or colour is first
 * turned into a Source, with its colours already reduced to black or white for a monochrome
 * target. The fill functions then walk the clipped rectangles from ForEachVisible and ask the
 * Source for each pixel by framebuffer coordinates. They differ in the shape they cover, a
 * rectangle or a mask, and in whether a binary or a ternary operation combines the result with
 * what is there.
 */
#include "wince/gdi/raster.h"

namespace wince::gdi {
namespace {

// Hatch tiles: rows top to bottom, leftmost pixel in bit 7; set bits are lines.
constexpr uint8_t kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
};

// A COLORREF has red in its low byte and a pixel has it in the high one, so RGB(255, 0, 0) becomes
// 0xFF0000. On a monochrome target that is black, as its channel sum of 255 is below 384.
uint32_t target_colour(const RasterTarget& t, COLORREF c) {
    uint32_t p = ToPixel(c & 0x00FFFFFF);
    return t.mono ? ToMono(p) : p;
}

}  // namespace

// Takes a value already in framebuffer order, unlike the COLORREF given to target_colour.
Source SolidSource(uint32_t pixel, const RasterTarget& t) {
    Source s;
    s.colour = t.mono ? ToMono(pixel) : pixel;
    return s;
}

// On false, out is left as it was and there is nothing to paint with.
bool BrushSource(const Dc& dc, const Brush* brush, const RasterTarget& t, Source& out) {
    if (!brush || brush->log.lbStyle == BS_NULL) return false;
    out = Source{};
    // The tile is anchored to the target's origin plus the brush origin, so neighbouring fills
    // line up whatever their own corners are.
    out.org_x = t.origin.x + dc.state.brush_org.x;
    out.org_y = t.origin.y + dc.state.brush_org.y;
    if (brush->log.lbStyle == BS_SOLID) {
        out.colour = target_colour(t, brush->log.lbColor);
        return true;
    }
    out.solid = false;
    if (brush->log.lbStyle == BS_HATCHED) {
        // An unknown hatch falls back to the horizontal one, which keeps the index inside the
        // table.
        unsigned h = brush->log.lbHatch < 6 ? static_cast<unsigned>(brush->log.lbHatch) : 0;
        uint32_t line = target_colour(t, brush->log.lbColor);
        uint32_t back = target_colour(t, dc.state.bk_colour);
        for (int i = 0; i < 64; ++i) {
            // Entry i is row i / 8, column i % 8: i = 19 tests row 2 with 0x80 >> 3 = 0x10.
            bool on = kHatches[h][i / 8] & (0x80 >> (i % 8));
            out.tile[i] = on ? line : back;
            // In transparent mode the gaps between hatch lines are skipped, so the screen stays
            // there. any_skip spares other sources the lookup for each pixel.
            out.tile_skip[i] = !on && dc.state.bk_mode == TRANSPARENT;
            out.any_skip = out.any_skip || out.tile_skip[i];
        }
        return true;
    }
    if (brush->mono_pattern) {
        // 0 bits take the text colour, 1 bits the background colour.
        uint32_t zero = target_colour(t, dc.state.text_colour);
        uint32_t one = target_colour(t, dc.state.bk_colour);
        // The colours are taken from the context on each call, so one monochrome brush can paint
        // differently in two contexts.
        for (int i = 0; i < 64; ++i) out.tile[i] = (brush->bits[i / 8] & (0x80 >> (i % 8))) ? one : zero;
        return true;
    }
    for (int i = 0; i < 64; ++i) out.tile[i] = t.mono ? ToMono(brush->tile[i]) : brush->tile[i];
    return true;
}

void FillRectRop2(RasterTarget& t, const RECT& box, const Source& src, int rop2) {
    ForEachVisible(t, box, [&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            uint32_t* row = t.fb->row(y);
            // A plain copy of one colour needs neither the tile nor the old pixel, so it bypasses
            // the operation.
            if (src.solid && rop2 == R2_COPYPEN) {
                for (int x = r.left; x < r.right; ++x) row[x] = src.colour;
                continue;
            }
            for (int x = r.left; x < r.right; ++x) {
                if (src.skip(x, y)) continue;
                row[x] = ApplyRop2(rop2, src.at(x, y), row[x]);
            }
        }
    });
}

void FillRectRop3(RasterTarget& t, const RECT& box, const Source& pattern, uint8_t code) {
    ForEachVisible(t, box, [&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            uint32_t* row = t.fb->row(y);
            for (int x = r.left; x < r.right; ++x) {
                if (pattern.skip(x, y)) continue;
                // There is no source bitmap, so S is passed as 0. Code 0x5A, for instance, needs
                // none and XORs the pattern with the screen.
                uint32_t v = ApplyRop3(code, pattern.at(x, y), 0, row[x]);
                row[x] = t.mono ? ToMono(v) : v;
            }
        }
    });
}

void FillMaskRop2(RasterTarget& t, const Mask& mask, const Source& src, int rop2) {
    if (mask.empty()) return;
    // Clipping to the mask's own box keeps mask.at inside its cover bytes, since it checks no
    // bounds itself.
    ForEachVisible(t, mask.box, [&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            uint32_t* row = t.fb->row(y);
            for (int x = r.left; x < r.right; ++x) {
                if (!mask.at(x, y) || src.skip(x, y)) continue;
                row[x] = ApplyRop2(rop2, src.at(x, y), row[x]);
            }
        }
    });
}

}  // namespace wince::gdi
