/*
 * Checks how tab stops are merged into an ordered set, how equal sets share an entry of the
 * document's table, and how a paragraph's set is edited with clear lists. MergeTabStop takes over
 * the set it is given and returns the one to use from then on, so a Copy passes its pointer
 * through the call. A finished set goes to FindOrAddTabSet, which returns a table index, and
 * ApplyTabEdits starts from such an index and returns one for the edited set. Positions reduces a
 * set to plain numbers for comparison.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/memory/allocator.h"
#include "document/formats/tab_stops.h"
#include "tests/support/test_document.h"

namespace {

// The sets come from the program's allocator, so they must go back through MemFree and not through
// delete.
struct CopyDeleter {
    void operator()(TabStopSet* set) const { MemFree(set); }
};
using Copy = std::unique_ptr<TabStopSet, CopyDeleter>;

// Builds a set of stops of kind 1. They are merged in replace mode, so positions twelve units or
// less apart would collapse into one.
Copy WithStops(std::initializer_list<int16_t> positions, int16_t defaultDistance = kTabDefaultUnset) {
    Copy copy(TabSetCopy(nullptr));
    copy->defaultDistance = defaultDistance;
    for (int16_t p : positions) {
        TabStop stop{1, 0, p};
        // Without release(), reset() would free the old pointer even if the merge returned that
        // same set.
        copy.reset(MergeTabStop(copy.release(), &stop, kTabReplaceExisting));
    }
    return copy;
}

std::vector<int> Positions(const TabStopSet* set) {
    std::vector<int> out;
    for (int i = 0; i < set->count; ++i) out.push_back(set->stops[i].position);
    return out;
}

}  // namespace

TEST(TabStops, MergeFollowsTheTwelveUnitRule) {
    struct Case {
        int16_t existing, added;
        int32_t mode;
        std::vector<int> expected;
        uint8_t kind;
    };
    // Existing stops have kind 1, added ones kind 2. 1012 and 1000 are 12 apart and count as one
    // stop, so the mode decides which stays; 1013 is 13 away and both stay. 988 tries the same
    // limit from the other side.
    const Case cases[] = {
        {1012, 1000, kTabKeepExisting, {1012}, 1},       {1012, 1000, kTabReplaceExisting, {1000}, 2},
        {1013, 1000, kTabKeepExisting, {1000, 1013}, 1}, {1000, 1000, kTabReplaceExisting, {1000}, 2},
        {988, 1000, kTabReplaceExisting, {1000}, 2},
    };
    for (const Case& c : cases) {
        Copy copy = WithStops({c.existing});
        TabStop stop{2, 0, c.added};
        copy.reset(MergeTabStop(copy.release(), &stop, c.mode));
        EXPECT_EQ(Positions(copy.get()), c.expected) << c.existing << " + " << c.added;
        // If both stops stay, the added one at 1000 comes first, hence kind 2.
        EXPECT_EQ(copy->stops[0].kind, c.expected.size() == 1 ? c.kind : 2);
    }
}

TEST(TabStops, InsertsInPositionOrder) {
    Copy copy = WithStops({3000, 1000, 2000});
    EXPECT_EQ(Positions(copy.get()), (std::vector<int>{1000, 2000, 3000}));
}

TEST(TabStops, MarkModeFlagsMatchesAndDifferences) {
    Copy copy = WithStops({1000, 2000});
    // 1005 is 5 away from 1000 and of the same kind, so it matches. Kind 3 at 2000 meets kind 1:
    // the old kind stays and is marked. 4000 has no partner and is inserted, marked as a
    // difference.
    TabStop same{1, 0, 1005}, other{3, 0, 2000}, fresh{1, 0, 4000};
    for (TabStop* s : {&same, &other, &fresh}) copy.reset(MergeTabStop(copy.release(), s, kTabMarkDifferences));
    ASSERT_EQ(copy->count, 3);
    EXPECT_EQ(copy->stops[0].kind, 1 | kTabStopMatched);
    EXPECT_EQ(copy->stops[1].kind, 1 | kTabStopDiffers);
    EXPECT_EQ(copy->stops[2].kind, 1 | kTabStopDiffers);
}

TEST(TabStops, TakeStopNear) {
    Copy copy = WithStops({1000, 2000});
    uint8_t kind = 0, leader = 0;
    EXPECT_EQ(TakeTabStopNear(copy.get(), 1500, 100, &kind, &leader), kTabNoStop);
    // 2000 is exactly 50 from 1950, so the limit itself still counts. A stop that is found is also
    // taken out of the set.
    EXPECT_EQ(TakeTabStopNear(copy.get(), 1950, 50, &kind, &leader), 2000);
    EXPECT_EQ(Positions(copy.get()), (std::vector<int>{1000}));
}

TEST(TabStops, InterningSharesEqualSetsAndReusesFreeEntries) {
    TestDocument doc;
    // a and b are equal; c differs in the default distance alone, which is enough for an entry of
    // its own.
    Copy a = WithStops({1000, 2000}, 590), b = WithStops({1000, 2000}, 590), c = WithStops({1000, 2000}, 600);
    const int ia = FindOrAddTabSet(doc.get(), a.get());
    EXPECT_GT(ia, 0);
    EXPECT_EQ(FindOrAddTabSet(doc.get(), b.get()), ia);
    const int ic = FindOrAddTabSet(doc.get(), c.get());
    EXPECT_NE(ic, ia);
    doc->tabSets.records[ia].count = -1;  // freed by the file code
    Copy d = WithStops({5000}, 0);
    EXPECT_EQ(FindOrAddTabSet(doc.get(), d.get()), ia);
    EXPECT_EQ(Positions(&doc->tabSets.records[ia]), (std::vector<int>{5000}));
    // The rewritten entry is found by its new stops only.
    EXPECT_EQ(FindOrAddTabSet(doc.get(), d.get()), ia);
    // The entry that held these stops now holds d's, so a needs a new one.
    const int again = FindOrAddTabSet(doc.get(), a.get());
    EXPECT_NE(again, ia);
    EXPECT_NE(again, ic);
}

// The stops of an entry are one pool block: a set with more stops than that
// holds is refused rather than copied into a block cut to 16 bits.
TEST(TabStops, InterningRefusesMoreStopsThanABlockHolds) {
    TestDocument doc;
    for (int count : {16321, 16320}) {
        std::vector<TabStop> stops(count);
        // Positions run from -16000 up to 16640 for the larger count, which fits int16_t. Steps of
        // 2 are closer than a merge would leave standing, so the array is filled directly.
        for (int i = 0; i < count; ++i) stops[i] = TabStop{1, 0, static_cast<int16_t>(i * 2 - 16000)};
        const TabStopSet set{static_cast<int16_t>(count), 590, stops.data()};
        const int32_t before = doc->tabSets.count;
        const int index = FindOrAddTabSet(doc.get(), &set);
        if (count > 16320) {
            EXPECT_EQ(index, -1);
            EXPECT_EQ(doc->tabSets.count, before);
        } else {
            ASSERT_GE(index, 0);
            EXPECT_TRUE(TabSetsEqual(&doc->tabSets.records[index], &set));
        }
    }
}

// The table holds as many sets as a block holds 8-byte entries, whatever an
// entry's size is here; then the next new set is refused, existing ones found.
TEST(TabStops, TheTableHoldsEightThousandOneHundredSixtySets) {
    TestDocument doc;
    ASSERT_EQ(doc->tabSets.count, 1);
    TabStop stop{1, 0, 1000};
    // Entry 0 exists from the start. The distance i makes the sets differ although they share one
    // stop, and the last gets index 8159. At 8 bytes an entry, 8160 entries come to 65280 bytes.
    for (int i = 1; i < 8160; ++i) {
        const TabStopSet set{1, static_cast<int16_t>(i), &stop};
        ASSERT_EQ(FindOrAddTabSet(doc.get(), &set), i);
    }
    const TabStopSet oneMore{1, 8160, &stop};
    EXPECT_EQ(FindOrAddTabSet(doc.get(), &oneMore), -1);
    EXPECT_EQ(doc->tabSets.count, 8160);
    const TabStopSet existing{1, 8159, &stop};
    EXPECT_EQ(FindOrAddTabSet(doc.get(), &existing), 8159);
    EXPECT_EQ(Positions(&doc->tabSets.records[8159]), (std::vector<int>{1000}));
}

TEST(TabStops, ApplyEditsWithClearLists) {
    TestDocument doc;
    Copy old = WithStops({1011, 1012 + 1000, 3000}, 590);
    const int oldIndex = FindOrAddTabSet(doc.get(), old.get());
    Copy edited = WithStops({3005});
    struct Case {
        // A list ends with kTabClearListEnd, while kTabClearAll stands alone. An empty vector is
        // passed as a null pointer, meaning nothing to clear.
        std::vector<int32_t> clear;
        std::vector<int> expected;
        int16_t defaultDistance;
    };
    // 3005 is 5 away from 3000 and replaces it. Clearing reaches one unit less far than merging:
    // 1000 removes 1011, 11 away. The edited set leaves its default distance unset, so 590 stays
    // even when all stops are cleared.
    const Case cases[] = {
        {{}, {1011, 2012, 3005}, 590},
        {{1000, kTabClearListEnd}, {2012, 3005}, 590},
        {{1000 + 1000, kTabClearListEnd}, {1011, 2012, 3005}, 590},  // 2012 is 12 away: kept
        {{kTabClearAll}, {3005}, 590},
    };
    for (const Case& c : cases) {
        // Each case starts from oldIndex again, so an edit must leave that entry as it was.
        const int index = ApplyTabEdits(doc.get(), oldIndex, edited.get(), c.clear.empty() ? nullptr : c.clear.data());
        ASSERT_GE(index, 0);
        EXPECT_EQ(Positions(&doc->tabSets.records[index]), c.expected);
        EXPECT_EQ(doc->tabSets.records[index].defaultDistance, c.defaultDistance);
    }
    // An old index outside the pool (a damaged paragraph format) is refused.
    for (int bad : {-1, static_cast<int>(doc->tabSets.count)})
        EXPECT_EQ(ApplyTabEdits(doc.get(), bad, edited.get(), nullptr), -1) << bad;
}
