// Interim service: releasing what field codes own, until the fields are built.
#include "fields/field_ownership.h"

#include "base/files/little_endian.h"
#include "document/objects/object_handles.h"
#include "fields/footnotes.h"
#include "fields/index_entries.h"
#include "fields/kinds/field_kinds.h"
#include "objects/editing/object_lifecycle.h"

int ReleaseIndexEntryOfField(Document* document, const char* data, int onlyFlagged) {
    if (data[0] != 0) return 0;
    const uint16_t entryNumber = GetU16LE(data + kIndexFieldEntry);
    const uint16_t subNumber = GetU16LE(data + kIndexFieldSubEntry);
    IndexEntry* found = IndexEntryAt(document, entryNumber);
    if (!found) return 0;
    IndexEntry& entry = *found;
    if (entry.subEntryCount < 0 || subNumber >= entry.subEntryCount) return 0;
    if (onlyFlagged && !(entry.flags & kIndexEntryDeleted)) return 0;
    entry.subEntries[subNumber] = IndexSubEntry{0, kFreeSubEntry, 0};
    if ((entry.flags & kIndexEntryAutomatic) && !(entry.flags & kIndexEntryDeleted)) return 1;
    for (int i = 0; i < entry.subEntryCount; ++i) {
        if (entry.subEntries[i].pageKey != kFreeSubEntry) return 1;
    }
    entry.flags |= kIndexEntryFree;
    return 1;
}

void DestroyNoteOfField(Document* document, const char* data) {
    // Only the reference owns the note: the mark at the start of the note's own text names it too.
    if (static_cast<uint8_t>(data[kFootnoteValueOffset]) != kFootnoteReference) return;
    if (DocObject* frame = ObjectFromHandle(document, GetU32LE(data + kFootnoteFrameOffset)))
        DestroyObject(document, frame);
}
