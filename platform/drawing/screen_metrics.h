// The screen metrics all view scaling uses, and the one reference context
// through which window-less views draw and measure. The views set both up at
// start-up; the formatter and the painter read them.
#pragma once
#include <cstdint>

struct DrawingContext;

constexpr int32_t kReferenceContextHeight = 250;
constexpr int32_t kReferenceResolution = 1200;

struct ScreenMetrics {
    int32_t pixelsPerInchX;
    int32_t pixelsPerInchY;
    int32_t referenceWidth;
    int32_t referenceHeight;
};

DrawingContext*& ReferenceContext();
ScreenMetrics& TheScreenMetrics();

// A length in document units at the zoom (units per inch) rounded to whole
// device pixels of the resolution.
uint32_t RoundToDevicePixels(uint32_t length, uint32_t pixelsPerInch, uint32_t zoom);
