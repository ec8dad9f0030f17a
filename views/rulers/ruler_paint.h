// Drawing the rulers: the grey band with its frame, the scale, and the
// markers of the horizontal ruler (indents, tab stops, default tab marks).
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct HorizontalRuler;
struct VerticalRuler;

void PaintHorizontalRuler(const HorizontalRuler* ruler, HDC dc);
void PaintVerticalRuler(const VerticalRuler* ruler, HDC dc);
// A tab stop's icon for a stop at x (kind 0 left, 1 centred, 2 right, 3 decimal).
void PaintTabIcon(HDC dc, int kind, int32_t x);
// An indent marker (ruler drag kinds 12, 13, 14, 18) at x; a mixed value shows hollow.
void PaintIndentMarker(HDC dc, int kind, int32_t x, int hollow);
