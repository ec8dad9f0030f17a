// Waiting for something to do: input from the display, a request from
// another copy, or the time of the next timer.
#include <algorithm>

#include "wince/display/display.h"
#include "wince/user/clock.h"
#include "wince/user/input_queue.h"
#include "wince/user/message_queue.h"
#include "wince/user/script.h"

namespace wince::user {

void WaitForEvents(int timeout_ms) {
    uint32_t start = NowMs();
    for (;;) {
        bool served = ServeIpc(0);
        display::Pump(0);
        if (served || InputPending() || timeout_ms == 0) return;
        // The program waits: the script's next line is played now.
        if (PlayScriptStep()) return;
        // Nobody can give it any on a screen in memory, unless a script does: say so.
        if (!ScriptRunning()) display::TellWhyNothingShows();
        int elapsed = static_cast<int>(NowMs() - start);
        if (timeout_ms > 0 && elapsed >= timeout_ms) return;
        int slice = 20;  // keeps the other copies' requests and the caret blink moving
        if (timeout_ms > 0) slice = std::min(slice, timeout_ms - elapsed);
        display::Pump(slice);
    }
}

}  // namespace wince::user
