// A text shortened with "..." to fit a width: list header captions and the
// rows of the document manager's list.
#pragma once
#include <cstdint>

struct DrawingContext;

// Copies text into buffer (size bytes with the terminator) and shortens it
// until it fits extent[0] pixels in the context's current font. extent gets
// the result's width and height; keptWidth (the width of the text kept before
// the dots) and ellipsisWidth may be NULL. Returns the result's length.
int32_t FitTextWithEllipsis(DrawingContext* context, const char* text, char* buffer, int32_t size, int32_t* extent,
                            int32_t* keptWidth, int32_t* ellipsisWidth);
