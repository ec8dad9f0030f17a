// Process-wide state shared by the drawing-context files.
#pragma once
#include "platform/drawing/drawing_context.h"

// On the application's printer device context: the offset of the printable
// area, read when the context was acquired; false elsewhere.
bool PrinterPageOffset(const DrawingContext* context, POINT* offset);
