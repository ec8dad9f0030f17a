// System-colour brushes, and the brush values that stand for them. Internal to wince/.
#pragma once
#include "wince/gdi/objects.h"

namespace wince::gdi {

// The brush a brush argument names: a brush object, a system colour index
// plus one ((HBRUSH)(COLOR_WINDOW + 1)), or an index with the device's flag
// (SYS_COLOR_INDEX_FLAG | COLOR_WINDOW). Null for anything else.
Brush* FindBrush(HBRUSH handle);

// Gives the system-colour brushes the system colours of the moment.
void RefreshSysColourBrushes();

}  // namespace wince::gdi
