// Dialogs that the user resizes keep their size in a setting as
// "width; height; flag": they open at the main frame's size and take the
// stored size, centred, when it fits the screen.
#pragma once

#include "wince/api/types.h"

// The main frame's size at the screen's corner, then the size stored under
// (section, key) when its width and height are positive, it is narrower than
// the screen, lower than the screen less the 26-pixel task band, and its flag
// is 0.
void PlaceWindowAtStoredSize(HWND window, const char* section, const char* key);
// Stores the window's size with the flag 0.
void StoreWindowSize(HWND window, const char* section, const char* key);
