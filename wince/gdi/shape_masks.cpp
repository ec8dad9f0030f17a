/*
 * Turns shapes into byte masks and draws one-pixel lines straight into a framebuffer. FillMask and
 * StrokeMask share render, which crops the shape to a limit, has TraceShape lay the path on a
 * temporary cairo surface, paints it and copies the coverage into a Mask. Masks are held in
 * framebuffer coordinates, so Boundary and Subtract can work on them without knowing the shape.
 * RasterLine goes without cairo and keeps its dash phase in a DashState that the caller carries
 * from one line to the next. The cairo function table is shared and has to be loaded before it is
 * used, which cairo_ready sees to.
 */
#include "wince/gdi/shape_masks.h"

#include <algorithm>
#include <cmath>

#include "wince/gdi/cairo_library.h"

namespace wince::gdi {
namespace {

const CairoLibrary* library = nullptr;  // set when the first shape is rasterised

// A successful load is kept, while a failed one is tried again on the next call. The code that
// draws through library relies on this check having passed first.
bool cairo_ready() {
    if (library == nullptr) library = LoadCairo();
    return library != nullptr;
}

// Dash patterns of one-pixel pens, in pixels: on, off, on, off ...
struct Dashes {
    int count;
    int lengths[6];
};
// Indexed directly by pen style, so the order of the rows must follow PS_SOLID to PS_DASHDOTDOT.
constexpr Dashes kDashes[] = {
    {0, {}},                  // solid
    {2, {18, 6}},             // dash
    {2, {3, 3}},              // dot
    {4, {9, 6, 3, 6}},        // dash dot
    {6, {9, 3, 3, 3, 3, 3}},  // dash dot dot
};

// Reduces the position to one period and walks the lengths; even entries are on, odd ones off. For
// dash dot the period is 24, so position 40 becomes 16, passes 9 and 6, and lands 1 pixel into the
// third entry, which is on. The first check also keeps the solid row, whose period is 0, away from
// the modulo.
bool dash_on(const DashState& d) {
    if (d.style < PS_DASH || d.style > PS_DASHDOTDOT) return true;
    const Dashes& p = kDashes[d.style];
    int period = 0;
    for (int i = 0; i < p.count; ++i) period += p.lengths[i];
    int pos = d.position % period;
    for (int i = 0; i < p.count; ++i) {
        if (pos < p.lengths[i]) return i % 2 == 0;
        pos -= p.lengths[i];
    }
    return true;
}

RECT intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// Right and bottom are exclusive, hence the + 1 on points: a single point still has a box of one
// pixel. The padding makes room for what a pen covers beyond the path.
RECT shape_bounds(const Shape& s, int pad) {
    RECT r = s.box;
    if (s.type == Shape::Polyline || s.type == Shape::Polygon) {
        if (s.points.empty()) return RECT{};
        r = RECT{s.points[0].x, s.points[0].y, s.points[0].x + 1, s.points[0].y + 1};
        for (const POINT& p : s.points) {
            r.left = std::min(r.left, p.x);
            r.top = std::min(r.top, p.y);
            r.right = std::max(r.right, p.x + 1);
            r.bottom = std::max(r.bottom, p.y + 1);
        }
    }
    return RECT{r.left - pad, r.top - pad, r.right + pad, r.bottom + pad};
}

// Gives an empty mask when nothing of the shape lies within limit, cairo can't be loaded or the
// surface can't be made. The crop comes first, so a huge shape costs no more memory than the limit
// allows.
template <class Paint>
Mask render(const Shape& s, POINT origin, const RECT& limit, int pad, Paint&& paint) {
    Mask m;
    RECT b = shape_bounds(s, pad);
    b = RECT{b.left + origin.x, b.top + origin.y, b.right + origin.x, b.bottom + origin.y};
    b = intersect(b, limit);
    if (b.right <= b.left || b.bottom <= b.top || !cairo_ready()) return m;
    int w = b.right - b.left, h = b.bottom - b.top;
    cairo_surface_t* surface = library->image_surface_create(CAIRO_FORMAT_A8, w, h);
    if (library->surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        library->surface_destroy(surface);
        return m;
    }
    cairo_t* cr = library->create(surface);
    library->set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // Moves device coordinates to the surface's own corner. With origin.x 100 and b.left 90, a
    // shape at x 5 is drawn at 15 on the surface, which is framebuffer column 105.
    library->translate(cr, origin.x - b.left, origin.y - b.top);
    TraceShape(cr, s);
    paint(cr);
    library->destroy(cr);
    // Cairo must finish its pending drawing before the pixels are read directly.
    library->surface_flush(surface);
    m.box = b;
    m.cover.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const unsigned char* data = library->image_surface_get_data(surface);
    int stride = library->image_surface_get_stride(surface);
    // Copied row by row because cairo pads its rows: an A8 surface 5 pixels wide has a stride of
    // 8, while cover is packed at exactly w bytes a row.
    for (int y = 0; y < h; ++y)
        std::copy(data + static_cast<size_t>(y) * static_cast<size_t>(stride),
                  data + static_cast<size_t>(y) * static_cast<size_t>(stride) + w,
                  m.cover.begin() + static_cast<ptrdiff_t>(y) * w);
    library->surface_destroy(surface);
    return m;
}

}  // namespace

// Only adds the path to cr in device coordinates; filling or stroking it is up to the caller. The
// inset pulls box shapes inwards on each side and has no effect on points.
void TraceShape(cairo_t* cr, const Shape& s) {
    if (!cairo_ready()) return;
    double l = s.box.left + s.inset, t = s.box.top + s.inset;
    double r = s.box.right - s.inset, b = s.box.bottom - s.inset;
    switch (s.type) {
        case Shape::Box:
            library->rectangle(cr, l, t, r - l, b - t);
            break;
        case Shape::Polyline:
        case Shape::Polygon:
            for (size_t i = 0; i < s.points.size(); ++i) {
                // Points name pixels, so the path runs through their centres, not their top left
                // corners.
                double x = s.points[i].x + 0.5, y = s.points[i].y + 0.5;
                if (i == 0)
                    library->move_to(cr, x, y);
                else
                    library->line_to(cr, x, y);
            }
            if (s.type == Shape::Polygon) library->close_path(cr);
            break;
        case Shape::Ellipse:
        case Shape::RoundRect: {
            bool ellipse = s.type == Shape::Ellipse;
            double rx = ellipse ? (r - l) / 2 : std::min(s.corner_w / 2.0, (r - l) / 2);
            double ry = ellipse ? (b - t) / 2 : std::min(s.corner_h / 2.0, (b - t) / 2);
            // Scaling by a zero radius would give cairo a matrix it can't invert and put the
            // context into an error state. A shape without room for corners becomes a plain
            // rectangle.
            if (rx <= 0 || ry <= 0) {
                library->rectangle(cr, l, t, r - l, b - t);
                break;
            }
            // A quarter of the unit circle, stretched to rx by ry. The scale is undone right after
            // the arc, since the path keeps its points but a later stroke would otherwise have its
            // width stretched too.
            auto corner = [&](double x, double y, double a0) {
                library->save(cr);
                library->translate(cr, x, y);
                library->scale(cr, rx, ry);
                library->arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
                library->restore(cr);
            };
            // Starts afresh, so no line leads in from an earlier point. The corners then go
            // clockwise from the top right, and arc itself adds the straight edge from the end of
            // the previous one.
            library->new_sub_path(cr);
            corner(r - rx, t + ry, -M_PI / 2);
            corner(r - rx, b - ry, 0);
            corner(l + rx, b - ry, M_PI / 2);
            corner(l + rx, t + ry, M_PI);
            library->close_path(cr);
            break;
        }
    }
}

Mask FillMask(const Shape& s, POINT origin, const RECT& limit, bool winding) {
    return render(s, origin, limit, 1, [&](cairo_t* cr) {
        library->set_fill_rule(cr, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
        library->fill(cr);
    });
}

Mask StrokeMask(const Shape& s, POINT origin, const RECT& limit, int width, int style) {
    if (width < 1) width = 1;
    // Half the pen lies outside the path, and two more pixels leave room for rounding: a width of
    // 5 pads by 4.
    return render(s, origin, limit, width / 2 + 2, [&](cairo_t* cr) {
        library->set_line_width(cr, width);
        library->set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        library->set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        if (style >= PS_DASH && style <= PS_DASHDOTDOT) {
            const Dashes& d = kDashes[style];
            double dashes[6];
            // Wide pens stretch the pattern with half their width, so a dotted pen 4 wide has
            // dashes and gaps of 6 instead of 3.
            for (int i = 0; i < d.count; ++i) dashes[i] = d.lengths[i] * (width > 1 ? width / 2.0 : 1.0);
            // Round caps would lengthen each dash by half the pen's width at both ends and eat
            // into the gaps.
            library->set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            library->set_dash(cr, dashes, d.count, 0);
        }
        library->stroke(cr);
    });
}

// Positions beyond the mask's box count as unset, so a set pixel on the edge of the box is kept.
// Only the four direct neighbours matter; a gap touching at a corner alone makes no outline. The
// result is read from m and written to out, so pixels already cleared don't affect their
// neighbours.
Mask Boundary(const Mask& m) {
    Mask out = m;
    int w = m.box.right - m.box.left, h = m.box.bottom - m.box.top;
    auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && m.cover[static_cast<size_t>(y) * w + x];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y) * w + x;
            out.cover[i] = m.cover[i] && !(in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1));
        }
    return out;
}

// The two boxes may differ, so only their overlap is walked, in framebuffer coordinates, and m
// keeps its box even if no pixel is left.
void Subtract(Mask& m, const Mask& other) {
    if (m.empty() || other.empty()) return;
    RECT r = intersect(m.box, other.box);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (other.at(x, y))
                m.cover[static_cast<size_t>(y - m.box.top) * static_cast<size_t>(m.box.right - m.box.left) +
                        (x - m.box.left)] = 0;
}

// Bresenham's line for all directions, with dy held negative so that one error term serves both
// axes. From (0,0) to (3,1) it starts with err 2 and draws (0,0), (1,0) and (2,1), then stops on
// reaching b. If a equals b, nothing is drawn and the dash doesn't advance.
void RasterLine(RasterTarget& t, POINT a, POINT b, const Source& src, int rop2, DashState& dash) {
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    int x = a.x, y = a.y;
    RECT box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
    const auto& rects = t.visible.rects();
    bool simple = rects.size() == 1;
    // With a single visible rectangle the clip test comes down to four comparisons against a box
    // worked out once, instead of a region lookup for each pixel.
    RECT only = simple ? intersect(rects[0], box) : RECT{};
    while (x != b.x || y != b.y) {
        if (dash_on(dash) && !src.skip(x, y)) {
            bool inside = simple ? (x >= only.left && x < only.right && y >= only.top && y < only.bottom)
                                 : t.visible.contains(x, y);
            if (inside) {
                uint32_t& px = t.fb->row(y)[x];
                px = ApplyRop2(rop2, src.at(x, y), px);
            }
        }
        // Counts clipped and skipped pixels too, so the pattern stays fixed to the line however
        // much of it is visible.
        ++dash.position;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

}  // namespace wince::gdi
