/*
 * Holds one zero-initialised look record that all callers share and change.
 */
#include "controls/core/control_look.h"

namespace {

ControlLook controlLook;

}  // namespace

ControlLook* TheControlLook() { return &controlLook; }
