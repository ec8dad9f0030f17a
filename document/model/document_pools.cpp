/*
 * Makes and frees a document's three pools as a set, so after creation it has all of them or none.
 */
#include "document/model/document_pools.h"

#include "base/memory/pool.h"
#include "document/model/document.h"

int CreateDocumentPools(Document* document) {
    document->formatPool = CreatePool(1024, 1024, 4096, 0);
    document->textPool = CreatePool(2048, 2048, 32768, 0);
    document->auxPool = CreatePool(1, 0, 4096, 0);
    if (document->formatPool && document->textPool && document->auxPool) return 1;
    // Some of the three may be null here; the call skips those and clears all three fields.
    FreeDocumentPools(document);
    return 0;
}

void FreeDocumentPools(Document* document) {
    MemoryPool** pools[] = {&document->formatPool, &document->textPool, &document->auxPool};
    for (MemoryPool** pool : pools) {
        if (*pool) FreePool(*pool);
        *pool = nullptr;
    }
}
