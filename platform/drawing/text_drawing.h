// The text-output nesting count: while text is being drawn through the
// shared output buffers, the one-message routine handles no message.
#pragma once

void BeginTextDrawing();
// Lowers the count (never below 0); with a non-zero flag returns whether
// text output is still active, else 0.
int EndTextDrawing(int flag);
int IsTextDrawingActive();
