// The fixed palettes pictures are reduced to, and the tone curve of the
// black-and-white reduction.
#pragma once
#include <cstdint>

#include "wince/api/gdi.h"

// The 16 colours of the 16-colour reduction, in index order.
const RGBQUAD* SixteenColourPalette();
// The 256 colours of the 256-colour reduction.
const RGBQUAD* FullColourPalette();
// The grey level (0-255) used for the black-or-white decision of a grey level.
uint8_t ToneOfGrey(int grey);
