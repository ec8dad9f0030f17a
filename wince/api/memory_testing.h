// Test controls of the device's local heap: make it refuse requests as a
// device short of memory would.
#pragma once
#include <cstddef>

// The heap refuses every request that would take the bytes held in its
// blocks above limit. SIZE_MAX (the start state) sets no limit.
void SetLocalHeapLimit(size_t limit);
// The bytes held in live blocks of the local heap.
size_t GetLocalHeapBytesInUse();
