// Lines, rectangles, ellipses, polygons, fills and single pixels.
#include <algorithm>

#include "wince/gdi/draw_op.h"
#include "wince/gdi/shape_masks.h"
#include "wince/gdi/sys_colour_brushes.h"

namespace wince::gdi {

// The common way to fill a rectangle given in device coordinates. A canvas gets it as a shape;
// otherwise it is moved to framebuffer coordinates, filled, and reported through touch. Empty or
// reversed rectangles are dropped here, which lets callers pass bands that have shrunk to nothing.
void FillDeviceRect(DrawOp& op, const RECT& device, const Brush& brush, int rop2) {
    if (device.right <= device.left || device.bottom <= device.top) return;
    if (op.canvas()) {
        Shape s;
        s.box = device;
        op.canvas()->fill(op.dc(), s, brush, rop2);
        return;
    }
    Source src;
    // A brush that yields no source paints nothing and leaves nothing touched.
    if (!BrushSource(op.dc(), &brush, op.target(), src)) return;
    RECT fb = op.to_fb(device);
    FillRectRop2(op.target(), fb, src, rop2);
    op.touch(fb);
}

}  // namespace wince::gdi

using namespace wince;
using namespace wince::gdi;

namespace {

RECT ordered(RECT r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

bool pen_draws(const Pen* pen) { return pen && pen->log.lopnStyle != PS_NULL; }
// Widths of zero or less mean the thinnest pen, one pixel. The pen must not be null, so pen_draws
// has to be asked first.
int pen_width(const Pen* pen) { return pen->log.lopnWidth.x < 1 ? 1 : pen->log.lopnWidth.x; }

Source pen_source(DrawOp& op, const Pen& pen) {
    return SolidSource(ToPixel(pen.log.lopnColor & 0xFFFFFF), op.target());
}

// Paints with the context's own raster operation, unlike FillRect and its relatives, which pass
// R2_COPYPEN.
void paint_mask(DrawOp& op, const Mask& m, const Source& src) {
    if (m.empty()) return;
    FillMaskRop2(op.target(), m, src, op.dc().state.rop2);
    op.touch(m.box);
}

// Masks needn't be larger than the box around the visible area, which keeps big shapes cheap.
RECT limit_of(DrawOp& op) { return op.target().visible.bounds(); }

// Open lines through device points with the current pen.
void draw_lines(DrawOp& op, const std::vector<POINT>& points) {
    const Pen* pen = op.dc().state.pen;
    if (!pen_draws(pen) || points.size() < 2) return;
    Shape s;
    s.type = Shape::Polyline;
    s.points = points;
    if (op.canvas()) {
        op.canvas()->stroke(op.dc(), s, *pen, op.dc().state.rop2);
        return;
    }
    Source src = pen_source(op, *pen);
    // Wide lines are stroked as one mask, so a pixel where two segments meet is painted once. That
    // matters for raster operations that depend on what is already there.
    if (pen_width(pen) > 1) {
        paint_mask(
            op, StrokeMask(s, op.target().origin, limit_of(op), pen_width(pen), static_cast<int>(pen->log.lopnStyle)),
            src);
        return;
    }
    // One dash state serves the whole line, so the pattern runs on around the corners instead of
    // starting again at each point.
    DashState dash{static_cast<int>(pen->log.lopnStyle), 0};
    for (size_t i = 1; i < points.size(); ++i) {
        // RasterLine leaves out its end point. The next segment begins there and draws it, so
        // joints are painted once and the very last point stays unpainted.
        POINT a = op.to_fb(points[i - 1]), b = op.to_fb(points[i]);
        RasterLine(op.target(), a, b, src, op.dc().state.rop2, dash);
        op.touch(RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1});
    }
}

// A closed shape: its inside with the current brush, its outline with the current pen.
void draw_closed(DrawOp& op, Shape fill_shape, Shape outline_shape) {
    // A null pen or brush, or one of the null style, drops out here, so either half of the shape
    // can be missing.
    const DcState& st = op.dc().state;
    const Pen* pen = pen_draws(st.pen) ? st.pen : nullptr;
    const Brush* brush = st.brush && st.brush->log.lbStyle != BS_NULL ? st.brush : nullptr;
    if (op.canvas()) {
        if (brush) op.canvas()->fill(op.dc(), fill_shape, *brush, st.rop2);
        if (pen) op.canvas()->stroke(op.dc(), outline_shape, *pen, st.rop2);
        return;
    }
    bool winding = st.poly_fill == WINDING;
    // One pixel beyond what is visible: the outline of a shape that reaches past
    // the clip is its own edge, never the edge of the clip.
    const RECT limit = limit_of(op);
    // With visible columns 0 to 99 the mask may reach column 100. A shape running on to 150 is cut
    // there, and the false edge Boundary finds at column 100 lies just outside what is shown.
    const RECT around{limit.left - 1, limit.top - 1, limit.right + 1, limit.bottom + 1};
    Mask area = FillMask(fill_shape, op.target().origin, around, winding);
    Mask outline;
    if (pen && pen_width(pen) > 1) {
        outline = StrokeMask(outline_shape, op.target().origin, limit_of(op), pen_width(pen),
                             static_cast<int>(pen->log.lopnStyle));
    } else if (pen) {
        // Taking the thin outline from the filled area itself makes the two fit exactly, with no
        // gap or overlap from rounding along a curve.
        outline = Boundary(area);
    }
    Source src;
    if (brush && BrushSource(op.dc(), brush, op.target(), src)) {
        Mask inside = area;
        // The brush stays off the outline's pixels. With an exclusive-or operation, painting both
        // there would mix brush and pen colours.
        Subtract(inside, outline);
        paint_mask(op, inside, src);
    }
    if (!pen) return;
    // A wide pen's dashes are already in its mask, so only thin dashed pens go on to the stroke
    // below.
    if (pen->log.lopnStyle == PS_SOLID || pen->log.lopnStyle == PS_INSIDEFRAME || pen_width(pen) > 1) {
        paint_mask(op, outline, pen_source(op, *pen));
        return;
    }
    // A dashed one-pixel outline follows the shape's outline path.
    paint_mask(op, StrokeMask(outline_shape, op.target().origin, limit_of(op), 1, static_cast<int>(pen->log.lopnStyle)),
               pen_source(op, *pen));
}

// Filling uses an inset of 0, outlines one of 0.5. A box from 10 to 20 then has its outline path
// from 10.5 to 19.5, through the centres of its first and last pixels, 10 and 19.
Shape box_shape(Shape::Type type, const RECT& box, double inset) {
    Shape s;
    s.type = type;
    s.box = box;
    s.inset = inset;
    return s;
}

}  // namespace

// Fails only for a bad context, rectangle or brush. A valid context that can't be drawn on at the
// moment still reports success. FindBrush also takes system colour values, so the handle needn't
// be a brush object.
int FillRect(HDC hdc, const RECT* rect, HBRUSH handle) {
    DrawOp op(hdc);
    Brush* brush = FindBrush(handle);
    if (!op.valid() || !rect || !brush) return 0;
    if (op.ok()) FillDeviceRect(op, ToDevice(op.dc(), *rect), *brush, R2_COPYPEN);
    return 1;
}

// Four bands one pixel thick. Top and bottom take the full width and the sides only the rows
// between, so a 5 by 3 frame paints 5 + 5 + 1 + 1 pixels and none twice.
int FrameRect(HDC hdc, const RECT* rect, HBRUSH handle) {
    DrawOp op(hdc);
    Brush* brush = FindBrush(handle);
    if (!op.valid() || !rect || !brush) return 0;
    RECT r = ToDevice(op.dc(), *rect);
    if (!op.ok() || r.right <= r.left || r.bottom <= r.top) return 1;
    FillDeviceRect(op, RECT{r.left, r.top, r.right, r.top + 1}, *brush, R2_COPYPEN);
    if (r.bottom - r.top > 1) FillDeviceRect(op, RECT{r.left, r.bottom - 1, r.right, r.bottom}, *brush, R2_COPYPEN);
    // For a frame one or two pixels high this band has no rows, and FillDeviceRect ignores it.
    FillDeviceRect(op, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, *brush, R2_COPYPEN);
    if (r.right - r.left > 1)
        FillDeviceRect(op, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, *brush, R2_COPYPEN);
    return 1;
}

// The result depends only on the pixels already there, so an empty source will do and a second
// call brings the old picture back.
BOOL InvertRect(HDC hdc, const RECT* rect) {
    DrawOp op(hdc);
    if (!op.valid() || !rect) return FALSE;
    if (!op.raster()) return TRUE;  // nothing to invert on paper
    RECT fb = op.to_fb(ToDevice(op.dc(), *rect));
    FillRectRop3(op.target(), fb, Source{}, 0x55);
    op.touch(fb);
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    DrawOp op(hdc);
    if (!op.valid() || !rect) return FALSE;
    if (!op.raster()) return TRUE;
    RECT r = op.to_fb(ToDevice(op.dc(), *rect));
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    // A dotted frame: every other pixel exclusive-or'ed with the background
    // colour, the others with the text colour, so a second call erases it.
    Source dots;
    dots.solid = false;
    uint32_t zero = ToPixel(op.dc().state.text_colour & 0xFFFFFF), one = ToPixel(op.dc().state.bk_colour & 0xFFFFFF);
    // A monochrome target holds two pixel values only, so both colours are reduced before the tile
    // is built.
    if (op.target().mono) zero = ToMono(zero), one = ToMono(one);
    // An 8 by 8 checkerboard: a tile pixel takes the text colour when its row and column add up to
    // an odd number. Entry 1 is row 0, column 1 and gets zero; entry 9 is row 1, column 1 and gets
    // one.
    for (int i = 0; i < 64; ++i) dots.tile[i] = ((i / 8 + i % 8) & 1) ? zero : one;
    RECT bands[4] = {{r.left, r.top, r.right, r.top + 1},
                     {r.left, r.bottom - 1, r.right, r.bottom},
                     {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                     {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
    // In a frame one row high, top and bottom are the same row. Drawing it twice would erase it
    // again, so only the first band is used.
    int count = r.bottom - r.top > 1 ? 4 : 1;
    for (int i = 0; i < count; ++i) {
        // Likewise for a frame one pixel wide, where the right band would cancel the left one.
        if (i == 3 && r.right - r.left < 2) break;
        FillRectRop3(op.target(), bands[i], dots, 0x5A);
    }
    op.touch(r);
    return TRUE;
}

// The position is kept in logical coordinates and converted only when a line is drawn. Nothing is
// painted, so the context alone is needed, and old may be null.
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
    Dc* dc = FindDc(hdc);
    if (!dc) return FALSE;
    if (old) *old = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pos) {
    Dc* dc = FindDc(hdc);
    if (!dc || !pos) return FALSE;
    *pos = dc->state.position;
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DrawOp op(hdc);
    if (!op.valid()) return FALSE;
    POINT from = op.dc().state.position;
    // The position moves before the drawing check, so a path of LineTo calls keeps its place even
    // when nothing can be drawn.
    op.dc().state.position = POINT{x, y};
    if (op.ok()) draw_lines(op, {ToDevice(op.dc(), from.x, from.y), ToDevice(op.dc(), x, y)});
    return TRUE;
}

// Neither reads nor moves the current position. Fewer than two points is a failure, not an empty
// drawing.
BOOL Polyline(HDC hdc, const POINT* points, int count) {
    DrawOp op(hdc);
    if (!op.valid() || !points || count < 2) return FALSE;
    std::vector<POINT> device;
    device.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) device.push_back(ToDevice(op.dc(), points[i].x, points[i].y));
    if (op.ok()) draw_lines(op, device);
    return TRUE;
}

// The path closes itself, so the first point needn't be repeated at the end. The same shape serves
// for inside and outline, as the inset doesn't apply to points.
BOOL Polygon(HDC hdc, const POINT* points, int count) {
    DrawOp op(hdc);
    if (!op.valid() || !points || count < 2) return FALSE;
    if (!op.ok()) return TRUE;
    Shape s;
    s.type = Shape::Polygon;
    for (int i = 0; i < count; ++i) s.points.push_back(ToDevice(op.dc(), points[i].x, points[i].y));
    draw_closed(op, s, s);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DrawOp op(hdc);
    if (!op.valid()) return FALSE;
    if (!op.ok()) return TRUE;
    // Put in order after the conversion, so corners given as (50, 40, 10, 20) still make a proper
    // box.
    RECT r = ordered(ToDevice(op.dc(), RECT{left, top, right, bottom}));
    // Without a pen the rectangle is one pixel smaller on the right and bottom.
    if (!pen_draws(op.dc().state.pen)) r = RECT{r.left, r.top, r.right - 1, r.bottom - 1};
    // Tested after the shrinking above: without a pen, a rectangle one pixel wide has nothing left
    // to fill.
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    draw_closed(op, box_shape(Shape::Box, r, 0), box_shape(Shape::Box, r, 0.5));
    return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
    DrawOp op(hdc);
    if (!op.valid()) return FALSE;
    if (!op.ok()) return TRUE;
    RECT r = ordered(ToDevice(op.dc(), RECT{left, top, right, bottom}));
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    Shape fill = box_shape(Shape::RoundRect, r, 0);
    // The corner size is the full width of the corner's ellipse, and its sign is ignored.
    // TraceShape halves it and limits it to half the box: on a box 30 wide, 20 gives a radius of
    // 10 and 40 gives 15.
    fill.corner_w = width < 0 ? -width : width;
    fill.corner_h = height < 0 ? -height : height;
    Shape outline = fill;
    outline.inset = 0.5;
    draw_closed(op, fill, outline);
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    DrawOp op(hdc);
    if (!op.valid()) return FALSE;
    if (!op.ok()) return TRUE;
    RECT r = ordered(ToDevice(op.dc(), RECT{left, top, right, bottom}));
    // A box without area is a success that draws nothing.
    if (r.right <= r.left || r.bottom <= r.top) return TRUE;
    draw_closed(op, box_shape(Shape::Ellipse, r, 0), box_shape(Shape::Ellipse, r, 0.5));
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    DrawOp op(hdc);
    // Unlike the shape calls, this one reports a context that can't be drawn on as a failure.
    if (!op.ok()) return CLR_INVALID;
    POINT d = ToDevice(op.dc(), x, y);
    if (op.canvas()) {
        Brush b;
        b.log = LOGBRUSH{BS_SOLID, colour & 0xFFFFFF, 0};
        Shape s;
        s.box = RECT{d.x, d.y, d.x + 1, d.y + 1};
        op.canvas()->fill(op.dc(), s, b, R2_COPYPEN);
        return colour & 0xFFFFFF;
    }
    POINT p = op.to_fb(d);
    if (!op.target().visible.contains(p.x, p.y)) return CLR_INVALID;
    uint32_t px = ToPixel(colour & 0xFFFFFF);
    // Reduced before storing, so the colour returned is the one the pixel really has and may
    // differ from the one asked for.
    if (op.target().mono) px = ToMono(px);
    op.target().fb->row(p.y)[p.x] = px;
    op.touch(RECT{p.x, p.y, p.x + 1, p.y + 1});
    return ToColorref(px);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DrawOp op(hdc);
    // A canvas has no pixels to read back, so only raster targets give a colour. Points outside
    // the visible area give CLR_INVALID as well.
    if (!op.raster()) return CLR_INVALID;
    POINT p = op.to_fb(ToDevice(op.dc(), x, y));
    if (!op.target().visible.contains(p.x, p.y)) return CLR_INVALID;
    return ToColorref(op.target().fb->row(p.y)[p.x] & 0xFFFFFF);
}

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH handle) {
    DrawOp op(hdc);
    RegionObject* region = Find<RegionObject>(rgn, Kind::Region);
    Brush* brush = FindBrush(handle);
    if (!op.valid() || !region || !brush) return FALSE;
    if (!op.ok()) return TRUE;
    // The region is taken in logical coordinates and converted one rectangle at a time. The
    // context's clipping still applies to each.
    for (const RECT& r : region->region.rects()) FillDeviceRect(op, ToDevice(op.dc(), r), *brush, R2_COPYPEN);
    return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN rgn) {
    DrawOp op(hdc);
    RegionObject* region = Find<RegionObject>(rgn, Kind::Region);
    if (!op.valid() || !region) return FALSE;
    if (!op.raster()) return TRUE;
    // A pixel covered by two rectangles would be inverted twice and come out unchanged, so this
    // relies on the region's list having no overlaps.
    for (const RECT& r : region->region.rects()) {
        RECT fb = op.to_fb(ToDevice(op.dc(), r));
        FillRectRop3(op.target(), fb, Source{}, 0x55);
        op.touch(fb);
    }
    return TRUE;
}
