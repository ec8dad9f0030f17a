// Interim service: copying text frames between documents, until the editing engine is built.
// Copies of objects for another document (or the same one).
#pragma once

struct Document;
struct DocObject;

// A copy of the object with its text for the target; NULL on failure and,
// until their records can be copied, for objects other than text frames.
DocObject* CopyObjectBetweenDocuments(Document* target, Document* source, DocObject* object, int flag);
