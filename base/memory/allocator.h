// The process-wide allocator: zero-filled blocks from the device's local heap,
// with an emergency reserve that is given back once when the heap refuses.
#pragma once
#include <cstdint>

// Requests above this many bytes are refused without touching the heap.
constexpr uint32_t kMaxMemRequest = 0xFFFFFF00u;
// The reserve taken when ReserveEmergencyMemory is asked for 0 bytes.
constexpr uint32_t kDefaultEmergencyReserve = 100000u;

// A zero-filled block of at least size bytes, or NULL.
void* MemAlloc(uint32_t size);
// A block of at least size bytes whose contents are left as the heap had
// them, or NULL: for the pools, which clear every block they hand out, so that
// a new chunk is not cleared twice.
void* MemAllocUncleared(uint32_t size);
// The block resized to size bytes, growth zero-filled; it may move. On NULL
// the old block is untouched and still the caller's. A NULL block allocates.
void* MemRealloc(void* block, uint32_t size);
// Frees a block of MemAlloc or MemRealloc; NULL is ignored.
void MemFree(void* block);
// The usable size of a block (at least what was asked for).
uint32_t MemSize(void* block);

// Frees any held reserve and takes a new one of size bytes (100000 for 0).
// 1 when the new reserve was obtained.
int ReserveEmergencyMemory(uint32_t size);
// 1 while no reserve is held (spent, or never obtained).
int IsEmergencyReserveUsed();
// Frees the reserve at program exit.
void ReleaseEmergencyReserve();
