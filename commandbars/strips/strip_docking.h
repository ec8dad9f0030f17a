// Docked strips take bands of the main frame's client area; a strip is shown,
// hidden and moved to another side here; a press on a strip's surface either
// hits the close box of a floating strip or may start a drag.
#pragma once
#include <cstdint>

#include "commandbars/strips/strip_records.h"

void PlaceDockedStrip(HWND docked, RECT* remaining);
void ExcludeDockedStrip(HWND docked, RECT* rect);
int SetStripShown(HWND docked, int show);
int SetStripDockSide(HWND docked, int side, const RECT* floatingRect);
void BeginStripPress(HWND window, StripData* strip, int32_t x, int32_t y);
void EndStripPress(HWND window, StripData* strip, int32_t x, int32_t y);
void MoveStripDragFrame(HWND window, StripData* strip, int32_t x, int32_t y);
void BeginHoverCapture(HWND window);
void EndHoverCapture();
// The caption bar of floating strips lies at the right in the flat looks.
int CaptionOnRight();
// Shows the strips that are wanted and fit the context mask, hides the
// others; 1 when a strip appeared or vanished.
int ApplyStripContext(int context);
// The bands of the shown docked strips in list order; the rest stays in area.
void PlaceAllDockedStrips(RECT* area);
