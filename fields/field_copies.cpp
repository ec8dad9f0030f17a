// Interim service: copying what field codes name between documents, until the fields are built.
#include "fields/field_copies.h"

#include "base/files/little_endian.h"
#include "document/model/document.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_handles.h"
#include "document/objects/object_list.h"
#include "editing/text/object_copies.h"
#include "fields/footnotes.h"
#include "fields/hyperlinks.h"
#include "fields/index_entries.h"
#include "objects/editing/object_lifecycle.h"

// Re-creates in a target document what a copied field code names in its source, because indexes
// and handles hold only within one document. Hyperlinks and index entries come back as new numbers
// for the caller to store, while a note's frame is copied and its code data rewritten in place.
// The note function takes the target first, the others the source.
int CopyHyperlinkBetweenDocuments(Document* source, Document* target, int index) {
    if (index < 0 || index >= source->hyperlinks.count) return -1;
    if (index == 0) return 0;  // the empty hyperlink every document has
    return AddHyperlink(target, &source->hyperlinks.records[index]);
}

int CopyIndexEntryBetweenDocuments(Document* source, Document* target, int flag, int entry, int* subEntry) {
    const IndexEntry* record = IndexEntryAt(source, entry);
    // A nonzero flag is refused like a missing entry, and subEntry then stays unwritten.
    if (flag || !record) return -1;
    return AddIndexReference(target, 0, record->flags, record->text, subEntry);
}

int CopyNoteOfField(Document* target, Document* source, char* data, int addToList) {
    auto* bytes = reinterpret_cast<uint8_t*>(data);
    if (bytes[kFootnoteValueOffset] != kFootnoteReference) return 1;
    DocObject* frame = ObjectFromHandle(source, GetU32LE(bytes + kFootnoteFrameOffset));
    // Cleared before the copy can fail, so that a 0 return never leaves the source's handle in
    // data meant for the target.
    PutU32LE(bytes + kFootnoteFrameOffset, 0);
    if (!frame || frame->kind != kObjectTextFrame) return 0;
    DocObject* copy = CopyObjectBetweenDocuments(target, source, frame, 0);
    if (!copy) return 0;
    if (addToList && !AddObject(target, copy, kAddObjectRenumber)) {
        DestroyObject(target, copy);
        return 0;
    }
    const uint32_t handle = ObjectHandleOf(target, copy);
    // Without a handle the code could not name the copy, so it is destroyed.
    if (!handle) {
        DestroyObject(target, copy);
        return 0;
    }
    PutU32LE(bytes + kFootnoteFrameOffset, handle);
    PutU16LE(bytes + kFootnoteRegistrationOffset, 0);
    PutU16LE(bytes + kFootnoteNumberOffset, 0);
    return 1;
}
