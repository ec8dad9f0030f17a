// Owner-drawn menus: the main frame measures and draws their items here.
#pragma once
#include "wince/api/types.h"

struct MEASUREITEMSTRUCT;
struct DRAWITEMSTRUCT;

int MeasureMenuItem(HWND window, MEASUREITEMSTRUCT* item);
int DrawMenuItem(HWND window, DRAWITEMSTRUCT* item);
// The column slot measured for the item, 0 when it was not measured.
int FindMenuItemColumn(UINT item);
// The 10 ms timer that highlights the first item of a pop-up opened with the pen.
void SelectFirstMenuItemTimer(HWND window, UINT message, UINT_PTR id, DWORD time);
