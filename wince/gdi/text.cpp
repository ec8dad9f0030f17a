// Text output and measuring.
#include <cmath>

#include "wince/gdi/draw_op.h"
#include "wince/gdi/fonts.h"
#include "wince/gdi/shape_masks.h"

using namespace wince;
using namespace wince::gdi;

namespace {

// Where a run of text goes. The two directions are unit vectors at right angles, so turned and
// level text go through the same sums.
struct Layout {
    std::vector<int> advances;
    int total = 0;
    double dir_x = 1, dir_y = 0;    // along the baseline, device space (y down)
    double down_x = 0, down_y = 1;  // from the baseline towards the descent
    double base_x = 0, base_y = 0;  // device point of the first glyph's origin on the baseline
};

Layout lay_out(const Dc& dc, FontInstance& f, int x, int y, LPCWSTR text, UINT length, const INT* dx) {
    Layout l;
    l.advances.resize(length);
    for (UINT i = 0; i < length; ++i) {
        // Given spacings replace both the glyph's own advance and the extra spacing. Without them
        // the sum is the same as in GetTextExtentExPointW, so measured and drawn widths agree.
        l.advances[i] = dx ? dx[i] : f.advance(text[i]) + dc.state.char_extra;
        l.total += l.advances[i];
    }
    if (f.escapement) {
        // The escapement is in tenths of a degree, anticlockwise. As device y points down, the
        // sine is negated: 900 gives dir (0, -1), text running upwards, and down (1, 0).
        double a = f.escapement * M_PI / 1800.0;
        // Exact for the quarter turns the program uses.
        double c = std::round(std::cos(a) * 1e9) / 1e9, s = std::round(std::sin(a) * 1e9) / 1e9;
        l.dir_x = c, l.dir_y = -s, l.down_x = s, l.down_y = c;
    }
    POINT p = ToDevice(dc, x, y);
    double bx = p.x, by = p.y;
    UINT align = dc.state.text_align;
    // TA_CENTER contains the bit of TA_RIGHT, so both bits are compared together. A run 80 wide
    // moves back by 40 when centred, by 80 when right-aligned and not at all otherwise.
    double shift = (align & TA_CENTER) == TA_CENTER ? l.total / 2.0 : (align & TA_CENTER) == TA_RIGHT ? l.total : 0;
    bx -= shift * l.dir_x, by -= shift * l.dir_y;
    // TA_BASELINE contains the bit of TA_BOTTOM and so has to be tested first. The drop leads from
    // the given point to the baseline: down by the ascent for top alignment, up by the descent for
    // bottom.
    double drop = (align & TA_BASELINE) == TA_BASELINE ? 0
                  : (align & TA_BOTTOM)                ? -f.metrics.tmDescent
                                                       : f.metrics.tmAscent;
    l.base_x = bx + drop * l.down_x, l.base_y = by + drop * l.down_y;
    return l;
}

// The text's cell (advance by ascent + descent) as a device polygon.
std::vector<POINT> cell_polygon(const Layout& l, const FontInstance& f, double from, double to) {
    // Turns a distance along the baseline and one across it into a device point. Negative values
    // of across lie above the baseline.
    auto at = [&](double along, double across) {
        return POINT{static_cast<LONG>(std::lround(l.base_x + along * l.dir_x + across * l.down_x)),
                     static_cast<LONG>(std::lround(l.base_y + along * l.dir_y + across * l.down_y))};
    };
    return {at(from, -f.metrics.tmAscent), at(to, -f.metrics.tmAscent), at(to, f.metrics.tmDescent),
            at(from, f.metrics.tmDescent)};
}

// Needs at least one point. The corners are already outer edges, so no pixel is added on the right
// or bottom.
RECT polygon_box(const std::vector<POINT>& pts) {
    RECT r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const POINT& p : pts) {
        r.left = std::min(r.left, p.x), r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x), r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

void fill_device(DrawOp& op, const RECT& r, COLORREF colour) {
    Brush b;
    b.log = LOGBRUSH{BS_SOLID, colour & 0xFFFFFF, 0};
    FillDeviceRect(op, r, b, R2_COPYPEN);
}

// Here gx and gy are the image's top left corner in the framebuffer. The image is cut to the
// text's clip first and to the visible area by ForEachVisible.
void blend_glyph(RasterTarget& t, const GlyphImage& g, int gx, int gy, uint32_t colour, const RECT& clip_fb) {
    RECT box{gx, gy, gx + g.width, gy + g.height};
    box = RECT{std::max(box.left, clip_fb.left), std::max(box.top, clip_fb.top), std::min(box.right, clip_fb.right),
               std::min(box.bottom, clip_fb.bottom)};
    int cr = (colour >> 16) & 0xFF, cg = (colour >> 8) & 0xFF, cb = colour & 0xFF;
    ForEachVisible(t, box, [&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            // Shifted back by gx so that cov can be indexed with the framebuffer column: for gx
            // 100, cov[100] is the first byte of the row.
            const uint8_t* cov = g.coverage.data() + static_cast<size_t>(y - gy) * static_cast<size_t>(g.width) - gx;
            uint32_t* row = t.fb->row(y);
            for (int x = r.left; x < r.right; ++x) {
                uint32_t a = cov[x];
                if (!a) continue;
                if (t.mono) {
                    // A monochrome target can't hold a blend, so a pixel is set once it is at
                    // least half covered.
                    if (a >= 128) row[x] = colour;
                    continue;
                }
                if (a == 255) {
                    row[x] = colour;
                    continue;
                }
                int d = static_cast<int>(row[x]);
                int dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
                int alpha = static_cast<int>(a);
                // Moves each channel towards the text colour by its coverage: from 100 to 200 with
                // coverage 51 gives 120. The differences may be negative, which is why signed
                // integers are used.
                dr += ((cr - dr) * alpha) / 255;
                dg += ((cg - dg) * alpha) / 255;
                db += ((cb - db) * alpha) / 255;
                row[x] = static_cast<uint32_t>((dr << 16) | (dg << 8) | db);
            }
        }
    });
}

}  // namespace

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const INT* dx) {
    DrawOp op(hdc);
    if (!op.valid() || (length && !text)) return FALSE;
    Dc& dc = op.dc();
    FontInstance* f = DcFont(dc.state.font);
    if (!f) return FALSE;
    bool update_cp = dc.state.text_align & TA_UPDATECP;
    // With TA_UPDATECP the coordinates passed in are ignored and the text starts at the current
    // position.
    if (update_cp) x = dc.state.position.x, y = dc.state.position.y;
    Layout l = lay_out(dc, *f, x, y, text, length, dx);
    // Done before the drawing check, so the position advances even when nothing can be drawn.
    if (update_cp) dc.state.position.x += l.total;
    if (!op.ok()) return TRUE;

    // Stands for no clipping. Half the integer range leaves room to add the target's origin
    // without overflow.
    RECT clip_dev{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};
    if (rect) {
        RECT r = ToDevice(dc, *rect);
        if (options & ETO_OPAQUE) fill_device(op, r, dc.state.bk_colour);
        if (options & ETO_CLIPPED) clip_dev = r;
    }
    // Comes after the rectangle, so a call without text can still be used to fill it.
    if (length == 0) return TRUE;
    // The background behind the text is left out when the opaque rectangle has already been
    // painted. Either way it must come before the glyphs.
    if (dc.state.bk_mode == OPAQUE && !(rect && (options & ETO_OPAQUE))) {
        std::vector<POINT> cell = cell_polygon(l, *f, 0, l.total);
        RECT box = polygon_box(cell);
        box = RECT{std::max(box.left, clip_dev.left), std::max(box.top, clip_dev.top),
                   std::min(box.right, clip_dev.right), std::min(box.bottom, clip_dev.bottom)};
        fill_device(op, box, dc.state.bk_colour);
    }

    if (op.canvas()) {
        GlyphRun run;
        run.font = f;
        run.colour = dc.state.text_colour & 0xFFFFFF;
        run.text.assign(text, length);
        run.glyphs.reserve(length);
        run.x.reserve(length);
        run.y.reserve(length);
        double along = 0;
        for (UINT i = 0; i < length; ++i) {
            run.glyphs.push_back(f->glyph_index(text[i]));
            // A canvas gets exact positions, while the raster branch has to round to whole pixels.
            run.x.push_back(l.base_x + along * l.dir_x);
            run.y.push_back(l.base_y + along * l.dir_y);
            along += l.advances[i];
        }
        op.canvas()->glyphs(dc, run);
    } else {
        RasterTarget& t = op.target();
        uint32_t colour = ToPixel(dc.state.text_colour & 0xFFFFFF);
        if (t.mono) colour = ToMono(colour);
        RECT clip_fb = op.to_fb(clip_dev);
        double along = 0;
        for (UINT i = 0; i < length; ++i) {
            const GlyphImage& g = f->glyph(f->glyph_index(text[i]));
            // Rounded from the running sum for each glyph, so rounding errors don't build up along
            // the line.
            int px = static_cast<int>(std::lround(l.base_x + along * l.dir_x)) + t.origin.x;
            int py = static_cast<int>(std::lround(l.base_y + along * l.dir_y)) + t.origin.y;
            along += l.advances[i];
            // Blanks have no image but still take up space, so this comes after the advance has
            // been added.
            if (g.coverage.empty()) continue;
            // The image's top is measured upwards from the baseline, so it is subtracted.
            blend_glyph(t, g, px + g.left, py - g.top, colour, clip_fb);
            op.touch(RECT{px + g.left, py - g.top, px + g.left + g.width, py - g.top + g.height});
        }
    }

    // Underline and strike-out of the font itself, along unturned text.
    const LOGFONTW* lf = dc.state.font ? &dc.state.font->log : nullptr;
    if (lf && (lf->lfUnderline || lf->lfStrikeOut) && !f->escapement) {
        // Thickness grows with the font: an em of 28 gives 2 pixels, and small fonts keep at least
        // 1.
        int thick = std::max(1, f->em_y / 14);
        int bx = static_cast<int>(std::lround(l.base_x)), by = static_cast<int>(std::lround(l.base_y));
        auto band = [&](int top) {
            RECT r{bx, top, bx + l.total, top + thick};
            r = RECT{std::max(r.left, clip_dev.left), std::max(r.top, clip_dev.top), std::min(r.right, clip_dev.right),
                     std::min(r.bottom, clip_dev.bottom)};
            fill_device(op, r, dc.state.text_colour);
        };
        // A descent of 9 puts the underline 3 pixels below the baseline; an ascent of 30 puts the
        // strike-out 10 above it.
        if (lf->lfUnderline) band(by + std::max(1, f->metrics.tmDescent / 3));
        if (lf->lfStrikeOut) band(by - f->metrics.tmAscent / 3);
    }
    return TRUE;
}

// Needs no drawing target, just a context with a usable font. A length of zero succeeds with width
// 0 and the font's height.
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int length, int max_extent, LPINT fit, LPINT dx, LPSIZE size) {
    Dc* dc = FindDc(hdc);
    FontInstance* f = dc ? DcFont(dc->state.font) : nullptr;
    if (!f || length < 0 || (length && !text)) return FALSE;
    int total = 0, fitted = 0;
    for (int i = 0; i < length; ++i) {
        total += f->advance(text[i]) + dc->state.char_extra;
        // Holds the width up to and including this character, not the character's own. With
        // advances of 7 and a limit of 15 the sums are 7, 14 and 21, so two characters fit.
        if (dx) dx[i] = total;
        if (total <= max_extent) fitted = i + 1;
    }
    if (fit) *fit = fitted;
    if (size) *size = SIZE{total, f->metrics.tmHeight};
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, LPSIZE size) {
    // The limit of 0 has no effect on the size; it only bears on the fit count, which isn't asked
    // for.
    return GetTextExtentExPointW(hdc, text, length, 0, nullptr, nullptr, size);
}
