/*
 * Deletes index entries and takes the codes that name them out of the texts. DeleteIndexEntries
 * saves the table, flags the chosen entries and has RemoveDeletedIndexFields visit the flows; in
 * each flow the paragraphs about to change are snapshotted first and the codes cut out afterwards.
 * The flags link the two halves, so they must be set before the flows are visited. A Removal
 * carries the document, the view and the running count through the callback.
 */
#include "fields/index_deletions.h"

#include <cstring>

#include "base/files/little_endian.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "fields/field_ownership.h"
#include "fields/index_entries.h"
#include "fields/index_flows.h"
#include "fields/index_undo.h"
#include "fields/kinds/field_kinds.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/object_layout.h"

namespace {

struct Removal {
    Document* document;
    DocumentView* view;  // NULL: no undo step is recorded
    // Counted over all flows visited; a total above zero makes DeleteIndexEntries lay the document
    // out again.
    int removed;
};

bool IsDeletedEntryCode(Document* document, const char* unit, uint16_t remaining) {
    if (static_cast<uint8_t>(*unit) != kCodeField || InlineUnitLength(unit, remaining) == 0 ||
        FieldKind(unit) != kFieldIndexEntry)
        return false;
    const char* data = FieldData(unit);
    // A number beyond the table yields no entry, and the code then counts as not deleted.
    const IndexEntry* entry = data[0] == 0 ? IndexEntryAt(document, GetU16LE(data + kIndexFieldEntry)) : nullptr;
    return entry && (entry->flags & kIndexEntryDeleted);
}

// The paragraphs of the flow that lose codes are kept as they stand, as an
// undo step of the edit's group, their codes naming the table the edit keeps.
void KeepParagraphsForUndo(TextFlow* flow, const Removal& removal) {
    Paragraph* first = nullptr;
    Paragraph* last = nullptr;
    for (Paragraph* p = flow->firstParagraph; p; p = p->next) {
        for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at)) {
            if (!IsDeletedEntryCode(removal.document, p->text + at, static_cast<uint16_t>(p->length - at))) continue;
            if (!first) first = p;
            // One such code is enough for a paragraph. The snapshot runs from the first hit to the
            // last: hits in paragraphs 3 and 8 keep 3 through 8, those between included.
            last = p;
            break;
        }
    }
    if (!first || !removal.view) return;
    UndoRecord* record = SnapshotKeepingIndexEntries(flow, removal.view, first, last, sizeof(IndexEditRecord));
    // Without room for the step the codes still go: entries freed must not stay named in the text.
    if (record && !CommitUndo(kUndoIndexEdit, record, 1)) FreeUndoRecord(kUndoIndexEdit, record);
}

void MoveBack(TextPosition& position, const Paragraph* p, uint16_t at, uint16_t length) {
    // Offsets up to the code's start stay, those inside it go to its start, later ones drop by its
    // length. Taking out 40 bytes at 10 turns offset 60 into 20 and 30 into 10.
    if (position.paragraph != p || position.offset <= at) return;
    position.offset = static_cast<uint16_t>(position.offset >= at + length ? position.offset - length : at);
}

int RemoveFromFlow(TextFlow* flow, void* user) {
    auto* removal = static_cast<Removal*>(user);
    Document* document = removal->document;
    // Has to run before the loop, which rewrites the paragraph texts in place.
    KeepParagraphsForUndo(flow, *removal);
    bool changed = false;
    for (Paragraph* p = flow->firstParagraph; p; p = p->next) {
        for (uint16_t at = 0; at < p->length;) {
            char* unit = p->text + at;
            const auto step = static_cast<uint16_t>(InlineUnitLength(unit, p->length - at));
            // ReleaseIndexEntryOfField is asked last, so it sees only complete index-entry codes;
            // where it returns 0 the code stays.
            if (step == 0 || static_cast<uint8_t>(*unit) != kCodeField || FieldKind(unit) != kFieldIndexEntry ||
                !ReleaseIndexEntryOfField(document, FieldData(unit), 1)) {
                at = NextUnitOffset(p->text, p->length, at);
                continue;
            }
            // The extra byte moves the text's terminator along. `at` is not advanced, so a code
            // directly behind the removed one is examined next.
            std::memmove(unit, unit + step, static_cast<size_t>(p->length - at - step) + 1);
            for (DocumentView* view = document->firstView; view; view = view->nextOfDocument) {
                MoveBack(view->cursor.position, p, at, step);
                MoveBack(view->anchor.position, p, at, step);
            }
            SetParagraphTextLength(p, static_cast<uint16_t>(p->length - step));
            p->flags |= kChangeMarksText;
            ++removal->removed;
            changed = true;
        }
    }
    if (changed) InvalidateFlowLayout(flow, nullptr, kInvalidatePosition | kInvalidateNoReuse);
    return 1;
}

}  // namespace

int RemoveDeletedIndexFields(Document* document, DocumentView* view) {
    Removal removal = {document, view, 0};
    ForEachIndexFlow(document, 0, RemoveFromFlow, &removal);
    return removal.removed;
}

int DeleteIndexEntries(Document* document, DocumentView* view, const uint8_t* deleted, IndexTableCopy* saved) {
    if (!SaveIndexTableCopy(document, saved)) return 0;
    int any = 0;
    for (int32_t i = 0; i < document->indexEntries.count; ++i) {
        IndexEntry* entry = document->indexEntries.records[i];
        // `deleted` is read for every slot up to the table's count, so it needs a byte for slots
        // not in use as well.
        if (!deleted[i] || !IndexEntryInUse(entry)) continue;
        // Deleted takes the entry out of use and marks its codes for removal; Free opens the slot
        // to FindIndexEntry. An automatic entry goes from 0x0001 to 0xC001.
        entry->flags |= kIndexEntryDeleted | kIndexEntryFree;
        any = 1;
    }
    if (any && RemoveDeletedIndexFields(document, view) > 0) ReformatDocument(document, view);
    return 1;
}

int RegisterAutomaticIndexEntry(Document* document, const char* text, IndexTableCopy* saved) {
    if (!SaveIndexTableCopy(document, saved)) return 0;
    int subEntry = 0;
    // The negative page key gives a new entry one place marked free, which its first real place
    // will take over.
    return AddIndexReference(document, kFreeSubEntry, kIndexEntryAutomatic, text, &subEntry) >= 0;
}
