#include "wince/common/handle_table.h"

#include <gtest/gtest.h>

namespace {

struct Thing {
    int value;
};
using ThingHandle = struct ThingTag*;

// A handle once given out never names another object, so a stale one is
// refused rather than followed.
TEST(HandleTable, HandlesAreNeverReused) {
    wince::HandleTable<Thing, ThingHandle> table(0x100, 4);
    ThingHandle a = table.Add(std::make_unique<Thing>(Thing{1}));
    ThingHandle b = table.Add(std::make_unique<Thing>(Thing{2}));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a), 0x100u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b), 0x104u);
    ASSERT_NE(table.Find(b), nullptr);
    EXPECT_EQ(table.Find(b)->value, 2);
    EXPECT_EQ(table.Take(a)->value, 1);
    EXPECT_EQ(table.Find(a), nullptr);
    EXPECT_EQ(table.Take(a), nullptr);
    ThingHandle c = table.Add(std::make_unique<Thing>(Thing{3}));
    EXPECT_NE(c, a);
    EXPECT_EQ(table.Find(a), nullptr);
    EXPECT_EQ(table.Find(reinterpret_cast<ThingHandle>(0x102)), nullptr);
}

}  // namespace
