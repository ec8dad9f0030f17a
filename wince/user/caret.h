// The caret is never drawn into the screen's pixels: the display inverts it
// over the picture it presents, so drawing under it cannot leave traces.
// Internal to wince/.
#pragma once
#include "wince/common/region.h"

namespace wince::user {

// The screen pixels the caret covers now (empty when hidden or in the off
// phase of its blink).
Region CaretShownArea();

}  // namespace wince::user
