// Interim service: releasing what field codes own, until the fields are built.
#include "fields/field_ownership.h"

#include "base/files/little_endian.h"
#include "document/objects/object_handles.h"
#include "objects/object_lifecycle.h"

namespace {
// A footnote reference keeps its note frame's handle at data offset 2.
constexpr int kNoteFrameOffset = 2;
}  // namespace

// Index entries and bookmarks live in tables of their own that arrive with
// the fields subsystem; until a document can hold them there is nothing that
// a code of these kinds owns.
void ReleaseIndexEntryOfField(Document*, const char*, int) {}
void ReleaseBookmarkOfField(Document*, const char*) {}

void DestroyNoteOfField(Document* document, const char* data) {
    if (DocObject* frame = ObjectFromHandle(document, GetU32LE(data + kNoteFrameOffset)))
        DestroyObject(document, frame);
}
