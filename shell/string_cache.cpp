/*
 * Releases the pool behind the cached texts, then blanks the entries so that none points into
 * freed memory.
 */
#include "shell/string_cache.h"

#include "base/memory/pool.h"
#include "base/resources/resource_text_cache.h"

void FreeStringCache() {
    ResourceTextCache& cache = TheResourceTextCache();
    if (!cache.pool) return;
    FreePool(cache.pool);
    cache.pool = nullptr;
    for (ResourceTextCacheEntry& e : cache.entries) e = ResourceTextCacheEntry{0, 0, nullptr};
}
