// The fonts of the user interface and the dialog base units measured from the
// dialog font: layouts in dialog units follow the user's dialog font.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// Pixels of 4 horizontal and 8 vertical dialog units; 7 and 13 before the fonts exist.
int32_t& DialogBaseUnitX();
int32_t& DialogBaseUnitY();
int32_t& SmallCaptionHeight();
int32_t& CloseBoxWidth();

void InitDialogFonts();
void FreeDialogFonts();
// New fonts and base units after the dialog font or the display options changed.
void RecreateDialogFonts();
// Horizontal unit in the low, vertical unit in the high 16 bits.
uint32_t GetDialogUnitBase();
void CopyDialogFaceName(char* buffer);
// Width and height in dialog units (0 keeps the current one); centre 1 centres on the screen.
void ResizeDialog(HWND window, int32_t width, int32_t height, int centre);
// Moves a dialog to a place given in screen coordinates, whether its window is
// a child (of its owner's top-level window) or a popup.
void MoveDialogOnScreen(HWND window, int32_t x, int32_t y, int32_t width, int32_t height, int repaint);
// A length in 1/1200 inch in 1/1016 inch (40 per millimetre), plus one.
int32_t ScaleLengthForDisplay(int32_t length);

// Dialog units to pixels: horizontal (x, widths) and vertical (y, heights).
int32_t DialogUnitsToPixelsX(int32_t units);
int32_t DialogUnitsToPixelsY(int32_t units);
