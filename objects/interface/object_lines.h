// The line-and-colour command for objects: the outline that the selected
// rectangles and ellipses have in common, edited in the line sheet and
// applied to each of them with one undo step; a selected line object opens
// its own sheet instead; without a selected object, the line that new
// shapes and rules receive.
#pragma once

struct DocumentView;

// 1 when applied or cancelled, or the line new shapes get was edited; 0
// when a line object's sheet ran instead, no selected object has an
// outline, or the undo step cannot be recorded.
int FormatObjectLineAndColor(DocumentView* view);
