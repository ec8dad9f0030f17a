/*
 * Manages an array of pointers whose freeing, keys and order come from callbacks that get the
 * array's context. AddPtrArrayItem asks SearchPtrArray for the place in a sorted array and
 * InsertPtrArrayItem puts the item there, growing the block by a fixed step; deletion detaches the
 * item, then frees it. Binary search relies on sorted items, so a direct insert into a sorted
 * array must pick an index that keeps the order.
 */
#include "base/objects/ptr_array.h"

#include "base/memory/allocator.h"
#include "base/text/strings.h"

namespace {

void FreeWithAllocator(void* item, void*) { MemFree(item); }

const void* ItemIsKey(const void* item, void*) { return item; }

int32_t CompareTexts(const void* key, const void* other, void*) {
    return StrCmp(static_cast<const char*>(key), static_cast<const char*>(other));
}

}  // namespace

PtrArray* CreatePtrArray(uint32_t flags, int32_t growStep, PtrArrayFreeCallback freeItem, PtrArrayKeyCallback keyOf,
                         PtrArrayCompareCallback compare, void* context) {
    // count, capacity and items are not set below, so the block must come zeroed from MemAlloc.
    PtrArray* array = static_cast<PtrArray*>(MemAlloc(sizeof(PtrArray)));
    if (array == nullptr) return nullptr;
    array->flags = flags;
    array->growStep = growStep < 1 ? kPtrArrayDefaultGrowStep : growStep;
    array->freeItem = freeItem ? freeItem : FreeWithAllocator;
    array->keyOf = keyOf ? keyOf : ItemIsKey;
    array->compare = compare ? compare : CompareTexts;
    array->context = context;
    return array;
}

void DestroyPtrArray(PtrArray* array) {
    if (array == nullptr) return;
    ClearPtrArray(array);
    MemFree(array);
}

void ClearPtrArray(PtrArray* array) {
    if (array == nullptr) return;
    // Items go before the block that lists them. Flags, step and callbacks stay, so the array can
    // be filled again.
    for (int32_t i = 0; i < array->count; ++i) array->freeItem(array->items[i], array->context);
    MemFree(array->items);
    array->items = nullptr;
    array->count = 0;
    array->capacity = 0;
}

int32_t GetPtrArrayCount(const PtrArray* array) { return array ? array->count : 0; }

void* GetPtrArrayItem(const PtrArray* array, int32_t index) {
    if (array == nullptr || index < 0 || index >= array->count) return nullptr;
    return array->items[index];
}

// Hands out the array's own block, which a later growth or clear may replace or free; array must
// not be null.
void** GetPtrArrayItems(const PtrArray* array, int32_t* count) {
    if (count) *count = array->count;
    return array->items;
}

int32_t InsertPtrArrayItem(PtrArray* array, void* item, int32_t index) {
    if (array == nullptr || index < 0 || index > array->count) return 0;
    if (array->count == array->capacity) {
        // Summed wide, so that a very large step meets the limit, not a wrap.
        const int64_t wanted = int64_t{array->capacity} + array->growStep;
        // With capacity 16380 and step 10 the sum 16390 is cut to 16383. At the limit the next
        // growth adds nothing and is refused below.
        const int32_t grown = wanted > kPtrArrayMaxItems ? kPtrArrayMaxItems : static_cast<int32_t>(wanted);
        if (grown <= array->capacity || grown <= array->count) return 0;
        const uint32_t bytes = static_cast<uint32_t>(grown) * sizeof(void*);
        void* block = array->items ? MemRealloc(array->items, bytes) : MemAlloc(bytes);
        if (block == nullptr) return 0;
        array->items = static_cast<void**>(block);
        array->capacity = grown;
    }
    // Runs from the end down so that no pointer is overwritten before it has moved.
    for (int32_t i = array->count; i > index; --i) array->items[i] = array->items[i - 1];
    array->items[index] = item;
    ++array->count;
    return 1;
}

// Unsorted arrays are scanned, and a missing key gives the count as its place. Sorted ones are
// halved: d among a, c, e moves lo to 2, the place where it belongs.
int32_t SearchPtrArray(const PtrArray* array, const void* key, int32_t* index) {
    int32_t place = -1;
    int32_t found = 0;
    if (array != nullptr) {
        place = 0;
        if (array->flags & kPtrArrayUnsorted) {
            while (place < array->count &&
                   array->compare(array->keyOf(array->items[place], array->context), key, array->context) != 0)
                ++place;
            found = place < array->count;
        } else {
            int32_t lo = 0, hi = array->count - 1;
            while (lo <= hi) {
                const int32_t mid = (lo + hi) / 2;
                const int32_t order =
                    array->compare(array->keyOf(array->items[mid], array->context), key, array->context);
                if (order < 0) {
                    lo = mid + 1;
                } else if (order > 0) {
                    hi = mid - 1;
                } else {
                    lo = mid;
                    // With duplicates allowed a match still returns 0, so that AddPtrArrayItem
                    // does not refuse the item; it goes in at the match's place, before it.
                    found = (array->flags & kPtrArrayDuplicates) ? 0 : 1;
                    break;
                }
            }
            place = lo;
        }
    }
    if (index) *index = place;
    return found;
}

int32_t AddPtrArrayItem(PtrArray* array, void* item, int32_t* index) {
    if (index) *index = -1;
    if (array == nullptr) return 0;
    // An unsorted array takes the item at its end, with no search.
    int32_t place = array->count;
    if (!(array->flags & kPtrArrayUnsorted)) {
        if (SearchPtrArray(array, array->keyOf(item, array->context), &place)) return 0;
    }
    if (!InsertPtrArrayItem(array, item, place)) return 0;
    if (index) *index = place;
    return 1;
}

// The item leaves without being freed; the caller now owns it.
void* DetachPtrArrayItem(PtrArray* array, int32_t index) {
    if (array == nullptr || index < 0 || index >= array->count) return nullptr;
    void* item = array->items[index];
    // Lowered first, so the loop's last read is the old last item.
    --array->count;
    for (int32_t i = index; i < array->count; ++i) array->items[i] = array->items[i + 1];
    return item;
}

int32_t DeletePtrArrayItem(PtrArray* array, int32_t index) {
    void* item = DetachPtrArrayItem(array, index);
    if (item == nullptr) return 0;
    array->freeItem(item, array->context);
    return 1;
}
