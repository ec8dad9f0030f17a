// The program's main window as base knows it: it owns the clipboard and the
// message boxes of base's own routines. The shell sets it once, when its frame
// window exists; until then it is NULL (message boxes then belong to the
// active window).
#pragma once
#include "wince/api/types.h"

void SetProgramWindow(HWND window);
HWND ProgramWindow();
