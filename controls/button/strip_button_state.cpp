/*
 * Holds the single zero-initialised strip button state, shared through a pointer.
 */
#include "controls/button/strip_button_state.h"

namespace {

StripButtonState stripButtonState;

}  // namespace

StripButtonState* TheStripButtonState() { return &stripButtonState; }
