// Interim service: filling an area with a picture, until the control toolkit's background painter is built.
#pragma once
#include "wince/api/types.h"

struct BrushRecord;
struct DrawingContext;

// With an empty path fills the logical rectangle with the brush; otherwise
// draws the picture of the path over it (the tiling phase set by the
// caller). Nothing is drawn when the picture cannot be opened.
void FillWithPicture(DrawingContext* context, const RECT* rect, const char* path, BrushRecord* brush);
