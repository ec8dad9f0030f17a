// Interim service: message boxes with resource texts, until the dialogs are built.
// Message boxes with texts from the resource file.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// A message box with resource text textNumber, the error caption kTextErrorCaption and
// the stop icon; a NULL owner means the active window.
void ShowErrorBox(HWND owner, uint32_t textNumber);
// A modal message box with resource texts and the device's type flags;
// returns the button pressed (1 OK, 2 Cancel, 6 Yes, 7 No).
int ShowMessageBox(HWND owner, uint32_t textNumber, uint32_t captionNumber, uint32_t type);
// ShowMessageBox with the resource text formatNumber formatted with the arguments.
int ShowFormattedMessageBox(HWND owner, uint32_t formatNumber, uint32_t captionNumber, uint32_t type, ...);
