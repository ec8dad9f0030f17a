/*
 * Frames the item with one of two cached brushes and draws the focus rectangle last, so the frame
 * cannot cover it.
 */
#include "formatdialogs/item_frame.h"

#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"

void DrawItemFrame(DrawingContext* context, const RECT* rect, int32_t thickness, int selected, int focus) {
    FrameRectangle(context, rect->left, rect->top, rect->right, rect->bottom, thickness, thickness,
                   CachedBrush(selected ? kBrushBlack : kBrushShading));
    if (focus) DrawFocusRectangle(context, rect);
}
