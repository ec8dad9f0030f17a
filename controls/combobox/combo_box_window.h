// The "VLCOMBOBOX" window, a combobox in a host of its own, and the
// "VLCOMBOLB" drop-down list window that every host's comboboxes share.
#pragma once
#include "wince/api/types.h"

LRESULT CALLBACK ComboBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Registers both classes and sets the face height from the dialog units; 1 or 0.
int RegisterComboBoxClasses(HINSTANCE instance);
