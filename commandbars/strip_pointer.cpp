/*
 * Defines the shared stripPointer record, zeroed except for a {-1, -1} pair.
 */
#include "commandbars/strip_pointer.h"

StripPointerState stripPointer = {0, nullptr, 0, 0, 0, {0, 0}, 0, {-1, -1}, 0, 0};
