// The undo step of attaching a data source: the document's data-source file,
// its kind and the flag that reads the current record, exchanged back.
#pragma once
#include <cstdint>

#include "document/model/document.h"
#include "editing/undo/undo_records.h"

constexpr int32_t kUndoTypeDatabase = 128;

// Types 128, 129.
struct DatabaseRecord : UndoRecord {
    char path[kDatabasePathSize];
    int16_t kind;
    uint16_t readsRecord;  // kDocReadsDataRecord or 0
};

// Committed before the data source changes; 1, or 0 (the change should not go ahead).
int SaveDatabaseUndo(Document* document, DocumentView* view);
// 1 done; 0 with the document as it was.
int RestoreDatabaseUndo(DocumentView* view, UndoRecord* record, int32_t type);
