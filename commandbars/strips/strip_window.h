// The window procedure of the class "VLCTLSTRIP", shared by the docked and
// the floating window of every strip: background, edges and separators around
// the windowless controls, clicks turned into commands, the hot button, status
// text and tooltip, drags of the strip, and the strip pop-up menu.
#pragma once
#include "wince/api/types.h"

constexpr int kStripMenuCommandBase = 1270;

LRESULT CALLBACK ControlStripWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The label of entry n (0-based) of the strip pop-up menu: mnemonics 1 to 9,
// plain numbers from 10 on.
void StripMenuLabel(int n, const char* name, char* out, int size);
