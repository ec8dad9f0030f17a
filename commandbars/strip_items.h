// Interim service: no control strip holds items yet, until the command bars are built.
// Messages to the items of a control strip by their command numbers.
#pragma once
#include "wince/api/types.h"

// The item's answer; 0 when the strip has no item of the command.
LRESULT SendStripItemMessage(HWND strip, int commandId, UINT message, WPARAM wParam, LPARAM lParam);
