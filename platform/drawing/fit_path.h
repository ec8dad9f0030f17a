// Shortening a path to the width it takes in a font on a window.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct FontRecord;

// FitPathToWidthBy (base/files/path_display.h) measuring with the window's
// drawing context in the font. Returns the width of the result; 0 when the
// window cannot be drawn on.
int32_t FitPathToWidth(HWND window, FontRecord* font, char* path, int32_t width, int dropStandardFolder);
