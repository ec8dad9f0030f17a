// Interim service: the lines of shapes, until the objects are built.
// The outlines of rectangles and ellipses and the line of a line object,
// edited in a dialog on what the objects have in common and applied with one
// undo step.
#pragma once

#include "objects/border_commands.h"

struct DocumentView;

// The outline of the selected rectangles and ellipses, or the line of the
// first selected line object; without a selected object the line new
// shapes receive. 1 when applied or cancelled, 0 when none of them has a
// line or the undo step cannot be recorded.
int FormatObjectLineAndColor(DocumentView* view);
