// The "VLLISTBOX" window: a list box core in a host of its own, and the
// icons that every list shares.
#pragma once
#include "wince/api/types.h"

// The same list as a window of its own inside dialogs too (tree lists).
constexpr char kTreeListClass[] = "VLTREELIST";

LRESULT CALLBACK ListBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Registers the class; the default row height becomes the vertical dialog base unit. 1 or 0.
int RegisterListBoxClass(HINSTANCE instance);
// The eight tree icons (leaves, then nodes: normal, open, selected, selected
// and open), loaded at start-up and freed at shut-down with the cells' icons.
void LoadListIcons();
void FreeListIcons();
const HICON* ListStateIcons();
