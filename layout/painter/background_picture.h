// A picture file stretched over a rectangle as its background: the page
// background of a document and the background of the dialogs.
#pragma once
#include "wince/api/types.h"

struct BrushRecord;
struct DrawingContext;

// Stretches the picture file over the rectangle; with no file named fills it
// with the brush. Nothing is drawn when the picture cannot be read. Tiled
// pictures start at the tile phase the caller set.
void FillWithBackgroundPicture(DrawingContext* context, const RECT* rect, const char* pictureFile, BrushRecord* brush);
