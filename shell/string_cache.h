// Emptying the cache of resource texts (at shut-down and before the resource
// file of another language is opened).
#pragma once

// Frees the cache's pool and clears its 64 entries; nothing when it has no pool.
void FreeStringCache();
