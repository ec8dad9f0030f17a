// The "VLLISTBOX" window: a list box core in a host of its own.
#pragma once
#include "wince/api/types.h"

LRESULT CALLBACK ListBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int RegisterListBoxClass(HINSTANCE instance);
