#include "views/document_pools.h"

#include "base/memory/pool.h"
#include "commandbars/commandbars.h"
#include "document/model/document.h"
#include "shell/shell.h"

int CreateDocumentPools(Document* document) {
    document->formatPool = CreatePool(1024, 1024, 4096, 0);
    document->textPool = CreatePool(2048, 2048, 32768, 0);
    document->auxPool = CreatePool(1, 0, 4096, 0);
    if (document->formatPool && document->textPool && document->auxPool) return 1;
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

void FreeDocumentKeyTable(Document* document) {
    if (!document->keyTable) return;
    // The message loop must not go on looking keys up in a freed table.
    if (TheAppRecord()->activeKeyTable == document->keyTable) SetAcceleratorTable(nullptr);
    FreeKeyTable(document->keyTable);
    document->keyTable = nullptr;
}
