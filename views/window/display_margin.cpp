/*
 * One margin serves all views, read and written through a reference.
 */
#include "views/window/display_margin.h"

namespace {

int32_t viewDisplayMargin = kPageModeDisplayMargin;

}  // namespace

int32_t& ViewDisplayMargin() { return viewDisplayMargin; }
