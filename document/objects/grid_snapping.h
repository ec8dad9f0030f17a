// The document's object grid: positions pulled to the nearest step of the
// grid (16.16 fixed-point lengths in 1/1200 inch) while the grid is on.
#pragma once
#include <cstdint>

struct Document;

// The multiple of the step nearest to the value (halves upward), also for
// values left of or above the page's origin; a step of 0 or less is no grid.
int32_t RoundToGrid(int32_t value, int32_t step);
// With the document's grid on, the value rounded to its x or y step; else unchanged.
int32_t SnapXToGrid(const Document* document, int32_t x);
int32_t SnapYToGrid(const Document* document, int32_t y);
