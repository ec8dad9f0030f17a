/*
 * Serves a 32-bit millisecond count, wrapping after about 49.7 days, from the monotonic clock or
 * from a stored value that AdvanceClock moves.
 */
#include "wince/user/clock.h"

#include <time.h>

namespace wince::user {
namespace {

bool manual = false;
uint32_t manual_now = 0;

uint32_t RealNow() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u +
                                 static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

}  // namespace

uint32_t NowMs() { return manual ? manual_now : RealNow(); }

void SetManualClock(bool on) {
    // Continues from real time; switching on again keeps the advanced time.
    if (on && !manual) manual_now = RealNow();
    manual = on;
}

bool ManualClock() { return manual; }

void AdvanceClock(uint32_t ms) {
    if (manual) manual_now += ms;
}

}  // namespace wince::user
