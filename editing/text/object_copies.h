// Copies of objects for another document (or the same one), as copied
// paragraphs carry their inline objects along.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;

// An unplaced copy of the object for the target (page -1, in no chain); NULL
// on failure. A picture in a temporary file of its own gets a
// copy of the file.
DocObject* CopyObjectBetweenDocuments(Document* target, Document* source, DocObject* object, int flag);
// An array (from the target's heap) of copies of the objects, each added to
// the target's object list; NULL, with nothing kept, when one cannot be copied.
DocObject** CopyObjectArray(Document* target, Document* source, DocObject** objects, int32_t count);
