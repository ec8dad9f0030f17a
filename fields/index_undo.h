// The undo step of marking and editing index entries: a snapshot of the
// paragraph that receives the code, with the whole index table as it stood.
// The snapshot's codes name places of the kept table, so both are exchanged
// with the document's together.
#pragma once
#include <cstdint>

#include "editing/undo/undo_records.h"
#include "fields/index_entries.h"

constexpr int32_t kUndoIndexEdit = 90;

struct IndexEditRecord : ParagraphSnapshotRecord {
    IndexTableCopy table;
};

// Exchanges the document's index table with the one the record keeps.
void SwapIndexEditTable(UndoRecord* record);
// Frees the table the record keeps.
void FreeIndexEditTable(UndoRecord* record);
