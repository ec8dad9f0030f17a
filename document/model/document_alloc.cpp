// Blocks of a document's pools that report running out of memory themselves.
#include "base/memory/pool.h"
#include "base/resources/message_reports.h"
#include "document/model/document.h"
#include "resources/resource_ids.h"

namespace {

uint32_t PointerSlots(uint32_t size) {
    return static_cast<uint32_t>((uint64_t{size} + sizeof(void*) - 1) / sizeof(void*));
}

void* Reported(void* block) {
    if (!block) ReportError(nullptr, kTextNotEnoughMemory);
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

// The pool's pointer arrays take any record array: beyond the largest block
// they get a chunk of their own, so their size is not cut to 16 bits.
void* DocumentAllocArray(Document* document, uint32_t size) {
    return Reported(PoolAllocPointers(document->textPool, PointerSlots(size)));
}

void* DocumentReallocArray(void* block, uint32_t size) {
    return Reported(PoolReallocPointers(block, PointerSlots(size)));
}
