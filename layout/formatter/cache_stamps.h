// The use counter shared by the screen font, brush and pen caches: each use
// takes the next stamp, and the entry with the oldest stamp is replaced first.
#pragma once
#include <cstdint>

struct CacheStamps {
    uint32_t cacheUseCounter;
};

CacheStamps* TheCacheStamps();
