// Pixel masks of shapes (through cairo without antialiasing, sampling pixel
// centres) and the exact one-pixel lines of pens.
#pragma once
#include "wince/gdi/canvas.h"
#include "wince/gdi/raster.h"

namespace wince::gdi {

// Pixels whose centres lie inside the shape, in framebuffer coordinates
// (the shape is in device coordinates, moved by origin), limited to limit.
Mask FillMask(const Shape& s, POINT origin, const RECT& limit, bool winding);
// Pixels a pen of the given width and style covers along the shape's outline.
Mask StrokeMask(const Shape& s, POINT origin, const RECT& limit, int width, int style);
// The pixels of a mask that touch a pixel outside it (a one-pixel outline).
Mask Boundary(const Mask& m);
// m minus the set pixels of other.
void Subtract(Mask& m, const Mask& other);

// A one-pixel line from a to b, b itself left out (framebuffer coordinates),
// with the dash pattern of a pen style carried along in phase.
struct DashState {
    int style = PS_SOLID;
    int position = 0;
};
void RasterLine(RasterTarget& t, POINT a, POINT b, const Source& src, int rop2, DashState& dash);

}  // namespace wince::gdi
