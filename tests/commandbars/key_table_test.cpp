#include "commandbars/keys/key_table.h"

#include <gtest/gtest.h>

#include "commandbars/command_bar_record.h"
#include "commandbars/keys/keyboard_map.h"

namespace {

// The group records at the start of the table's block, read as stored.
int GroupWord(const KeyTable* t, int at) {
    const auto* b = reinterpret_cast<const uint8_t*>(t);
    return b[at] | (b[at + 1] << 8);
}
int GroupFirst(const KeyTable* t, int g) { return GroupWord(t, 4 * g); }
int GroupCount(const KeyTable* t, int g) { return GroupWord(t, 4 * g + 2); }

void ExpectGroupsContiguous(const KeyTable* t) {
    int sum = 0;
    for (int g = 0; g < 8; g++) {
        EXPECT_EQ(GroupFirst(t, g), sum) << "group " << g;
        sum += GroupCount(t, g);
    }
}

constexpr ModifiedKey WithCtrl(char c) { return kKeyCtrl | c; }

}  // namespace

TEST(KeyTable, BindingReplacesWithinItsGroupAndKeepsGroupsContiguous) {
    KeyTable* t = AllocKeyTable(10);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(LookUpKey(t, WithCtrl('S')), 0);
    t = SetKeyBinding(t, WithCtrl('S'), 1001);
    t = SetKeyBinding(t, kKeyShift | 'S', 1002);
    t = SetKeyBinding(t, WithCtrl('S'), 1003);
    EXPECT_EQ(GroupCount(t, 2), 1);
    EXPECT_EQ(GroupCount(t, 1), 1);
    EXPECT_EQ(LookUpKey(t, WithCtrl('S')), 1003);
    EXPECT_EQ(LookUpKey(t, kKeyShift | 'S'), 1002);
    EXPECT_EQ(LookUpKey(t, 'S'), 0);

    // A new key of group 0 goes to the front and shifts every later group.
    t = SetKeyBinding(t, kKeyAlt | 'F', 1004);
    t = SetKeyBinding(t, 0x70, 1005);
    ExpectGroupsContiguous(t);
    EXPECT_EQ(LookUpKey(t, kKeyAlt | 'F'), 1004);
    EXPECT_EQ(LookUpKey(t, 0x70), 1005);

    // Growing past the first ten entries keeps every binding.
    for (int k = 0; k < 30; k++) t = SetKeyBinding(t, kKeyCtrl | kKeyAlt | (0x30 + k), 2000 + k);
    ASSERT_NE(t, nullptr);
    ExpectGroupsContiguous(t);
    EXPECT_EQ(CountKeyTableEntries(t), 34);
    for (int k = 0; k < 30; k++) EXPECT_EQ(LookUpKey(t, kKeyCtrl | kKeyAlt | (0x30 + k)), 2000 + k);
    EXPECT_EQ(LookUpKey(t, WithCtrl('S')), 1003);

    // A freed entry looks up as no command and is reused by the next key.
    t = SetKeyBinding(t, WithCtrl('S'), 0);
    EXPECT_EQ(LookUpKey(t, WithCtrl('S')), 0);
    t = SetKeyBinding(t, WithCtrl('T'), 1006);
    EXPECT_EQ(GroupCount(t, 2), 1);

    KeyTable* copy = CopyKeyTable(t);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(LookUpKey(copy, WithCtrl('T')), 1006);
    EXPECT_EQ(CopyKeyTable(nullptr), nullptr);
    FreeKeyTable(copy);
    FreeKeyTable(t);
}

TEST(KeyTable, PrefixKeyCompletesTwoKeySequencesOfTheCurrentMap) {
    KeyboardMapEntry entries[] = {{WithCtrl('Q'), 'A', 5708}, {WithCtrl('Q'), 'C', 7000}, {WithCtrl('K'), 'B', 7100}};
    KeyboardMapStore store{};
    store.maps[0] = {nullptr, 3, entries};
    store.count = 1;
    CommandBarRecord* bars = TheCommandBarRecord();
    bars->keyboardMaps = &store;

    KeyTable* t = AllocKeyTable(10);
    t = SetKeyBinding(t, WithCtrl('Q'), 1235 + 'Q');
    t = SetKeyBinding(t, WithCtrl('K'), 1235 + 'K');

    EXPECT_EQ(LookUpKey(t, WithCtrl('Q')), 0);
    EXPECT_EQ(PendingPrefixKey(), 1316);
    EXPECT_EQ(LookUpKey(t, 'C'), 7000);
    EXPECT_EQ(PendingPrefixKey(), 0);
    EXPECT_EQ(LookUpKey(t, 'C'), 0);  // an ordinary key again

    // Modifiers held with the second key do not matter.
    LookUpKey(t, WithCtrl('Q'));
    EXPECT_EQ(LookUpKey(t, WithCtrl('A')), 5708);

    // A key that completes nothing is looked up as itself: here a prefix.
    LookUpKey(t, WithCtrl('Q'));
    EXPECT_EQ(LookUpKey(t, WithCtrl('K')), 0);
    EXPECT_EQ(PendingPrefixKey(), 1310);
    EXPECT_EQ(LookUpKey(t, 'B'), 7100);

    FreeKeyTable(t);
    bars->keyboardMaps = nullptr;
}
