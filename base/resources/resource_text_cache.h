// The cache of resource texts: the last 64 texts read, oldest replaced first.
#pragma once
#include <cstdint>

struct MemoryPool;

constexpr int kResourceTextCacheEntries = 64;

struct ResourceTextCacheEntry {
    int32_t used;    // 1 when the entry holds a text
    int32_t number;  // the text's resource number
    char* text;      // zero-terminated, a block of the cache's pool
};

struct ResourceTextCache {
    MemoryPool* pool;  // created on first use
    ResourceTextCacheEntry entries[kResourceTextCacheEntries];
    int32_t nextReplace;  // 0 to 63
};

// The process-wide cache.
ResourceTextCache& TheResourceTextCache();

// Frees the cache's pool and clears its entries; nothing when it has no pool
// (at shut-down and before the resource file of another language is opened).
void FreeStringCache();
