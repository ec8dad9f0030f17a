/*
 * Keeps the shared reference context pointer and the screen metrics, both handed out by reference
 * so that callers write them in place, and rounds lengths to whole pixels.
 */
#include "platform/drawing/screen_metrics.h"

namespace {

DrawingContext* referenceContext;
ScreenMetrics screenMetrics = {96, 96, 0, kReferenceContextHeight};

}  // namespace

DrawingContext*& ReferenceContext() { return referenceContext; }
ScreenMetrics& TheScreenMetrics() { return screenMetrics; }

// Rounds to the nearest pixel and then back to units: length 100 at 96 pixels per inch and zoom
// 1440 gives 7 pixels, which come back as 105.
uint32_t RoundToDevicePixels(uint32_t length, uint32_t pixelsPerInch, uint32_t zoom) {
    if (pixelsPerInch == 0 || zoom == 0) return length;
    const uint32_t pixels = (length * pixelsPerInch + zoom / 2) / zoom;
    return (pixels * zoom + pixelsPerInch / 2) / pixelsPerInch;
}
