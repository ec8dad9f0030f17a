// Interim service: the bounds of a rotated rectangle, until picture files are built.
#include "pictures/rotated_bounds.h"

#include <algorithm>
#include <cmath>

void GetRotatedBounds(int32_t x, int32_t y, int32_t width, int32_t height, int32_t angle, RECT* out) {
    const double radians = (angle % 36000) * 3.14159265358979323846 / 18000.0;
    // Quarter turns come out exact.
    const double c = std::round(std::cos(radians) * 1e12) / 1e12, s = std::round(std::sin(radians) * 1e12) / 1e12;
    const double corners[4][2] = {{0, 0},
                                  {static_cast<double>(width), 0},
                                  {0, static_cast<double>(height)},
                                  {static_cast<double>(width), static_cast<double>(height)}};
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const auto& corner : corners) {
        // The page's y runs down: counter-clockwise on the page is y' = -x sin + y cos.
        const double px = corner[0] * c + corner[1] * s, py = -corner[0] * s + corner[1] * c;
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
    }
    out->left = x + static_cast<LONG>(std::lround(left));
    out->top = y + static_cast<LONG>(std::lround(top));
    out->right = x + static_cast<LONG>(std::lround(right));
    out->bottom = y + static_cast<LONG>(std::lround(bottom));
}
