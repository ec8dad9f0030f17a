/*
 * Holds the one counter, starting at 0, that callers advance through the pointer.
 */
#include "layout/formatter/cache_stamps.h"

namespace {

CacheStamps cacheStamps;

}  // namespace

CacheStamps* TheCacheStamps() { return &cacheStamps; }
