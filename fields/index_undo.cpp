/*
 * Exchanges the index table kept in an undo record with the document's, if one was taken, or frees
 * it; both casts need an IndexEditRecord.
 */
#include "fields/index_undo.h"

void SwapIndexEditTable(UndoRecord* record) {
    auto* edit = static_cast<IndexEditRecord*>(record);
    if (edit->table.taken) SwapIndexTable(edit->document, &edit->table);
}

void FreeIndexEditTable(UndoRecord* record) { FreeIndexTableCopy(&static_cast<IndexEditRecord*>(record)->table); }
