// Interim service: messages to dialog items by id, until the dialogs are built.
// Messages to the items of a dialog by their ids.
#pragma once
#include "wince/api/types.h"

// 0 when the dialog has no such item.
LRESULT SendItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
