/*
 * Rounds logical positions and lengths to whole device pixels by converting them to device units
 * and back.
 */
#include "layout/painter/paint_geometry.h"

#include "platform/drawing/drawing_context.h"

void SnapToDevice(const DrawingContext* context, int32_t* x, int32_t* y) {
    POINT p = {*x, *y};
    TransformPoints(context, &p, 1);
    DeviceToLogicalPoints(context, &p, 1);
    *x = p.x;
    *y = p.y;
}

int32_t WholePixelsX(const DrawingContext* context, int32_t length) {
    // With 15 units to a pixel, a length of 20 gives 15; zero and negative lengths also give one
    // pixel, 15.
    int32_t pixels = LogicalLengthToDeviceX(context, length);
    return DeviceLengthToLogicalX(context, pixels < 1 ? 1 : pixels);
}

int32_t WholePixelsY(const DrawingContext* context, int32_t length) {
    int32_t pixels = LogicalLengthToDeviceY(context, length);
    return DeviceLengthToLogicalY(context, pixels < 1 ? 1 : pixels);
}

void RectToDevice(const DrawingContext* context, RECT* rect) {
    // The size is rounded apart from the corner, so equal sizes stay equal wherever the rectangle
    // lies.
    const int32_t width = WholePixelsX(context, rect->right - rect->left);
    const int32_t height = WholePixelsY(context, rect->bottom - rect->top);
    int32_t x = rect->left, y = rect->top;
    SnapToDevice(context, &x, &y);
    *rect = RECT{x, y, x + width, y + height};
}
