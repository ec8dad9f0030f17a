// The window manager's clock for timers, double-clicks and caret blinking:
// the monotonic clock, or a clock that only moves when tests advance it.
// Internal to wince/.
#pragma once
#include <cstdint>

namespace wince::user {

uint32_t NowMs();
void SetManualClock(bool manual);
bool ManualClock();
void AdvanceClock(uint32_t ms);

}  // namespace wince::user
