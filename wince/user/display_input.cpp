/*
 * Routes each kind of screen input to one call on the input queue, the manual clock or the
 * text-source switch, and gathers the caret area and cursor id that the display draws over the
 * screen. It keeps no state of its own: input goes in here and is turned into messages later, when
 * the queue is read.
 */
#include "wince/user/display_input.h"

#include "wince/user/caret.h"
#include "wince/user/clock.h"
#include "wince/user/cursor_state.h"
#include "wince/user/input_queue.h"

namespace wince::user {

bool DeliverDisplayInput(const DisplayInput& input) {
    switch (input.kind) {
        case DisplayInput::Kind::Key:
            QueueKey(input.virtualKey, input.down);
            return true;
        case DisplayInput::Kind::Char:
            QueueChar(input.character);
            return true;
        case DisplayInput::Kind::Pen:
            QueuePen(input.action, input.button, input.x, input.y);
            return true;
        case DisplayInput::Kind::Wheel:
            QueueWheel(input.x, input.y, input.delta);
            return true;
        case DisplayInput::Kind::Wait:
            if (!ManualClock()) return false;
            // Tests own the time: waiting means the time moves on.
            AdvanceClock(input.ms);
            return true;
        case DisplayInput::Kind::TypesText:
            SetDisplaySuppliesText(true);
            return true;
    }
    // Reached only with a kind outside the enumeration, because every case above returns.
    return false;
}

ScreenOverlay CurrentScreenOverlay() { return {CaretShownArea(), CurrentCursorId()}; }

}  // namespace wince::user
