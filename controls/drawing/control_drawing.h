// Drawing shared by the controls, dialogs, strips and some document objects:
// the bevelled frame of a button, the sunken border of a field, the dialog
// background and small glyphs, each in the user's display look.
#pragma once
#include <cstdint>

#include "platform/drawing/pens_brushes.h"  // the shared pens and brushes the controls draw with
#include "wince/api/types.h"

struct DrawingContext;

// The display look the user chose (one of 1, 2, 4, 8, 16).
uint32_t DisplayStyle();
inline bool DisplayIs(uint32_t mask) { return (DisplayStyle() & mask) != 0; }

void DrawBevel(DrawingContext* context, const RECT* rect, int isDefault, int pressed, int enabled, int checkState,
               int squareCorners, int plainPush);
// Two-pixel sunken border; right and bottom inclusive.
void DrawSunkenFrame(DrawingContext* context, int32_t left, int32_t top, int32_t right, int32_t bottom);
void PaintDialogBackground(DrawingContext* context, const RECT* rect);
void DrawComboGlyph(DrawingContext* context, int32_t x, int32_t y, int enabled);
void DrawIconCell(DrawingContext* context, const RECT* rect, int pressed, int noBevel, int faceFilled, int flatCell,
                  uint32_t style, HICON icon);

// Fills a rectangle (device pixels, right and bottom exclusive) with a shared brush.
void FillWithBrush(DrawingContext* context, int32_t left, int32_t top, int32_t right, int32_t bottom, int brushIndex);
// Draws a pixel map whose rows start at (x, y): letters name shared brushes
// (T window text, S shadow, H highlight, K window frame, F face, b window
// background); any other character leaves its pixel untouched.
void DrawPixelMap(DrawingContext* context, int32_t x, int32_t y, const char* const* rows, int rowCount);
// A line with a shared pen from (x0, y0) to (x1, y1), the end point left out.
void DrawPenLine(DrawingContext* context, int penIndex, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
