/*
 * Grows a table by one record, allocating from the document's pool when there is no table yet.
 */
#include "document/formats/format_table.h"

#include <cstring>

#include "base/memory/pool.h"

void* GrowFormatTable(Document* document, void* records, int32_t count, uint32_t recordSize, int32_t maxCount) {
    if (count >= maxCount) return nullptr;
    uint32_t size = static_cast<uint32_t>(count + 1) * recordSize;
    if (size > kMaxPoolBlock) return nullptr;
    void* grown = records ? PoolRealloc(records, size) : PoolAlloc(document->formatPool, size);
    if (!grown) return nullptr;
    // With three 24-byte records the new size is 96, and only bytes 72 to 95 are cleared.
    std::memset(static_cast<uint8_t*>(grown) + size - recordSize, 0, recordSize);
    return grown;
}
