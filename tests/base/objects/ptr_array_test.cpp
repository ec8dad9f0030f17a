/*
 * Checks an array of pointers that keeps its items sorted or in insertion order and grows by a
 * fixed step up to a limit. Callbacks given at creation release an item, extract its key and
 * compare two keys, and a context pointer is handed on to them. Ownership is the main rule: an
 * accepted item belongs to the array until it is detached, while a refused one stays with the
 * caller, who has to free it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "base/objects/ptr_array.h"
#include "base/text/strings.h"
#include "wince/api/memory_testing.h"

namespace {

// Copies the items into strings, so a result can be compared after the array has changed. Usable
// only for arrays whose items are C strings.
std::vector<std::string> Texts(const PtrArray* array) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < GetPtrArrayCount(array); ++i)
        texts.emplace_back(static_cast<const char*>(GetPtrArrayItem(array, i)));
    return texts;
}

struct FreeLog {
    std::vector<std::string> freed;
};

// Takes its log from the context pointer of the array. The text has to be copied before MemFree,
// since the item is gone afterwards.
void LogAndFree(void* item, void* context) {
    static_cast<FreeLog*>(context)->freed.emplace_back(static_cast<const char*>(item));
    MemFree(item);
}

}  // namespace

TEST(PtrArray, KeepsSortedOrInsertionOrder) {
    // Without a key or compare callback the items themselves are compared as text.
    PtrArray* sorted = CreatePtrArray(kPtrArrayDuplicates, 5, nullptr, nullptr, nullptr, nullptr);
    PtrArray* unsorted = CreatePtrArray(kPtrArrayUnsorted | kPtrArrayDuplicates, 5, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(sorted, nullptr);
    ASSERT_NE(unsorted, nullptr);
    for (const char* text : {"b", "a", "c"}) {
        EXPECT_EQ(AddPtrArrayItem(sorted, StrDup(text), nullptr), 1);
        EXPECT_EQ(AddPtrArrayItem(unsorted, StrDup(text), nullptr), 1);
    }
    EXPECT_EQ(Texts(sorted), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Texts(unsorted), (std::vector<std::string>{"b", "a", "c"}));

    char* duplicate = StrDup("b");
    // A value no call would produce, so the check below proves that the index was written.
    int32_t index = -5;
    EXPECT_EQ(AddPtrArrayItem(sorted, duplicate, &index), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(GetPtrArrayItem(sorted, 1), duplicate);  // in front of the present "b"

    int32_t found = -5;
    EXPECT_EQ(SearchPtrArray(unsorted, "c", &found), 1);
    EXPECT_EQ(found, 2);
    // A failed search in an unsorted array reports the count, 3, as the position, which is where
    // an added item would go.
    EXPECT_EQ(SearchPtrArray(unsorted, "z", &found), 0);
    EXPECT_EQ(found, 3);
    DestroyPtrArray(sorted);
    DestroyPtrArray(unsorted);
}

TEST(PtrArray, SortedWithoutDuplicatesRefusesAPresentKey) {
    PtrArray* array = CreatePtrArray(0, 5, nullptr, nullptr, nullptr, nullptr);
    for (const char* text : {"a", "b", "c"}) AddPtrArrayItem(array, StrDup(text), nullptr);
    char* again = StrDup("b");
    int32_t index = 7;
    // The refusal shows in two ways, a return of 0 and an index of -1, and the array does not take
    // over the text.
    EXPECT_EQ(AddPtrArrayItem(array, again, &index), 0);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(GetPtrArrayCount(array), 3);
    int32_t where = -1;
    EXPECT_EQ(SearchPtrArray(array, "b", &where), 1);
    EXPECT_EQ(where, 1);
    // A failed search in a sorted array gives the insertion point: "bb" belongs between "b" and
    // "c", at 2.
    EXPECT_EQ(SearchPtrArray(array, "bb", &where), 0);
    EXPECT_EQ(where, 2);
    MemFree(again);  // still the caller's
    DestroyPtrArray(array);
}

TEST(PtrArray, GrowsByItsStepUpToTheLimit) {
    PtrArray* byDefault = CreatePtrArray(kPtrArrayUnsorted, 0, nullptr, nullptr, nullptr, nullptr);
    // The empty release callback matters here, since the same static item fills many slots and was
    // not allocated.
    PtrArray* byFive = CreatePtrArray(
        kPtrArrayUnsorted, 5, [](void*, void*) {}, nullptr, nullptr, nullptr);
    static char item[] = "x";
    InsertPtrArrayItem(byDefault, StrDup("x"), 0);
    // A step of 0 selects a default growth of 10.
    EXPECT_EQ(byDefault->capacity, 10);
    std::vector<int32_t> capacities;
    for (int32_t i = 0; i < 11; ++i) {
        AddPtrArrayItem(byFive, item, nullptr);
        capacities.push_back(byFive->capacity);
    }
    // Growth happens only when an item finds no room: the sixth add goes from 5 to 10 and the
    // eleventh from 10 to 15.
    EXPECT_EQ(capacities, (std::vector<int32_t>{5, 5, 5, 5, 5, 10, 10, 10, 10, 10, 15}));

    while (GetPtrArrayCount(byFive) < kPtrArrayMaxItems) ASSERT_EQ(AddPtrArrayItem(byFive, item, nullptr), 1);
    EXPECT_EQ(byFive->capacity, kPtrArrayMaxItems);
    // Inserting in front must fail before items are shifted, or the last one would be lost.
    EXPECT_EQ(InsertPtrArrayItem(byFive, item, 0), 0);
    EXPECT_EQ(GetPtrArrayCount(byFive), kPtrArrayMaxItems);
    EXPECT_EQ(GetPtrArrayItem(byFive, kPtrArrayMaxItems - 1), item);
    DestroyPtrArray(byDefault);
    DestroyPtrArray(byFive);

    // A step too large for the sum stops at the limit.
    PtrArray* huge = CreatePtrArray(
        kPtrArrayUnsorted, INT32_MAX, [](void*, void*) {}, nullptr, nullptr, nullptr);
    ASSERT_EQ(AddPtrArrayItem(huge, item, nullptr), 1);
    // The first growth already asks for INT32_MAX slots and is cut to the limit, so the array can
    // be filled without growing again.
    EXPECT_EQ(huge->capacity, kPtrArrayMaxItems);
    while (GetPtrArrayCount(huge) < kPtrArrayMaxItems) ASSERT_EQ(AddPtrArrayItem(huge, item, nullptr), 1);
    EXPECT_EQ(AddPtrArrayItem(huge, item, nullptr), 0);
    DestroyPtrArray(huge);
}

TEST(PtrArray, RefusedMemoryAndBadIndexesChangeNothing) {
    // With a step of 1 the first item fills the array, so the second add has to ask the refused
    // heap for memory.
    PtrArray* array = CreatePtrArray(kPtrArrayUnsorted, 1, nullptr, nullptr, nullptr, nullptr);
    char* first = StrDup("first");
    ASSERT_EQ(AddPtrArrayItem(array, first, nullptr), 1);
    char* second = StrDup("second");
    SetLocalHeapLimit(GetLocalHeapBytesInUse());
    EXPECT_EQ(AddPtrArrayItem(array, second, nullptr), 0);
    EXPECT_EQ(CreatePtrArray(0, 5, nullptr, nullptr, nullptr, nullptr), nullptr);
    SetLocalHeapLimit(SIZE_MAX);
    EXPECT_EQ(Texts(array), (std::vector<std::string>{"first"}));

    // The count is 1, so 1 would append and 2 is the first position out of range.
    EXPECT_EQ(InsertPtrArrayItem(array, second, 2), 0);
    EXPECT_EQ(InsertPtrArrayItem(array, second, -1), 0);
    EXPECT_EQ(InsertPtrArrayItem(nullptr, second, 0), 0);
    EXPECT_EQ(GetPtrArrayItem(array, -1), nullptr);
    EXPECT_EQ(GetPtrArrayItem(array, 1), nullptr);
    EXPECT_EQ(DetachPtrArrayItem(array, 1), nullptr);
    EXPECT_EQ(DeletePtrArrayItem(array, 5), 0);
    EXPECT_EQ(GetPtrArrayCount(nullptr), 0);
    int32_t index = 9;
    EXPECT_EQ(SearchPtrArray(nullptr, "x", &index), 0);
    EXPECT_EQ(index, -1);
    // Every attempt to store this text failed, so it is still the test's to free.
    MemFree(second);
    DestroyPtrArray(array);
}

TEST(PtrArray, OwnsItsItemsThroughTheFreeCallback) {
    FreeLog log;
    PtrArray* array = CreatePtrArray(kPtrArrayUnsorted, 5, LogAndFree, nullptr, nullptr, &log);
    for (const char* text : {"one", "two", "three"}) AddPtrArrayItem(array, StrDup(text), nullptr);
    // Deleting runs the release callback, while detaching below hands the item back without it;
    // the log therefore still has one entry after the detach.
    EXPECT_EQ(DeletePtrArrayItem(array, 1), 1);
    EXPECT_EQ(log.freed, (std::vector<std::string>{"two"}));
    EXPECT_EQ(Texts(array), (std::vector<std::string>{"one", "three"}));

    char* detached = static_cast<char*>(DetachPtrArrayItem(array, 0));
    EXPECT_STREQ(detached, "one");
    EXPECT_EQ(log.freed.size(), 1u);
    MemFree(detached);

    AddPtrArrayItem(array, StrDup("four"), nullptr);
    DestroyPtrArray(array);
    // Destroying releases the remaining items from front to back, after the entry logged by the
    // earlier delete.
    EXPECT_EQ(log.freed, (std::vector<std::string>{"two", "three", "four"}));
}

TEST(PtrArray, KeyAndCompareCallbacksOrderRecords) {
    struct Record {
        int32_t key;
    };
    // The key callback returns a pointer to the number inside the record, and the compare callback
    // receives two such pointers. A search therefore takes a pointer to a number, not to a record.
    auto keyOf = [](const void* item, void*) -> const void* { return &static_cast<const Record*>(item)->key; };
    auto byNumber = [](const void* a, const void* b, void*) -> int32_t {
        // A difference serves as the order because the keys here are small; far-apart values could
        // overflow it.
        return *static_cast<const int32_t*>(a) - *static_cast<const int32_t*>(b);
    };
    // The records live on the stack, so the release callback must do nothing.
    PtrArray* array = CreatePtrArray(
        0, 2, [](void*, void*) {}, keyOf, byNumber, nullptr);
    Record records[] = {{30}, {10}, {20}};
    for (Record& r : records) AddPtrArrayItem(array, &r, nullptr);
    int32_t count = 0;
    void** items = GetPtrArrayItems(array, &count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(items[0], &records[1]);
    EXPECT_EQ(items[1], &records[2]);
    EXPECT_EQ(items[2], &records[0]);
    const int32_t wanted = 25;
    int32_t index = -1;
    EXPECT_EQ(SearchPtrArray(array, &wanted, &index), 0);
    // 25 would stand between 20 and 30, at index 2.
    EXPECT_EQ(index, 2);
    DestroyPtrArray(array);
}
