// Interim service: copying text frames between documents, until the editing engine is built.
#include "editing/object_copy.h"

#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "objects/objects.h"

DocObject* CopyObjectBetweenDocuments(Document* target, Document* source, DocObject* object, int) {
    if (object->kind != kObjectTextFrame) return nullptr;
    return CopyFrameObject(target, source, static_cast<TextFrameObject*>(object), true);
}
