// Input from the display (or from tests) waiting to become messages.
// Internal to wince/.
#pragma once
#include <cstdint>

#include "wince/user/display_input.h"

namespace wince::user {

void QueueKey(uint8_t virtual_key, bool down);
void QueueChar(char16_t ch);
void QueuePen(PenAction action, PenButton button, int screen_x, int screen_y);
void QueueWheel(int screen_x, int screen_y, int delta);
// When the display delivers typed text as characters of its own (a desktop
// keyboard layout), key-downs translate only to control characters.
void SetDisplaySuppliesText(bool supplies);
bool InputPending();

}  // namespace wince::user
