// Menu items with 8-bit texts and pop-up menus at a screen point.
#pragma once
#include "wince/api/types.h"

int AppendMenuNarrow(HMENU menu, UINT flags, UINT_PTR id, const char* text, HMENU sub);
// As AppendMenuNarrow; a pop-up item is also recorded as a child of the menu.
int AppendMenuItem(HMENU menu, UINT flags, UINT_PTR id, const char* text, HMENU sub);
int TrackPopupMenuAt(HMENU menu, UINT flags, int x, int y, int, HWND owner, int, int, int);
