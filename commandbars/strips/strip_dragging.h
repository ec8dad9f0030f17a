// Dragging a strip: an outline follows the pointer and shows where the strip
// goes, docked at a side of the frame's free area or floating; the release
// docks or floats it there.
#pragma once
#include <cstdint>

#include "commandbars/strips/strip_records.h"

// The side a pointer position (screen) chooses for a strip of docked size
// (width, height) grabbed at grab, over the free area; outline receives the
// strip's outline for it (floating: at floatSize).
int ChooseDragSide(const RECT& area, POINT pointer, POINT grab, SIZE docked, SIZE floatSize, RECT* outline);

void RunStripDragLoop(HWND window, const RECT* floatingRect, int32_t dx, int32_t dy);
int TrackStripDragFrame(HWND window, LPARAM position);
void DrawStripDragFrame(const RECT* rect);
