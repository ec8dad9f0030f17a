// How far each character's ink reaches before and beyond its advance.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct GlyphBearing {
    int32_t left;   // negative when the ink starts left of the origin
    int32_t black;  // width of the inked columns
    int32_t right;  // negative when the ink reaches beyond the advance
};

// Measures the characters first..last of the font selected in dc by drawing
// each into a bitmap; one entry per character. Returns 1.
int MeasureGlyphBearings(HDC dc, int first, int last, GlyphBearing* out);
// 1 when a pixel of column x between the rows (inclusive) is not black.
int ColumnHasInk(HDC dc, int x, int firstY, int lastY);
