#include "document/objects/grid_snapping.h"

#include "document/model/document.h"

namespace {

constexpr int kFixedShift = 16;

// Division rounding toward minus infinity: a value left of the origin must
// not step toward it, nor wrap as it would in unsigned arithmetic.
int64_t FloorDivide(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int32_t Snap(const Document* document, int32_t value, int32_t step) {
    return document->fileSettings.snapToGrid ? RoundToGrid(value, step) : value;
}

}  // namespace

int32_t RoundToGrid(int32_t value, int32_t step) {
    if (step <= 0) return value;
    const int64_t steps = FloorDivide((int64_t{value} << kFixedShift) + step / 2, step);
    const int64_t fixedHalf = int64_t{1} << (kFixedShift - 1);
    return static_cast<int32_t>(FloorDivide(steps * step + fixedHalf, int64_t{1} << kFixedShift));
}

int32_t SnapXToGrid(const Document* document, int32_t x) { return Snap(document, x, document->fileSettings.gridX); }

int32_t SnapYToGrid(const Document* document, int32_t y) { return Snap(document, y, document->fileSettings.gridY); }
