/*
 * Keeps one shared, zero-initialised record, so the mode starts switched off.
 */
#include "controls/listheader/header_pen_mode.h"

namespace {

HeaderPenMode headerPenMode;

}  // namespace

HeaderPenMode* TheHeaderPenMode() { return &headerPenMode; }
