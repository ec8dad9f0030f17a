/*
 * Exercises local heap blocks through allocation, resizing, freeing and a byte limit, and then the
 * figures of the memory status call. The limit and the count of bytes in use are shared by the
 * whole process. The limit test therefore measures from a starting count, and a guard lifts the
 * limit again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "tests/support/zero_bytes.h"
#include "wince/api/error.h"
#include "wince/api/memory.h"
#include "wince/api/memory_testing.h"

namespace {

// Lifts the limit when the scope ends, also when a failed ASSERT returns early, so that later
// tests can allocate.
struct HeapLimitGuard {
    ~HeapLimitGuard() { SetLocalHeapLimit(SIZE_MAX); }
};

}  // namespace

TEST(LocalHeap, ZeroedBlocksGrowZeroFilled) {
    HLOCAL block = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, 40);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(LocalSize(block), 40u);
    EXPECT_TRUE(AllZero(block, 0, 40));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(max_align_t), 0u);
    // Marks the old contents: byte 9 must survive both the shrink to 10 and the growth to 100000.
    std::memset(block, 0xAB, 40);
    // Shrink and grow again: the bytes beyond the old size come back as zeros.
    block = LocalReAlloc(block, 10, LMEM_MOVEABLE | LMEM_ZEROINIT);
    ASSERT_NE(block, nullptr);
    block = LocalReAlloc(block, 100000, LMEM_MOVEABLE | LMEM_ZEROINIT);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(LocalSize(block), 100000u);
    EXPECT_EQ(static_cast<unsigned char*>(block)[9], 0xAB);
    EXPECT_TRUE(AllZero(block, 10, 100000));
    EXPECT_EQ(LocalFree(block), nullptr);
}

TEST(LocalHeap, FixedBlocksDoNotMove) {
    HLOCAL block = LocalAlloc(LPTR, 16);
    ASSERT_NE(block, nullptr);
    SetLastError(0);
    // Without LMEM_MOVEABLE a block has to keep its address, so growth may fail but must leave its
    // 16 bytes in place.
    EXPECT_EQ(LocalReAlloc(block, 1 << 20, LMEM_ZEROINIT), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(LocalSize(block), 16u);
    EXPECT_EQ(LocalReAlloc(block, 8, 0), block);
    EXPECT_EQ(LocalSize(block), 8u);
    LocalFree(block);
    EXPECT_EQ(LocalReAlloc(nullptr, 8, LHND), nullptr);
    EXPECT_EQ(LocalSize(nullptr), 0u);
}

TEST(LocalHeap, LimitRefusesRequests) {
    HeapLimitGuard guard;
    const size_t before = GetLocalHeapBytesInUse();
    HLOCAL block = LocalAlloc(LHND, 1000);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GetLocalHeapBytesInUse(), before + 1000);
    // With 1000 bytes held, 500 remain: 600 more and growth to 1600 are refused, while exactly 500
    // fits.
    SetLocalHeapLimit(before + 1500);
    EXPECT_EQ(LocalAlloc(LHND, 600), nullptr);
    EXPECT_EQ(LocalReAlloc(block, 1600, LHND), nullptr);
    EXPECT_EQ(LocalSize(block), 1000u);
    HLOCAL small = LocalAlloc(LHND, 500);
    EXPECT_NE(small, nullptr);
    LocalFree(small);
    LocalFree(block);
    EXPECT_EQ(GetLocalHeapBytesInUse(), before);
}

TEST(MemoryStatus, ReportsThePhysicalMemory) {
    MEMORYSTATUS status;
    // The fill shows that the call writes dwLength itself.
    std::memset(&status, 0xFF, sizeof status);
    GlobalMemoryStatus(&status);
    EXPECT_EQ(status.dwLength, 32u);
    EXPECT_GT(status.dwTotalPhys, 0u);
    EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
    EXPECT_LE(status.dwMemoryLoad, 100u);
    EXPECT_LE(status.dwAvailVirtual, status.dwTotalVirtual);
}
