// Interim service: the borders and lines of frames, pictures and shapes, until the objects are built.
// The lines of the selected objects: the borders of text frames and
// pictures, the outlines of rectangles and ellipses and the line of a line
// object, each edited in a dialog on what the objects have in common and
// applied with one undo step.
#pragma once

struct Border;
struct Document;
struct DocObject;
struct DocumentView;

// Undo type of a change to the selected objects' look.
constexpr int kUndoTypeObjectFormat = 30;

// The borders of the selected frames, pictures and tables; without a selected
// object the borders that new pictures and tables receive. 1 when applied
// or cancelled, 0 when no selected object has borders or the undo step
// cannot be recorded.
int FormatObjectBorders(DocumentView* view);
// The outline of the selected rectangles and ellipses, or the line of the
// first selected line object; without a selected object the line new
// shapes receive. 1 when applied or cancelled, 0 when none of them has a
// line or the undo step cannot be recorded.
int FormatObjectLineAndColor(DocumentView* view);
// The four sides merged into a frame's or picture's borders (only the set
// fields change); the text or picture keeps its place inside the lines.
void ApplyFrameBorders(Document* document, DocObject* frame, const Border* sides);
void ApplyPictureBorders(Document* document, DocObject* picture, const Border* sides);
// The four sides as a table's outer lines; its inner lines stay.
void ApplyTableObjectBorders(Document* document, DocObject* table, const Border* sides);
