// Interim service: copying frames, tables, pictures and simple shapes, until the clipboard objects are built.
// Copies of objects for another document (or the same one).
#pragma once

struct Document;
struct DocObject;

// An unplaced copy of the object for the target (page -1, in no chain); NULL
// on failure and, until their records can be copied, for groups, embedded
// objects, form fields and pictures in temporary files of their own.
DocObject* CopyObjectBetweenDocuments(Document* target, Document* source, DocObject* object, int flag);
