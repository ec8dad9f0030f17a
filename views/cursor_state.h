// The cursor and anchor of a view joined to their geometry in the layout.
#pragma once
#include <cstdint>

// Set by moves and edits that want the cursor scrolled into sight once its
// geometry is known; whoever next derives it scrolls and clears it.
extern uint8_t PendingCursorScroll;

struct TextPosition;

// Moves a position that lies on the shown result of a field to the field's
// opening code; 0.
int SnapPositionToField(TextPosition* position);
