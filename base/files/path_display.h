// Shortening a path for display in a given width.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct FontRecord;

// Resource text of the standard folder that may be dropped from the front.
constexpr uint32_t kStandardFolderText = 20013;

// Shortens path in place ("..." before the longest tail that fits, or a cut
// file name) so that it fits width in the font on the window; the path never
// grows. Returns the width of the result.
int32_t FitPathToWidth(HWND window, FontRecord* font, char* path, int32_t width, int dropStandardFolder);
