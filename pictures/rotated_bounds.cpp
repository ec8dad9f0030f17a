/*
 * Finds the box of a turned rectangle by reducing the angle to one quadrant and adding up the
 * projections of its two sides on each axis.
 */
#include "pictures/rotated_bounds.h"

#include "base/numbers/angles.h"
#include "base/numbers/muldiv.h"

void GetRotatedBounds(int32_t x, int32_t y, int32_t w, int32_t h, int32_t angle, RECT* out) {
    angle %= kAngleFullTurn;
    if (angle < 0) angle += kAngleFullTurn;
    // A quarter turn belongs to the quadrant it ends: 9000 gives quadrant 0 with reduced 9000, so
    // w 100 and h 50 span x - 50 to x and y to y + 100.
    const int32_t quadrant = angle == 0 ? 0 : (angle - 1) / 9000;
    const int32_t reduced = angle - quadrant * 9000;
    const int32_t s = SineOfAngle(reduced), c = CosineOfAngle(reduced);
    const auto p = [](int32_t length, int32_t factor) { return MulDivRound(length, factor, kAngleUnit); };
    switch (quadrant) {
        case 0:
            *out = RECT{x - p(h, s), y, x + p(w, c), y + p(h, c) + p(w, s)};
            break;
        case 1:
            *out = RECT{x - p(w, s) - p(h, c), y - p(h, s), x, y + p(w, c)};
            break;
        case 2:
            *out = RECT{x - p(w, c), y - p(h, c) - p(w, s), x + p(h, s), y};
            break;
        default:
            *out = RECT{x, y - p(w, c), x + p(w, s) + p(h, c), y + p(h, s)};
            break;
    }
}
