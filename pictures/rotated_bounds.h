// Interim service: the bounds of a rotated rectangle, until picture files are built.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// The smallest rectangle holding (x, y, width, height) turned about (x, y)
// by angle (1/100 degree, counter-clockwise on the page).
void GetRotatedBounds(int32_t x, int32_t y, int32_t width, int32_t height, int32_t angle, RECT* out);
