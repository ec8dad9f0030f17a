// The stock objects every context starts with.
#pragma once
#include "wince/gdi/objects.h"

namespace wince::gdi {

Bitmap* DefaultBitmap();             // the 1 x 1 monochrome bitmap of a fresh memory context
void DefaultFontLog(LOGFONTW* out);  // the system font's description

}  // namespace wince::gdi
