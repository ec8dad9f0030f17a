// What both rulers share: the scale for a zoom, the drag state that the
// rulers and the object tools use while something is dragged, and the
// rectangle that shows a guide being dragged over the page.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DrawingContext;

// RulerDrag::kind
constexpr int32_t kRulerDragNone = 0;
constexpr int32_t kRulerDragGuide = 1;
constexpr int32_t kRulerDragLeftIndent = 12;
constexpr int32_t kRulerDragFirstIndent = 13;
constexpr int32_t kRulerDragRightIndent = 14;
constexpr int32_t kRulerDragTabStop = 15;
constexpr int32_t kRulerDragBothIndents = 18;

struct RulerDrag {
    int32_t kind;
    int16_t rect[4];              // left, top, right, bottom in document units of the page
    int32_t value;                // the snapped value, units
    int32_t markerX;              // -1 none
    int32_t limitLow, limitHigh;  // pixels
    int32_t tabIcon;              // kind of the tab icon in hand
    int32_t page;                 // of a guide drag, -1 none
    int32_t rectShown;            // the rectangle is drawn on the view
};

RulerDrag& TheRulerDrag();

struct RulerScale {
    int32_t subdivisions;   // ticks per inch or centimetre
    int32_t labelInterval;  // numbers every n units
};

// 1 when the program measures in centimetres.
bool MetricUnits();
// Document units to pixels at a zoom, rounded.
int32_t RulerPixels(int32_t units, int32_t pixelsPerInch, int32_t zoom);
RulerScale ComputeRulerScale(int32_t zoom, int32_t pixelsPerInch, bool metric);
// The step between two ticks in 16.16 fixed-point document units.
int64_t RulerTickStep(const RulerScale& scale, bool metric);
// Draws the drag rectangle inverted; drawing it twice erases it.
void DrawDragRectangle(DrawingContext* context);
// Ends any drag: the state the view resets when its tool changes.
void ResetRulerDrag();
// The small font of the ruler numbers.
HFONT RulerFont();
