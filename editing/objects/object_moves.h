// Moving placed objects: the one routine behind a drag of the selected
// objects and the undo and redo of such a move.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;

// Moves the objects by (dx, dy) without recording; inline and locked objects
// stay. The text flowing around them and the text of frames is laid out
// again, and the document is changed.
// Moves one object (a group with its members, at every depth) without
// recording; a frame's text follows it.
void ShiftObject(DocObject* object, int32_t dx, int32_t dy);
void ShiftObjects(Document* document, DocObject** objects, int32_t count, int32_t dx, int32_t dy);
