/*
 * Keeps one side of a data-source change in a record and swaps it with the document whenever the
 * step is taken. The record then holds the state for the opposite step, so undo and redo run the
 * same code.
 */
#include "editing/undo/undo_database.h"

#include <cstring>

#include "document/model/text_flow.h"
#include "editing/undo/undo_history.h"
#include "fields/fields.h"
#include "layout/formatter/format_queue.h"

namespace {

// Running it twice restores both sides, which the failure path relies on. Only the
// kDocReadsDataRecord bit of the flags moves; the document's other flags stay.
void Exchange(Document* document, DatabaseRecord* record) {
    char path[kDatabasePathSize];
    std::memcpy(path, document->databasePath, sizeof path);
    std::memcpy(document->databasePath, record->path, sizeof path);
    std::memcpy(record->path, path, sizeof path);
    const int16_t kind = document->databaseKind;
    document->databaseKind = record->kind;
    record->kind = kind;
    const uint16_t reads = document->flags & kDocReadsDataRecord;
    document->flags = static_cast<uint16_t>((document->flags & ~kDocReadsDataRecord) | record->readsRecord);
    record->readsRecord = reads;
}

}  // namespace

int SaveDatabaseUndo(Document* document, DocumentView* view) {
    auto* record = static_cast<DatabaseRecord*>(AllocUndoRecord(view, sizeof(DatabaseRecord)));
    if (!record) return 0;
    std::memcpy(record->path, document->databasePath, sizeof record->path);
    record->path[kDatabasePathSize - 1] = 0;
    record->kind = document->databaseKind;
    record->readsRecord = document->flags & kDocReadsDataRecord;
    // A refused commit leaves the record with its maker, who frees it.
    if (!CommitUndo(kUndoTypeDatabase, record, 1)) {
        FreeUndoRecord(kUndoTypeDatabase, record);
        return 0;
    }
    return 1;
}

int RestoreDatabaseUndo(DocumentView*, UndoRecord* undo, int32_t type) {
    auto* record = static_cast<DatabaseRecord*>(undo);
    Document* document = record->document;
    Exchange(document, record);
    if (!CommitUndo(UndoPartnerType(type), record, 1)) {
        Exchange(document, record);
        return 0;
    }
    // Merge fields show the other source's record once laid out again.
    document->mergeRecordCount = kMergeCountUnread;
    // The count must be marked unread before the record is loaded, since it belongs to the source
    // just replaced.
    LoadMergeRecord(document);
    InvalidateFlowLayout(document->mainFlow, nullptr, 0);
    return 1;
}
