// Growing a document's format tables, one record at a time.
#pragma once
#include <cstdint>

#include "base/memory/pool.h"
#include "document/formats/format_index.h"
#include "document/model/document.h"

// Grows the table by one zeroed record; NULL when memory is refused or when
// the table already holds maxCount records. The new record is the last.
void* GrowFormatTable(Document* document, void* records, int32_t count, uint32_t recordSize, int32_t maxCount);

template <typename Record>
Record* GrowPool(Document* document, DocumentPool<Record>* pool, int32_t maxCount) {
    void* grown = GrowFormatTable(document, pool->records, pool->count, sizeof(Record), maxCount);
    if (!grown) return nullptr;
    pool->records = static_cast<Record*>(grown);
    FormatIndexMoved(pool->index, grown);
    return &pool->records[pool->count++];
}

template <typename Record>
int FindInPool(DocumentPool<Record>* pool, const FormatIndexKind* kind, const Record* request) {
    return FormatIndexFind(&pool->index, kind, pool->records, pool->count, request);
}

template <typename Record>
void RekeyPoolRecord(DocumentPool<Record>* pool, int32_t i) {
    FormatIndexRekey(&pool->index, pool->records, pool->count, i);
}
