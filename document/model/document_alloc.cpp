// Blocks of a document's pools that report running out of memory themselves.
#include "base/memory/pool.h"
#include "dialogs/dialogs.h"
#include "document/model/document.h"
#include "resources/resource_ids.h"

namespace {

void* Reported(void* block) {
    if (!block) ShowErrorBox(nullptr, kTextNotEnoughMemory);
    return block;
}

}  // namespace

// Sizes stay 32-bit: a request beyond the largest pool block is refused and
// reported, never cut to its low 16 bits (which would hand out a block
// smaller than the caller writes).
void* DocumentAlloc(Document* document, uint32_t size) { return Reported(PoolAlloc(document->textPool, size)); }

void* DocumentAllocRecord(Document* document, uint32_t size) { return DocumentAlloc(document, size); }

void* DocumentAllocSmall(Document* document, uint32_t size) { return Reported(PoolAlloc(document->formatPool, size)); }

void* DocumentRealloc(void* block, uint32_t size) { return Reported(PoolRealloc(block, size)); }
