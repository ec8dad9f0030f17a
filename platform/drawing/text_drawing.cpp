// The nesting count of text output, part of the busy state.
#include "platform/drawing/text_drawing.h"

namespace {
int textDrawingDepth = 0;
}

void BeginTextDrawing() { textDrawingDepth++; }

int EndTextDrawing(int flag) {
    if (textDrawingDepth > 0) textDrawingDepth--;
    return flag ? IsTextDrawingActive() : 0;
}

int IsTextDrawingActive() { return textDrawingDepth > 0 ? 1 : 0; }
