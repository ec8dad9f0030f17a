// Vector drawing targets (the printer's PDF pages). A raster context draws
// pixels itself; a vector context hands shapes, glyph runs and images to its
// canvas in device coordinates. Raster operations that need the destination
// pixels have no vector form: canvases draw the copying operations and leave
// out the ones that only invert or combine.
#pragma once
#include <string>
#include <vector>

#include "wince/gdi/dc.h"

typedef struct _cairo cairo_t;

namespace wince::gdi {

// A shape in device coordinates. Box, Ellipse and RoundRect fill the pixels
// of their box (right and bottom excluded), their edges moved in by inset
// (0.5 puts an outline through the centres of the outermost pixels);
// polylines and polygons run through the centres of their points' pixels.
struct Shape {
    enum Type { Box, Polyline, Polygon, Ellipse, RoundRect };
    Type type = Box;
    RECT box{};  // Box, Ellipse, RoundRect
    int corner_w = 0, corner_h = 0;
    double inset = 0;
    std::vector<POINT> points;  // Polyline, Polygon
};

// Adds the shape's path to a cairo context, for the raster masks (the PDF canvas writes the same path).
void TraceShape(cairo_t* cr, const Shape& s);

// One run of positioned glyphs in one font.
struct FontInstance;
struct GlyphRun {
    FontInstance* font = nullptr;
    std::vector<unsigned> glyphs;
    std::vector<double> x, y;  // device positions of each glyph origin
    std::u16string text;       // one character a glyph, for searchable text
    COLORREF colour = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void fill(const Dc& dc, const Shape& shape, const Brush& brush, int rop) = 0;
    virtual void stroke(const Dc& dc, const Shape& shape, const Pen& pen, int rop) = 0;
    virtual void glyphs(const Dc& dc, const GlyphRun& run) = 0;
    // Copies pixels (0x00RRGGBB) into a device rectangle, scaling as needed.
    virtual void image(const Dc& dc, const RECT& dest, const Framebuffer& src, const RECT& src_rect) = 0;
};

}  // namespace wince::gdi
