// Input of the view window: keys, characters, commands and idle steps.
#pragma once
#include <cstdint>

// One insert/overwrite state for all views, toggled by the Insert key.
extern uint8_t OverwriteMode;
