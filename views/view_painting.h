// Interim service: the caret rectangle and the page at a window y, until the document views are built.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DocumentView;

// The caret of the view in window pixels {x, y, width, height}; nonzero when
// the view's cursor has one.
int GetCaretRect(DocumentView* view, RECT* out);
// The page at a window y (pixels).
int PageAtWindowY(DocumentView* view, int32_t y);
