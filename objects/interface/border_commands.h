// The borders command for objects: the common sides of the selected text
// frames, tables and pictures edited in the borders dialog and applied to
// each of them with one undo step; without a selected object, the sides new
// pictures receive and new tables take as their outer lines.
#pragma once

struct Border;
struct Document;
struct DocObject;
struct DocumentView;

// Undo type of a change to the selected objects' look.
constexpr int kUndoTypeObjectFormat = 30;

// 1 when applied or cancelled, 0 when no selected object has borders, a
// table's lines cannot be read or the undo step cannot be recorded.
int FormatObjectBorders(DocumentView* view);
// The four sides merged into a frame's or picture's borders (only the set
// fields change); the text or picture keeps its place inside the lines.
void ApplyFrameBorders(Document* document, DocObject* frame, const Border* sides);
void ApplyPictureBorders(Document* document, DocObject* picture, const Border* sides);
// A new picture's borders: the default object borders, with insets as wide as their lines.
void GiveDefaultPictureBorders(DocObject* picture);
// The four sides as a table's outer lines; its inner lines and fills stay.
void ApplyTableObjectBorders(Document* document, DocObject* table, const Border* sides);

// The sides (top, bottom, left, right) that new pictures receive and new
// tables take as their outer lines: no lines until the borders command sets them.
Border* DefaultObjectBorders();
