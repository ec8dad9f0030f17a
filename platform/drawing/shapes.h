// Shapes, fills, icons and bitmaps drawn in the logical units of a context.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// Only pointers to these are passed here, so the headers that define them need not be included.
struct DrawingContext;
struct PenRecord;
struct BrushRecord;

// The border sizes are logical too; a border too thin for the device is still drawn one pixel
// wide.
int FrameRectangle(DrawingContext* context, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   int32_t borderWidth, int32_t borderHeight, BrushRecord* brush);
void FillRectangleWith(DrawingContext* context, const RECT* rect, BrushRecord* brush);
// Takes device coordinates, with the corners in any order.
void FillDeviceRectangle(DrawingContext* context, int32_t left, int32_t top, int32_t right, int32_t bottom,
                         BrushRecord* brush);
void FillRegionWith(DrawingContext* context, HRGN region, BrushRecord* brush);
// Uses the brush and pen current in the context, unlike the shapes below, which are given theirs.
void DrawRectangle(DrawingContext* context, int32_t left, int32_t top, int32_t right, int32_t bottom);
void DrawEllipse(DrawingContext* context, int32_t left, int32_t top, int32_t right, int32_t bottom, PenRecord* pen,
                 BrushRecord* brush);
void DrawRoundRectangle(DrawingContext* context, int32_t left, int32_t top, int32_t right, int32_t bottom,
                        int32_t cornerWidth, int32_t cornerHeight, PenRecord* pen, BrushRecord* brush);
void DrawPolygon(DrawingContext* context, const POINT* points, int count, PenRecord* pen, BrushRecord* brush);
// transform 0: the points are already device coordinates.
void DrawPolygonEx(DrawingContext* context, const POINT* points, int count, PenRecord* pen, BrushRecord* brush,
                   int transform);
// Sets where the next DrawLineTo begins.
int MovePenTo(DrawingContext* context, int32_t x, int32_t y);
void DrawLineTo(DrawingContext* context, int32_t x, int32_t y);
// Drawing the same frame again removes it.
void DrawFocusRectangle(DrawingContext* context, const RECT* rect);
void DrawFocusRectangleColour(DrawingContext* context, const RECT* rect, int sysColourIndex);
void DrawDragFrame(DrawingContext* context, const RECT* rect, int thick);
// A null deviceClip draws without a clip; normal 0 gives the embossed look.
int DrawIconAt(DrawingContext* context, int32_t x, int32_t y, HICON icon, const RECT* deviceClip, int normal);
int DrawIconAtPoint(DrawingContext* context, int32_t x, int32_t y, HICON icon);
// With tile set, width and height give the area to cover and the bitmap keeps its own pixel size.
// Returns 0 on failure.
int DrawBitmapScaled(DrawingContext* context, int32_t x, int32_t y, int32_t width, int32_t height, int tile,
                     HBITMAP bitmap);
// The size is in device pixels and nothing is scaled; the result is 1 even if nothing was drawn.
int BlitBitmapAt(DrawingContext* context, int32_t x, int32_t y, int32_t deviceWidth, int32_t deviceHeight,
                 HBITMAP bitmap);
// The brush belongs to the window class, so the caller must not delete it.
HBRUSH GetWindowClassBackground(HWND window);
// The phase of tiled bitmaps, set by the painters that tile backgrounds.
void SetBitmapTilePhase(int32_t x, int32_t y);
