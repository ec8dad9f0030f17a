#include "interchange/rtf_units.h"

#include <algorithm>
#include <climits>

#include "base/numbers/muldiv.h"

int32_t RtfTwips(int32_t twips) {
    // Lengths beyond this would wrap in the conversion; no length of a page comes near it.
    constexpr int32_t kLargestTwips = INT32_MAX / 1200;
    return MulDivRound(std::clamp(twips, -kLargestTwips, kLargestTwips), 1200, 1440);
}
