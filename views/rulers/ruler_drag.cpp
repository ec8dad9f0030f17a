/*
 * Holds the one drag state that the rulers share and works out how densely a scale can be divided
 * at a given zoom. ComputeRulerScale picks the subdivisions, and RulerTickStep turns them into a
 * fixed-point step between ticks. The drag rectangle is drawn by inversion, so each drawing must
 * be paired with a second one at the same place.
 */
#include "views/rulers/ruler_drag.h"

#include <initializer_list>

#include "base/numbers/muldiv.h"
#include "base/numbers/regional_settings.h"
#include "platform/drawing/drawing_context.h"
#include "wince/api/gdi.h"

namespace {

RulerDrag rulerDrag = {kRulerDragNone, {0, 0, 0, 0}, 0, -1, 0, 0, 0, -1, 0};

}  // namespace

RulerDrag& TheRulerDrag() { return rulerDrag; }

namespace {

constexpr int32_t kMinimumTickPixels = 6;
constexpr int32_t kUnitsPerInch = 1200;
constexpr int32_t kMillimetre = 47;
constexpr int32_t kQuarterCentimetre = 75;  // also a sixteenth of an inch
constexpr int32_t kHalfCentimetre = 236;
constexpr int32_t kCentimetre = 472;
constexpr int32_t kRulerFontHeight = -9;

}  // namespace

bool MetricUnits() { return TheRegionalSettings() && TheRegionalSettings()->measureUnit == kMeasureUnitCentimetre; }

int32_t RulerPixels(int32_t units, int32_t pixelsPerInch, int32_t zoom) {
    return zoom > 0 ? MulDivRound(units, pixelsPerInch, zoom) : 0;
}

RulerScale ComputeRulerScale(int32_t zoom, int32_t pixelsPerInch, bool metric) {
    auto px = [&](int32_t units) { return RulerPixels(units, pixelsPerInch, zoom); };
    if (!metric) {
        // Takes the finest division whose ticks are at least 6 pixels apart. At zoom 1200 and 96
        // pixels per inch, 32 parts give 3 pixels and 16 parts give 6, so 16 is chosen.
        for (int32_t n : {32, 16, 8, 4, 2})
            if (px(kUnitsPerInch / n) >= kMinimumTickPixels) return {n, 1};
        return {1, 1};
    }
    if (px(kMillimetre) >= kMinimumTickPixels) return {10, 1};
    if (px(kQuarterCentimetre) >= kMinimumTickPixels) return {4, 1};
    if (px(kHalfCentimetre) >= 9) return {2, 1};
    return {1, px(kCentimetre) > 8 ? 2 : 4};
}

int64_t RulerTickStep(const RulerScale& scale, bool metric) {
    // A count below 1 is treated as 1 to avoid dividing by zero.
    const int64_t n = scale.subdivisions > 0 ? scale.subdivisions : 1;
    // A centimetre is 60000/127 units: the division keeps the fraction.
    return metric ? (int64_t{60000} << 16) / (127 * n) : (int64_t{kUnitsPerInch} << 16) / n;
}

void DrawDragRectangle(DrawingContext* context) {
    if (!context || !context->dc) return;
    RECT r = {TheRulerDrag().rect[0], TheRulerDrag().rect[1], TheRulerDrag().rect[2], TheRulerDrag().rect[3]};
    TransformRectangleOrdered(context, &r);
    // A guide is a zero-width or zero-height rectangle: it shows one pixel wide.
    if (r.right <= r.left) r.right = r.left + 1;
    if (r.bottom <= r.top) r.bottom = r.top + 1;
    PatBlt(context->dc, r.left, r.top, r.right - r.left, r.bottom - r.top, DSTINVERT);
}

void ResetRulerDrag() {
    // Nothing is drawn here: a rectangle still on the view must be erased before the call.
    TheRulerDrag().kind = kRulerDragNone;
    TheRulerDrag().markerX = -1;
    TheRulerDrag().page = -1;
    TheRulerDrag().rectShown = 0;
}

HFONT RulerFont() {
    // Created on first use and then shared by all callers, who must not delete it.
    static HFONT font;
    if (!font) {
        LOGFONTW spec = {};
        spec.lfHeight = kRulerFontHeight;
        spec.lfWeight = FW_NORMAL;
        const char16_t face[] = u"Tahoma";
        for (int i = 0; face[i]; ++i) spec.lfFaceName[i] = face[i];
        font = CreateFontIndirectW(&spec);
    }
    return font;
}
