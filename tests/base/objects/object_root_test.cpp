/*
 * Checks the serial numbers and owners of root objects, their deletion through a base pointer, and
 * the key tables that hold objects by number. Serials come from one running counter, so the tests
 * compare neighbours instead of fixed values. Some tests lower the heap limit to force a refusal
 * and must raise it again before they end.
 */
#include <gtest/gtest.h>

#include "base/objects/key_value_array.h"
#include "base/objects/object_root.h"
#include "wince/api/memory_testing.h"

namespace {

// Counts destructor runs in a variable of the test, which must outlive the object.
class Counted : public ObjectRoot {
public:
    explicit Counted(int* destroyed) : destroyed_(destroyed) {}
    ~Counted() override { ++*destroyed_; }

private:
    int* destroyed_;
};

}  // namespace

TEST(ObjectRoot, SerialsCountUpFromTheFloorAndWrap) {
    EXPECT_EQ(FollowingObjectSerial(0), kFirstObjectSerial);
    EXPECT_EQ(FollowingObjectSerial(100), kFirstObjectSerial);
    EXPECT_EQ(FollowingObjectSerial(kFirstObjectSerial), kFirstObjectSerial + 1);
    EXPECT_EQ(FollowingObjectSerial(0xFFFFFFFEu), 0xFFFFFFFFu);
    EXPECT_EQ(FollowingObjectSerial(0xFFFFFFFFu), kFirstObjectSerial);

    const ObjectRoot first;
    const ObjectRoot second;
    // A copy takes the next serial instead of the one of its source, so no two of these objects
    // share a number.
    const ObjectRoot copy(first);
    EXPECT_GE(first.serial, kFirstObjectSerial);
    EXPECT_EQ(second.serial, first.serial + 1);
    EXPECT_EQ(copy.serial, first.serial + 2);
    EXPECT_EQ(first.owner, nullptr);
}

TEST(ObjectRoot, AssignedSerialSetsTheOwner) {
    ObjectRoot dialog;
    ObjectRoot proxy;
    const uint32_t serial = AssignObjectSerial(&proxy, &dialog);
    EXPECT_EQ(serial, proxy.serial);
    EXPECT_GT(proxy.serial, dialog.serial);
    EXPECT_EQ(proxy.owner, &dialog);
    // Clears the owner; the destructor of proxy still runs after this, at the end of the scope.
    DestroyObjectRoot(&proxy);
    EXPECT_EQ(proxy.owner, nullptr);
}

TEST(ObjectRoot, DeletingThroughTheRootRunsTheDerivedDestructor) {
    int destroyed = 0;
    ObjectRoot* object = new Counted(&destroyed);
    ASSERT_NE(object, nullptr);
    delete object;
    EXPECT_EQ(destroyed, 1);

    // With the limit at the bytes already in use, the next request fails. The new expression then
    // yields null instead of throwing, so callers have to check it.
    SetLocalHeapLimit(GetLocalHeapBytesInUse());
    Counted* refused = new Counted(&destroyed);
    SetLocalHeapLimit(SIZE_MAX);
    EXPECT_EQ(refused, nullptr);
}

TEST(PendingWindowObjects, KeysAreUniqueAndKeepTheirOrder) {
    ObjectRoot a, b, c, d;
    SetPendingWindowObject(17, &a);
    SetPendingWindowObject(17, &b);
    EXPECT_EQ(GetPendingWindowObject(17), &b);
    // One removal leaves nothing under 17, which shows that the second Set replaced the first
    // pair.
    RemovePendingWindowObject(17);
    EXPECT_EQ(GetPendingWindowObject(17), nullptr);
    EXPECT_EQ(GetPendingWindowObject(99), nullptr);

    KeyValueArray table;
    table.Set(5, &a);
    table.Set(17, &b);
    table.Set(9, &c);
    table.Remove(17);
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.Find(5), 0);
    EXPECT_EQ(table.Find(9), 1);
    EXPECT_EQ(table.Get(5), &a);
    EXPECT_EQ(table.Get(9), &c);
    table.Set(5, &d);  // a present key moves to the end
    EXPECT_EQ(table.Find(9), 0);
    EXPECT_EQ(table.Get(5), &d);
}

TEST(PendingWindowObjects, RefusedGrowthKeepsTheEarlierPairs) {
    ObjectRoot a, b;
    KeyValueArray table;
    ASSERT_EQ(table.Set(1, &a), 1);
    SetLocalHeapLimit(GetLocalHeapBytesInUse());
    int32_t added = 1;
    // Spare capacity may take a few pairs first, so the loop runs until a Set needs growth and
    // reports 0.
    for (int32_t key = 2; key < 100 && added; ++key) added = table.Set(key, &b);
    SetLocalHeapLimit(SIZE_MAX);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(table.Get(1), &a);
    EXPECT_EQ(table.Find(99), -1);
}
