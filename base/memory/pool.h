// Small-block pools: an owner's many small records carved from large chunks
// of the process-wide allocator. A block's 4-byte header holds its size and
// its offset in the chunk, so freeing needs only the block's address.
#pragma once
#include <cstdint>

struct MemoryPool;

// The largest block a pool hands out.
constexpr uint32_t kMaxPoolBlock = 65280;
// The largest standard chunk capacity, so that a chunk's size fits 16 bits.
constexpr uint16_t kMaxPoolChunkSize = 65500;

// One chunk of a pool. Offsets of blocks count from a notional chunk start
// 24 bytes before the first block, whatever the size of this record.
struct PoolChunk {
    uint16_t size;          // total bytes: blocks, first-block offset and end sentinel
    uint16_t freeBytes;     // total bytes of the free blocks, headers included
    uint16_t searchStart;   // offset of the block where the next search begins
    uint16_t failedNeed;    // smallest block a full search found no room for since the last free; 0 none
    uint32_t pointerBytes;  // a pointer-array chunk (size 0): the bytes its one block holds now
    PoolChunk* next;
    PoolChunk* previous;
    MemoryPool* pool;
    void* reservedPointer;
};

struct MemoryPool {
    uint16_t tag;  // the owner's mark, kept for diagnostics
    uint16_t reserved;
    uint16_t granularity;  // kept, even, at least 2
    uint16_t chunkSize;    // standard data capacity of a chunk
    PoolChunk* firstChunk;
    PoolChunk* currentChunk;
};

// A pool without chunks, or NULL when memory is refused. chunkSize above
// 65500 is taken as 65500.
MemoryPool* CreatePool(uint16_t tag, uint16_t granularity, uint16_t chunkSize, uint16_t reserved);
// A zero-filled block of at least size bytes (0 counts as 1), aligned for any
// record; NULL above 65280 bytes or when no chunk can be had.
void* PoolAlloc(MemoryPool* pool, uint32_t size);
// Frees a block of any pool; a chunk whose blocks are all free goes back to
// the allocator at once. NULL and a block already free are ignored.
void PoolFree(void* block);
// Resizes a block, in place when the following blocks are free, else by
// moving it within its pool; growth is zero-filled. NULL above 65280 bytes or
// when no room is found, the block then left as it was.
void* PoolRealloc(void* block, uint32_t size);
// The usable bytes of a block.
uint32_t PoolBlockSize(const void* block);

// Pointer arrays. Their limits count 4-byte slots (one block of 65280 bytes
// holds 16320 pointers), but a pointer takes 8 bytes here: an array beyond
// the largest block gets a chunk of its own with room for the most pointers,
// in which it grows and shrinks in place. PoolFree, PoolRealloc (within the
// 65280-byte limit) and FreePool take these blocks too.
constexpr uint32_t kMaxPoolPointers = kMaxPoolBlock / 4;
// A zero-filled block of count pointers; NULL above kMaxPoolPointers or when
// memory is refused.
void* PoolAllocPointers(MemoryPool* pool, uint32_t count);
// Resizes a block to count pointers, growth zero-filled; NULL above
// kMaxPoolPointers or when memory is refused, the block then left as it was.
void* PoolReallocPointers(void* block, uint32_t count);
// Frees every chunk and the pool record; its blocks become invalid.
void FreePool(MemoryPool* pool);
