// The bounding box of a turned rectangle.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// The box of the rectangle at (x, y) of width x height turned about (x, y) by
// angle (1/100 degree; positive angles turn clockwise on the page, whose y runs down).
void GetRotatedBounds(int32_t x, int32_t y, int32_t width, int32_t height, int32_t angle, RECT* out);
