// The display's one way into the window manager: what happened at the screen
// comes in through DeliverDisplayInput, and what the display shows over the
// screen's pixels comes back from CurrentScreenOverlay. The display includes
// nothing else of the window manager. Internal to wince/.
#pragma once
#include <cstdint>

#include "wince/common/region.h"

namespace wince::user {

enum class PenAction { Move, Down, Up };
enum class PenButton { Left, Right, Middle };

struct DisplayInput {
    enum class Kind {
        Key,        // virtualKey went down or up
        Char,       // a UTF-16 unit typed by the desktop's keyboard layout
        Pen,        // the pen (mouse) moved, went down or came up at x, y
        Wheel,      // the wheel turned by delta at x, y
        Wait,       // the display waits up to ms for input
        TypesText,  // from now on typed text arrives as Char input
    };
    Kind kind;
    uint8_t virtualKey = 0;
    bool down = false;
    char16_t character = 0;
    PenAction action = PenAction::Move;
    PenButton button = PenButton::Left;
    int x = 0, y = 0;  // screen pixels
    int delta = 0;
    uint32_t ms = 0;
};

// Takes the input into the window manager's input queue. A Wait answers true
// when the window manager's own clock let the time pass (the clock that tests
// advance); on false the display waits for real.
bool DeliverDisplayInput(const DisplayInput& input);

struct ScreenOverlay {
    Region caret;  // the pixels the caret covers now; empty when hidden or off in its blink
    int cursorId;  // the cursor to show; 0 when hidden
};

ScreenOverlay CurrentScreenOverlay();

}  // namespace wince::user
