/*
 * Keeps one table of handles for the objects of all documents, each entry registered under its
 * document. The handle is also stored in the object, so table and field must change together.
 */
#include "document/objects/object_handles.h"

#include "base/memory/handle_table.h"
#include "document/objects/doc_object.h"

namespace {

HandleTable objectHandles = {};

}  // namespace

// A stored handle is trusted only after the table gives back this same object for this document;
// otherwise the stale entry is released and a new one made.
uint32_t ObjectHandleOf(Document* document, DocObject* object) {
    if (!object) return 0;
    if (object->handle != 0) {
        if (HandleTableTarget(&objectHandles, object->handle, document) == object) return object->handle;
        // The object moved to another document or its handle was dropped.
        HandleTableRelease(&objectHandles, object->handle, object);
    }
    // A failed add stores 0, so the next call tries again.
    object->handle = HandleTableAdd(&objectHandles, object, document);
    return object->handle;
}

DocObject* ObjectFromHandle(const Document* document, uint32_t handle) {
    return static_cast<DocObject*>(HandleTableTarget(&objectHandles, handle, document));
}

// Clearing the field makes a second release do nothing.
void ReleaseObjectHandle(DocObject* object) {
    if (!object || object->handle == 0) return;
    HandleTableRelease(&objectHandles, object->handle, object);
    object->handle = 0;
}

void ReleaseDocumentObjectHandles(const Document* document) { HandleTableReleaseOwner(&objectHandles, document); }
