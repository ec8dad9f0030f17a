// Shortening a path for display in a given width.
#pragma once
#include <cstdint>

// The width of the first length characters of text; the caller's context
// holds whatever it measures with (a drawing context and a font).
typedef int32_t (*TextWidthFunction)(void* context, const char* text, int length);

// Shortens path in place ("..." before the longest tail that fits, or a cut
// file name) so that it fits width as textWidth measures it; the path never
// grows. Returns the width of the result. The drawing layer's FitPathToWidth
// measures in a font on a window.
int32_t FitPathToWidthBy(char* path, int32_t width, int dropStandardFolder, TextWidthFunction textWidth, void* context);
