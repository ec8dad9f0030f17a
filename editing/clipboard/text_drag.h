// Selected text dragged with the pen to another place, moved or copied
// through the program's clipboard as one undo step.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DocumentView;
struct TextFlow;
struct TextPosition;

// Moves (move 1) or copies the view's text selection start..end of the
// source flow to the drop position in the target flow; the text dropped
// becomes the selection. A drop behind the selection in the same flow is
// found again after the text was taken out. 1, or 0 when nothing was dropped.
int DragSelection(HWND window, TextFlow* source, TextFlow* target, DocumentView* view, TextPosition* start,
                  TextPosition* end, TextPosition* drop, int move);
