#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "base/memory/pool.h"
#include "tests/support/zero_bytes.h"

namespace {

int ChunkCount(const MemoryPool* pool) {
    int n = 0;
    for (const PoolChunk* c = pool->firstChunk; c != nullptr; c = c->next) ++n;
    return n;
}

struct PoolOwner {
    MemoryPool* pool;
    explicit PoolOwner(uint16_t chunkSize) : pool(CreatePool(1, 0, chunkSize, 0)) {}
    ~PoolOwner() { FreePool(pool); }
};

}  // namespace

TEST(MemoryPool, CreatesWithoutChunks) {
    PoolOwner owner(4096);
    ASSERT_NE(owner.pool, nullptr);
    EXPECT_EQ(owner.pool->granularity, 2);
    EXPECT_EQ(owner.pool->chunkSize, 4096);
    EXPECT_EQ(owner.pool->firstChunk, nullptr);
    MemoryPool* odd = CreatePool(1024, 7, 2048, 0);
    EXPECT_EQ(odd->granularity, 8);
    FreePool(odd);
}

TEST(MemoryPool, SmallestBlockIsZeroedAndAligned) {
    PoolOwner owner(2048);
    for (uint32_t size : {0u, 1u, 3u, 8u, 13u}) {
        auto* block = static_cast<unsigned char*>(PoolAlloc(owner.pool, size));
        ASSERT_NE(block, nullptr);
        EXPECT_GE(PoolBlockSize(block), size == 0 ? 1u : size);
        EXPECT_TRUE(AllZero(block, 0, PoolBlockSize(block)));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 8, 0u) << size;
        std::memset(block, 0xEE, PoolBlockSize(block));
    }
    EXPECT_EQ(PoolBlockSize(PoolAlloc(owner.pool, 0)), 4);
    EXPECT_EQ(ChunkCount(owner.pool), 1);
}

TEST(MemoryPool, LargestBlockTakesAChunkOfItsOwn) {
    PoolOwner owner(4096);
    void* small = PoolAlloc(owner.pool, 10);
    auto* big = static_cast<unsigned char*>(PoolAlloc(owner.pool, kMaxPoolBlock));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(ChunkCount(owner.pool), 2);
    EXPECT_GE(PoolBlockSize(big), kMaxPoolBlock);
    EXPECT_TRUE(AllZero(big, 0, kMaxPoolBlock));
    big[kMaxPoolBlock - 1] = 1;
    EXPECT_EQ(PoolAlloc(owner.pool, kMaxPoolBlock + 1), nullptr);
    EXPECT_EQ(PoolAlloc(owner.pool, 70000), nullptr);
    PoolFree(big);
    EXPECT_EQ(ChunkCount(owner.pool), 1);
    PoolFree(small);
}

TEST(MemoryPool, EmptyChunksGoBackAtOnce) {
    PoolOwner owner(64);
    void* a = PoolAlloc(owner.pool, 20);
    void* b = PoolAlloc(owner.pool, 20);
    void* c = PoolAlloc(owner.pool, 40);  // does not fit beside a and b
    EXPECT_EQ(ChunkCount(owner.pool), 2);
    PoolFree(c);
    EXPECT_EQ(ChunkCount(owner.pool), 1);
    PoolFree(a);
    PoolFree(a);  // a second free changes nothing
    EXPECT_EQ(ChunkCount(owner.pool), 1);
    PoolFree(b);
    EXPECT_EQ(owner.pool->firstChunk, nullptr);
    EXPECT_EQ(owner.pool->currentChunk, nullptr);
    EXPECT_NE(PoolAlloc(owner.pool, 8), nullptr);
    EXPECT_EQ(ChunkCount(owner.pool), 1);
}

TEST(MemoryPool, FreedNeighboursMergeWhenASearchPasses) {
    PoolOwner owner(64);  // one chunk holds exactly three 20-byte blocks
    auto* a = static_cast<unsigned char*>(PoolAlloc(owner.pool, 20));
    void* b = PoolAlloc(owner.pool, 20);
    void* c = PoolAlloc(owner.pool, 20);
    ASSERT_EQ(ChunkCount(owner.pool), 1);
    std::memset(a, 0x77, 20);
    PoolFree(a);
    PoolFree(b);
    auto* merged = static_cast<unsigned char*>(PoolAlloc(owner.pool, 40));
    EXPECT_EQ(merged, a);
    EXPECT_EQ(ChunkCount(owner.pool), 1);
    EXPECT_TRUE(AllZero(merged, 0, 40));
    PoolFree(c);
}

TEST(MemoryPool, AChunkThatHadNoRoomIsSearchedAgainOnceABlockIsFreed) {
    PoolOwner owner(64);  // three 20-byte blocks
    auto* a = static_cast<unsigned char*>(PoolAlloc(owner.pool, 20));
    void* b = PoolAlloc(owner.pool, 20);
    void* c = PoolAlloc(owner.pool, 20);
    PoolFree(b);
    // 20 bytes are free but not 40 in a row: the request gets a chunk of its own.
    void* wide = PoolAlloc(owner.pool, 40);
    ASSERT_EQ(ChunkCount(owner.pool), 2);
    PoolFree(a);
    EXPECT_EQ(PoolAlloc(owner.pool, 40), a) << "freeing made room again";
    EXPECT_EQ(ChunkCount(owner.pool), 2);
    PoolFree(a);
    PoolFree(c);
    PoolFree(wide);
}

TEST(MemoryPool, ReallocInPlaceAndByMoving) {
    PoolOwner owner(140);  // exactly three blocks of 40 bytes
    auto* a = static_cast<unsigned char*>(PoolAlloc(owner.pool, 40));
    auto* b = static_cast<unsigned char*>(PoolAlloc(owner.pool, 40));
    auto* c = static_cast<unsigned char*>(PoolAlloc(owner.pool, 40));
    std::memset(a, 0x11, 40);
    std::memset(b, 0x22, 40);
    std::memset(c, 0x33, 40);

    // Shrinking keeps the address and makes the tail available.
    EXPECT_EQ(PoolRealloc(a, 8), a);
    EXPECT_EQ(PoolBlockSize(a), 12);
    auto* tail = static_cast<unsigned char*>(PoolAlloc(owner.pool, 24));
    EXPECT_EQ(tail, a + 16);
    EXPECT_TRUE(AllZero(tail, 0, 24));
    EXPECT_EQ(ChunkCount(owner.pool), 1);
    PoolFree(tail);

    // Growing over a freed neighbour keeps the address; growth is zero.
    PoolFree(b);
    EXPECT_EQ(PoolRealloc(a, 80), a);
    EXPECT_EQ(a[7], 0x11);
    EXPECT_TRUE(AllZero(a, 8, 80));
    EXPECT_EQ(c[0], 0x33);

    // No room behind: the block moves within the pool with its content.
    std::memset(a, 0x44, 80);
    auto* moved = static_cast<unsigned char*>(PoolRealloc(a, 120));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, a);
    EXPECT_EQ(ChunkCount(owner.pool), 2);
    EXPECT_EQ(moved[79], 0x44);
    EXPECT_TRUE(AllZero(moved, 80, 120));
    EXPECT_EQ(c[39], 0x33);

    // Too large: refused, block untouched.
    EXPECT_EQ(PoolRealloc(moved, kMaxPoolBlock + 1), nullptr);
    EXPECT_EQ(moved[0], 0x44);
    EXPECT_GE(PoolBlockSize(moved), 120);

    // A size of 0 counts as 1: the first byte survives.
    EXPECT_EQ(PoolRealloc(moved, 0), moved);
    EXPECT_EQ(moved[0], 0x44);
    EXPECT_EQ(moved[1], 0);
}

// Pointer arrays hold as many pointers as the 4-byte slots of the largest
// block (16320), although each takes 8 bytes here.
TEST(MemoryPool, PointerArraysReachTheirSlotCountAndGrowInPlaceBeyondTheLargestBlock) {
    PoolOwner owner(4000);
    void* small = PoolAlloc(owner.pool, 10);
    const uint32_t inBlock = kMaxPoolBlock / sizeof(void*);
    auto** array = static_cast<void**>(PoolAllocPointers(owner.pool, inBlock));
    ASSERT_NE(array, nullptr);
    for (uint32_t i = 0; i < inBlock; i++) array[i] = &array[i];

    // One pointer more than the largest block holds: the array moves into a chunk of its own.
    auto** grown = static_cast<void**>(PoolReallocPointers(array, inBlock + 1));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown[inBlock - 1], &array[inBlock - 1]);
    EXPECT_EQ(grown[inBlock], nullptr);
    EXPECT_EQ(ChunkCount(owner.pool), 2);
    // From there it grows and shrinks in place, up to the slot count; what it gives up reads zero again.
    EXPECT_EQ(PoolReallocPointers(grown, kMaxPoolPointers), grown);
    grown[kMaxPoolPointers - 1] = small;
    EXPECT_EQ(PoolReallocPointers(grown, kMaxPoolPointers + 1), nullptr);
    EXPECT_EQ(grown[kMaxPoolPointers - 1], small);
    EXPECT_EQ(PoolReallocPointers(grown, 100), grown);
    EXPECT_EQ(PoolReallocPointers(grown, kMaxPoolPointers), grown);
    EXPECT_EQ(grown[kMaxPoolPointers - 1], nullptr);
    EXPECT_EQ(grown[99], &array[99]);
    // Plain resizing keeps to its own limit and leaves the array in place.
    EXPECT_EQ(PoolRealloc(grown, kMaxPoolBlock + 1), nullptr);
    EXPECT_EQ(PoolRealloc(grown, 16), grown);
    EXPECT_EQ(grown[1], &array[1]);
    EXPECT_EQ(grown[2], nullptr);
    // Ordinary blocks still find room beside it.
    void* more = PoolAlloc(owner.pool, 100);
    EXPECT_NE(more, nullptr);
    EXPECT_EQ(ChunkCount(owner.pool), 2);
    PoolFree(grown);
    EXPECT_EQ(ChunkCount(owner.pool), 1);

    EXPECT_EQ(PoolAllocPointers(owner.pool, kMaxPoolPointers + 1), nullptr);
    ASSERT_NE(PoolAllocPointers(owner.pool, kMaxPoolPointers), nullptr);
    EXPECT_EQ(ChunkCount(owner.pool), 2);
    // FreePool (the owner) takes the array with the rest.
}

// Random use against a record of what each live block must hold.
TEST(MemoryPool, RandomUseKeepsEveryBlockIntact) {
    PoolOwner owner(512);
    struct Live {
        unsigned char* p;
        uint32_t size;
        unsigned char fill;
    };
    std::vector<Live> live;
    std::mt19937 random(42);
    auto check = [](const Live& l) {
        for (uint32_t i = 0; i < l.size; ++i) {
            if (l.p[i] != l.fill) return false;
        }
        return true;
    };
    for (int step = 0; step < 4000; ++step) {
        const unsigned op = random() % 3;
        const uint32_t size = random() % 3 == 0 ? random() % 2000 : random() % 100;
        const auto fill = static_cast<unsigned char>(step);
        if (op == 0 || live.empty()) {
            auto* p = static_cast<unsigned char*>(PoolAlloc(owner.pool, size));
            ASSERT_NE(p, nullptr);
            ASSERT_TRUE(AllZero(p, 0, size));
            std::memset(p, fill, size);
            live.push_back({p, size, fill});
        } else if (op == 1) {
            const size_t i = random() % live.size();
            ASSERT_TRUE(check(live[i])) << step;
            PoolFree(live[i].p);
            live.erase(live.begin() + static_cast<long>(i));
        } else {
            Live& l = live[random() % live.size()];
            ASSERT_TRUE(check(l)) << step;
            auto* p = static_cast<unsigned char*>(PoolRealloc(l.p, size));
            ASSERT_NE(p, nullptr);
            const uint32_t kept = l.size < size ? l.size : size;
            for (uint32_t i = 0; i < kept; ++i) ASSERT_EQ(p[i], l.fill);
            ASSERT_TRUE(AllZero(p, kept, size));
            const uint32_t held = size == 0 ? 1 : size;  // 0 counts as 1
            std::memset(p, fill, held);
            l = {p, held, fill};
        }
    }
    for (const Live& l : live) EXPECT_TRUE(check(l));
    for (const Live& l : live) PoolFree(l.p);
    EXPECT_EQ(owner.pool->firstChunk, nullptr);
}
