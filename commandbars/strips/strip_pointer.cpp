/*
 * Hands out one static state by reference, initially idle, last position (-1, -1).
 */
#include "commandbars/strips/strip_pointer.h"

namespace {

StripPointerState stripPointer = {0, nullptr, 0, 0, 0, {0, 0}, 0, {-1, -1}, 0, 0};

}  // namespace

StripPointerState& TheStripPointer() { return stripPointer; }
