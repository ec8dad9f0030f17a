/*
 * Checks that a handle finds its target only while it is live and only for the owner it was added
 * with. Targets and owners are bare addresses that are compared and never read, so a few static
 * integers serve for both.
 */
#include "base/memory/handle_table.h"

#include <gtest/gtest.h>

#include "base/memory/allocator.h"

namespace {

struct Table {
    // The zeroed table starts without slots; the array it grows comes from the allocator and is
    // all that needs freeing.
    ~Table() { MemFree(table.slots); }
    HandleTable table = {};
};

int owner, otherOwner;
int a, b, c;

TEST(HandleTable, AHandleAnswersItsOwnTargetForItsOwnOwnerOnly) {
    Table t;
    uint32_t ha = HandleTableAdd(&t.table, &a, &owner);
    uint32_t hb = HandleTableAdd(&t.table, &b, &otherOwner);
    ASSERT_NE(ha, 0u);
    ASSERT_NE(hb, 0u);
    EXPECT_NE(ha, hb);
    EXPECT_EQ(HandleTableTarget(&t.table, ha, &owner), &a);
    EXPECT_EQ(HandleTableTarget(&t.table, hb, &otherOwner), &b);
    EXPECT_EQ(HandleTableTarget(&t.table, ha, &otherOwner), nullptr) << "foreign owner";
    // The last value keeps the slot number in the low 20 bits and changes only a bit above them,
    // so a matching slot alone is not enough.
    for (uint32_t bad : {0u, 0xFFFFFFFFu, ha + 1000, ha ^ (1u << 20)})
        EXPECT_EQ(HandleTableTarget(&t.table, bad, &owner), nullptr) << bad;
    EXPECT_EQ(HandleTableAdd(&t.table, nullptr, &owner), 0u) << "no handle for nothing";
}

TEST(HandleTable, AReusedSlotNeverAnswersTheOldHandle) {
    Table t;
    uint32_t ha = HandleTableAdd(&t.table, &a, &owner);
    HandleTableRelease(&t.table, ha, &b);
    EXPECT_EQ(HandleTableTarget(&t.table, ha, &owner), &a) << "releasing for another target changes nothing";
    HandleTableRelease(&t.table, ha, &a);
    EXPECT_EQ(HandleTableTarget(&t.table, ha, &owner), nullptr);
    uint32_t hc = HandleTableAdd(&t.table, &c, &owner);
    EXPECT_EQ(hc & 0xFFFFF, ha & 0xFFFFF) << "the slot is reused";
    EXPECT_NE(hc, ha);
    EXPECT_EQ(HandleTableTarget(&t.table, ha, &owner), nullptr);
    EXPECT_EQ(HandleTableTarget(&t.table, hc, &owner), &c);
    // The target is the one now in the slot, so only the outdated upper bits of ha can stop this
    // release.
    HandleTableRelease(&t.table, ha, &c);
    EXPECT_EQ(HandleTableTarget(&t.table, hc, &owner), &c) << "a dead handle frees nothing";
}

TEST(HandleTable, ReleasingAnOwnerKeepsOtherOwnersHandlesAcrossGrowth) {
    Table t;
    uint32_t kept = HandleTableAdd(&t.table, &a, &otherOwner);
    uint32_t first = 0;
    for (int i = 0; i < 300; ++i) {  // several growths of the slot array
        uint32_t h = HandleTableAdd(&t.table, &b, &owner);
        ASSERT_NE(h, 0u);
        // The first handle is kept from before the array grows, to show that growth leaves earlier
        // handles valid.
        if (i == 0) first = h;
    }
    EXPECT_EQ(HandleTableTarget(&t.table, first, &owner), &b);
    HandleTableReleaseOwner(&t.table, &owner);
    EXPECT_EQ(HandleTableTarget(&t.table, first, &owner), nullptr);
    EXPECT_EQ(HandleTableTarget(&t.table, kept, &otherOwner), &a);
}

}  // namespace
