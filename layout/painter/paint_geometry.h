// Snapping logical positions of a (possibly turned) drawing context to whole
// device pixels, and the length of one pixel in logical units.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DrawingContext;

// The point converted to device pixels and back.
void SnapToDevice(const DrawingContext* context, int32_t* x, int32_t* y);
// Snaps a logical rectangle to whole device pixels: the top-left corner
// converted to device and back, width and height each at least one pixel.
void RectToDevice(const DrawingContext* context, RECT* rect);
// A logical length along x or y rounded to whole pixels, at least one.
int32_t WholePixelsX(const DrawingContext* context, int32_t length);
int32_t WholePixelsY(const DrawingContext* context, int32_t length);
// One device pixel in logical units along x or y.
inline int32_t PixelX(const DrawingContext* context) { return WholePixelsX(context, 0); }
inline int32_t PixelY(const DrawingContext* context) { return WholePixelsY(context, 0); }
