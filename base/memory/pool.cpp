#include "base/memory/pool.h"

#include <cstring>

#include "base/memory/allocator.h"

// A chunk is the PoolChunk record followed by its block area. Blocks are
// addressed by 16-bit offsets from a notional chunk start such that the first
// block lies at offset 24; the area is placed so that every block's data is
// 8-byte aligned (records here hold 8-byte pointers), which is why block
// sizes are multiples of 8.

namespace {

struct BlockHeader {
    uint16_t size;    // total bytes, header included; bit 0 set while in use
    uint16_t offset;  // this header's offset in the chunk
};
static_assert(sizeof(BlockHeader) == 4);

constexpr uint16_t kFirstBlock = 24;
constexpr uint16_t kInUse = 1;
// The header mark of the one block of a pointer-array chunk (block sizes
// are multiples of 8, so this bit is free).
constexpr uint16_t kPointerArray = 2;
constexpr uint32_t kPointerArrayCapacity = kMaxPoolPointers * sizeof(void*);
// The chunk size less the bytes of its blocks: the first-block offset and the
// end sentinel.
constexpr uint16_t kChunkOverhead = kFirstBlock + sizeof(BlockHeader);
// Where the first block's header lies behind the chunk's address.
constexpr size_t kAreaStart = ((sizeof(PoolChunk) + 7) & ~size_t{7}) + sizeof(BlockHeader);

uint32_t RoundUp8(uint32_t n) { return (n + 7) & ~uint32_t{7}; }

// The block size a request takes: data rounded so the next block stays aligned.
uint16_t BlockNeed(uint32_t request) {
    return static_cast<uint16_t>(RoundUp8((request == 0 ? 1 : request) + sizeof(BlockHeader)));
}

BlockHeader* BlockAt(PoolChunk* chunk, uint32_t offset) {
    return reinterpret_cast<BlockHeader*>(reinterpret_cast<char*>(chunk) + kAreaStart + (offset - kFirstBlock));
}

BlockHeader* HeaderOf(const void* block) {
    return const_cast<BlockHeader*>(static_cast<const BlockHeader*>(block) - 1);
}

PoolChunk* ChunkOf(BlockHeader* header) {
    return reinterpret_cast<PoolChunk*>(reinterpret_cast<char*>(header) - kAreaStart - (header->offset - kFirstBlock));
}

uint16_t SentinelOffset(const PoolChunk* chunk) { return static_cast<uint16_t>(chunk->size - sizeof(BlockHeader)); }

void PutBlock(PoolChunk* chunk, uint32_t offset, uint32_t size) {
    BlockHeader* header = BlockAt(chunk, offset);
    header->size = static_cast<uint16_t>(size);
    header->offset = static_cast<uint16_t>(offset);
}

void LinkChunk(MemoryPool* pool, PoolChunk* chunk) {
    chunk->pool = pool;
    chunk->next = pool->firstChunk;
    if (pool->firstChunk != nullptr) pool->firstChunk->previous = chunk;
    pool->firstChunk = chunk;
}

// A new chunk at the head of the pool's list, holding one free block of at
// least need bytes; NULL when the allocator refuses it.
PoolChunk* AddChunk(MemoryPool* pool, uint16_t need) {
    const uint32_t capacity = pool->chunkSize > need - 4u ? pool->chunkSize : need - 4u;
    const uint32_t area = RoundUp8(capacity + sizeof(BlockHeader));
    const uint32_t size = area + kChunkOverhead;
    // Every block is cleared when it is handed out: the chunk itself need not be.
    auto* chunk =
        static_cast<PoolChunk*>(MemAllocUncleared(static_cast<uint32_t>(kAreaStart + area + sizeof(BlockHeader))));
    if (chunk == nullptr) return nullptr;
    *chunk = PoolChunk{};
    chunk->size = static_cast<uint16_t>(size);
    chunk->freeBytes = static_cast<uint16_t>(area);
    chunk->searchStart = kFirstBlock;
    PutBlock(chunk, kFirstBlock, area);
    PutBlock(chunk, size - sizeof(BlockHeader), kInUse);
    LinkChunk(pool, chunk);
    pool->currentChunk = chunk;
    return chunk;
}

// A chunk of its own for a pointer array of bytes bytes, with room for the
// most pointers. It shows no free bytes, so searches pass it by.
void* AddPointerArray(MemoryPool* pool, uint32_t bytes) {
    auto* chunk = static_cast<PoolChunk*>(
        MemAlloc(static_cast<uint32_t>(kAreaStart + sizeof(BlockHeader) + kPointerArrayCapacity)));
    if (chunk == nullptr) return nullptr;
    chunk->pointerBytes = bytes;
    PutBlock(chunk, kFirstBlock, kInUse | kPointerArray);
    LinkChunk(pool, chunk);
    if (pool->currentChunk == nullptr) pool->currentChunk = chunk;
    return BlockAt(chunk, kFirstBlock) + 1;
}

bool IsPointerArray(const BlockHeader* header) { return (header->size & kPointerArray) != 0; }

// A pointer array stays in its chunk: bytes it gives up are cleared, so that
// later growth shows zeros.
void* ResizePointerArray(BlockHeader* header, uint32_t bytes) {
    PoolChunk* chunk = ChunkOf(header);
    if (bytes < chunk->pointerBytes)
        std::memset(reinterpret_cast<char*>(header + 1) + bytes, 0, chunk->pointerBytes - bytes);
    chunk->pointerBytes = bytes;
    return header + 1;
}

void ReleaseChunk(PoolChunk* chunk) {
    MemoryPool* pool = chunk->pool;
    if (chunk->previous != nullptr)
        chunk->previous->next = chunk->next;
    else
        pool->firstChunk = chunk->next;
    if (chunk->next != nullptr) chunk->next->previous = chunk->previous;
    MemFree(chunk);
    pool->currentChunk = pool->firstChunk;
}

void* TakeBlock(PoolChunk* chunk, BlockHeader* header, uint16_t need) {
    const uint16_t offset = header->offset;
    const uint16_t size = header->size;
    chunk->freeBytes = static_cast<uint16_t>(chunk->freeBytes - need);
    std::memset(header, 0, need);
    PutBlock(chunk, offset, need | kInUse);
    if (size > need) {
        PutBlock(chunk, offset + need, size - need);
        chunk->searchStart = static_cast<uint16_t>(offset + need);
    }
    return header + 1;
}

// Next fit from the chunk's search start, merging runs of free blocks as it
// passes them; NULL after one full round without a fit.
void* SearchChunk(PoolChunk* chunk, uint16_t need) {
    const uint16_t sentinel = SentinelOffset(chunk);
    uint32_t offset = chunk->searchStart;
    uint32_t stop = offset;
    for (;;) {
        BlockHeader* header = BlockAt(chunk, offset);
        if (offset != sentinel && (header->size & kInUse) == 0) {
            uint32_t merged = header->size;
            while (offset + merged != sentinel) {
                const BlockHeader* following = BlockAt(chunk, offset + merged);
                if (following->size & kInUse) break;
                if (stop == offset + merged) stop = offset;
                merged += following->size;
            }
            if (merged != header->size) {
                header->size = static_cast<uint16_t>(merged);
                chunk->searchStart = static_cast<uint16_t>(offset);
            }
            if (merged >= need) return TakeBlock(chunk, header, need);
        }
        offset = offset == sentinel ? kFirstBlock : offset + (header->size & ~kInUse);
        if (offset == stop) {
            // Every free run is merged now: no larger request fits until a block is freed.
            if (chunk->failedNeed == 0 || need < chunk->failedNeed) chunk->failedNeed = need;
            return nullptr;
        }
    }
}

}  // namespace

MemoryPool* CreatePool(uint16_t tag, uint16_t granularity, uint16_t chunkSize, uint16_t reserved) {
    auto* pool = static_cast<MemoryPool*>(MemAlloc(sizeof(MemoryPool)));
    if (pool == nullptr) return nullptr;
    const uint32_t even = granularity == 0 ? 2 : (uint32_t{granularity} + 1) & ~uint32_t{1};
    pool->tag = tag;
    pool->reserved = reserved;
    pool->granularity = static_cast<uint16_t>(even > 0xFFFE ? 0xFFFE : even);
    pool->chunkSize = chunkSize > kMaxPoolChunkSize ? kMaxPoolChunkSize : chunkSize;
    return pool;
}

void* PoolAlloc(MemoryPool* pool, uint32_t size) {
    if (pool == nullptr || size > kMaxPoolBlock) return nullptr;
    const uint16_t need = BlockNeed(size);
    // Requests larger than a standard chunk always get a chunk of their own.
    if (need <= uint32_t{pool->chunkSize} + 4 && pool->currentChunk != nullptr) {
        PoolChunk* chunk = pool->currentChunk;
        do {
            if (chunk->freeBytes >= need && (chunk->failedNeed == 0 || need < chunk->failedNeed)) {
                if (void* block = SearchChunk(chunk, need)) {
                    pool->currentChunk = chunk;
                    return block;
                }
            }
            chunk = chunk->next != nullptr ? chunk->next : pool->firstChunk;
        } while (chunk != pool->currentChunk);
    }
    PoolChunk* chunk = AddChunk(pool, need);
    return chunk != nullptr ? SearchChunk(chunk, need) : nullptr;
}

void PoolFree(void* block) {
    if (block == nullptr) return;
    BlockHeader* header = HeaderOf(block);
    if ((header->size & kInUse) == 0) return;
    PoolChunk* chunk = ChunkOf(header);
    if (IsPointerArray(header)) {
        ReleaseChunk(chunk);
        return;
    }
    header->size = static_cast<uint16_t>(header->size & ~kInUse);
    chunk->searchStart = header->offset;
    chunk->failedNeed = 0;
    chunk->freeBytes = static_cast<uint16_t>(chunk->freeBytes + header->size);
    if (chunk->freeBytes == chunk->size - kChunkOverhead) ReleaseChunk(chunk);
}

void* PoolRealloc(void* block, uint32_t size) {
    if (block == nullptr || size > kMaxPoolBlock) return nullptr;
    if (size == 0) size = 1;  // as PoolAlloc counts it: the first byte stays
    BlockHeader* header = HeaderOf(block);
    if (IsPointerArray(header)) return ResizePointerArray(header, size);
    PoolChunk* chunk = ChunkOf(header);
    const uint16_t offset = header->offset;
    const uint32_t current = header->size & ~kInUse;
    const uint16_t need = BlockNeed(size);
    if (need <= current) {
        // Clear what lies beyond the new size, so that later growth shows zeros.
        std::memset(static_cast<char*>(block) + size, 0, need - sizeof(BlockHeader) - size);
        if (need < current) {
            header->size = need | kInUse;
            PutBlock(chunk, offset + need, current - need);
            chunk->freeBytes = static_cast<uint16_t>(chunk->freeBytes + (current - need));
            chunk->failedNeed = 0;
        }
        return block;
    }
    // Grow in place over the free blocks that directly follow.
    const uint16_t sentinel = SentinelOffset(chunk);
    uint32_t total = current;
    while (total < need && offset + total != sentinel) {
        const BlockHeader* following = BlockAt(chunk, offset + total);
        if (following->size & kInUse) break;
        total += following->size;
    }
    if (total >= need) {
        std::memset(reinterpret_cast<char*>(header) + current, 0, need - current);
        header->size = need | kInUse;
        if (total > need) PutBlock(chunk, offset + need, total - need);
        chunk->freeBytes = static_cast<uint16_t>(chunk->freeBytes - (need - current));
        if (chunk->searchStart > offset && chunk->searchStart < offset + total) {
            chunk->searchStart = static_cast<uint16_t>(offset + need);
        }
        return block;
    }
    void* moved = PoolAlloc(chunk->pool, size);
    if (moved == nullptr) return nullptr;
    const uint32_t usable = current - sizeof(BlockHeader);
    std::memcpy(moved, block, usable < size ? usable : size);
    PoolFree(block);
    return moved;
}

uint32_t PoolBlockSize(const void* block) {
    const BlockHeader* header = HeaderOf(block);
    if (IsPointerArray(header)) return kPointerArrayCapacity;
    return (header->size & ~kInUse) - sizeof(BlockHeader);
}

void* PoolAllocPointers(MemoryPool* pool, uint32_t count) {
    if (pool == nullptr || count > kMaxPoolPointers) return nullptr;
    const uint32_t bytes = count * sizeof(void*);
    return bytes <= kMaxPoolBlock ? PoolAlloc(pool, bytes) : AddPointerArray(pool, bytes);
}

void* PoolReallocPointers(void* block, uint32_t count) {
    if (block == nullptr || count > kMaxPoolPointers) return nullptr;
    const uint32_t bytes = count * sizeof(void*);
    BlockHeader* header = HeaderOf(block);
    if (IsPointerArray(header)) return ResizePointerArray(header, bytes);
    if (bytes <= kMaxPoolBlock) return PoolRealloc(block, bytes);
    void* moved = AddPointerArray(ChunkOf(header)->pool, bytes);
    if (moved == nullptr) return nullptr;
    std::memcpy(moved, block, PoolBlockSize(block));
    PoolFree(block);
    return moved;
}

void FreePool(MemoryPool* pool) {
    if (pool == nullptr) return;
    for (PoolChunk* chunk = pool->firstChunk; chunk != nullptr;) {
        PoolChunk* next = chunk->next;
        MemFree(chunk);
        chunk = next;
    }
    MemFree(pool);
}
