// 32-bit references to objects. Paragraph text and field data keep a 32-bit
// word per object; here that word is a handle from this table, never an
// address, and every read goes through a lookup that refuses unknown,
// released or foreign handles.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;

// The object's handle, registering it on first use; 0 when the table cannot grow.
uint32_t ObjectHandleOf(Document* document, DocObject* object);
// The live object of this document with that handle, else NULL.
DocObject* ObjectFromHandle(const Document* document, uint32_t handle);
// Forgets the object's handle (when the object is destroyed or moves to
// another document); later lookups of it give NULL.
void ReleaseObjectHandle(DocObject* object);
// Forgets every handle of a document whose contents are released.
void ReleaseDocumentObjectHandles(const Document* document);
