// Pictures and icons that the program loads by number from its own module:
// PNG files in the program folder's images/ (bitmaps/<n>.png, icons/<n>.png;
// an icon's transparency comes from the PNG's alpha).
#pragma once
#include "wince/api/gdi.h"

namespace wince::gdi {

HICON MakeIcon(HBITMAP colour, HBITMAP mask);  // icons.cpp

}  // namespace wince::gdi
