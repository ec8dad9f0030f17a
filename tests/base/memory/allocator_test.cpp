/*
 * Checks that the allocator hands out zero-filled blocks and falls back on an emergency reserve
 * when the heap refuses a request. The tests provoke refusals by capping the heap slightly above
 * its present use, then look at the result, the reserve's state and the bytes in use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "base/memory/allocator.h"
#include "tests/support/zero_bytes.h"
#include "wince/api/memory_testing.h"

namespace {

// Each test starts with a fresh 100000-byte reserve and an unlimited heap.
class Allocator : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(ReserveEmergencyMemory(0), 1); }
    void TearDown() override {
        // The limit outlives a test, so it is lifted here; otherwise the next SetUp could not set
        // up its reserve.
        SetLocalHeapLimit(SIZE_MAX);
        ReleaseEmergencyReserve();
    }
    // The heap refuses anything beyond extra more bytes.
    static void LimitHeapTo(size_t extra) { SetLocalHeapLimit(GetLocalHeapBytesInUse() + extra); }
};

}  // namespace

TEST_F(Allocator, ZeroFilledBlocks) {
    auto* block = static_cast<unsigned char*>(MemAlloc(300));
    ASSERT_NE(block, nullptr);
    EXPECT_GE(MemSize(block), 300u);
    EXPECT_TRUE(AllZero(block, 0, 300));
    MemFree(block);
    MemFree(nullptr);
}

TEST_F(Allocator, OversizedRequestsLeaveTheReserve) {
    EXPECT_EQ(MemAlloc(0xFFFFFF01u), nullptr);
    void* block = MemAlloc(8);
    ASSERT_NE(block, nullptr);
    // A refused resize returns null but does not free the block, which the caller still owns.
    EXPECT_EQ(MemRealloc(block, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(MemSize(block), 8u);
    EXPECT_EQ(IsEmergencyReserveUsed(), 0);
    MemFree(block);
}

TEST_F(Allocator, ReserveServesTheFirstRefusalOnly) {
    LimitHeapTo(1000);
    // Only 1000 bytes are left, so giving up the 100000-byte reserve makes room for these 50000.
    // About 51000 then remain, too few for the 60000 asked for next.
    void* first = MemAlloc(50000);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(IsEmergencyReserveUsed(), 1);
    EXPECT_EQ(MemAlloc(60000), nullptr);
    MemFree(first);
    SetLocalHeapLimit(SIZE_MAX);

    const size_t before = GetLocalHeapBytesInUse();
    EXPECT_EQ(ReserveEmergencyMemory(0), 1);
    EXPECT_EQ(GetLocalHeapBytesInUse() - before, size_t{kDefaultEmergencyReserve});
    EXPECT_EQ(IsEmergencyReserveUsed(), 0);
    // A new reserve replaces the old one: the heap holds 5000 bytes more than before, not 105000.
    EXPECT_EQ(ReserveEmergencyMemory(5000), 1);
    EXPECT_EQ(GetLocalHeapBytesInUse() - before, 5000u);
}

TEST_F(Allocator, ReserveFailsWhenTheHeapIsFull) {
    ReleaseEmergencyReserve();
    LimitHeapTo(10);
    EXPECT_EQ(ReserveEmergencyMemory(0), 0);
    // Without a reserve in hand the answer is 1, even though no allocation has drawn on it.
    EXPECT_EQ(IsEmergencyReserveUsed(), 1);
}

TEST_F(Allocator, ReallocGrowsZeroFilledAndKeepsContent) {
    auto* block = static_cast<unsigned char*>(MemAlloc(100));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x5A, 100);
    block = static_cast<unsigned char*>(MemRealloc(block, 20000));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[99], 0x5A);
    EXPECT_TRUE(AllZero(block, 100, 20000));

    // Growth that needs the reserve.
    LimitHeapTo(1000);
    block = static_cast<unsigned char*>(MemRealloc(block, 60000));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(IsEmergencyReserveUsed(), 1);
    EXPECT_EQ(block[0], 0x5A);
    EXPECT_TRUE(AllZero(block, 100, 60000));

    // A refused resize leaves the block as it was.
    EXPECT_EQ(MemRealloc(block, 200000), nullptr);
    EXPECT_EQ(MemSize(block), 60000u);
    EXPECT_EQ(block[50], 0x5A);
    MemFree(block);
}
