// A growable array of pointers that owns its items through a free callback
// and can keep them sorted by key.
#pragma once
#include <cstdint>

typedef void (*PtrArrayFreeCallback)(void* item, void* context);
typedef const void* (*PtrArrayKeyCallback)(const void* item, void* context);
typedef int32_t (*PtrArrayCompareCallback)(const void* key, const void* other, void* context);

// flags
constexpr uint32_t kPtrArrayUnsorted = 0x1;    // items kept in insertion order
constexpr uint32_t kPtrArrayDuplicates = 0x2;  // equal keys allowed in a sorted array
// The most items an array holds.
constexpr int32_t kPtrArrayMaxItems = 16383;
constexpr int32_t kPtrArrayDefaultGrowStep = 10;

struct PtrArray {
    uint32_t flags;
    int32_t count;
    int32_t capacity;
    int32_t growStep;
    void** items;
    PtrArrayFreeCallback freeItem;    // default: MemFree of the item
    PtrArrayKeyCallback keyOf;        // default: the item itself
    PtrArrayCompareCallback compare;  // default: StrCmp of the keys as texts
    void* reserved[2];
    void* context;
};

// NULL callbacks take their defaults; a grow step below 1 becomes 10. NULL
// when memory is refused.
PtrArray* CreatePtrArray(uint32_t flags, int32_t growStep, PtrArrayFreeCallback freeItem, PtrArrayKeyCallback keyOf,
                         PtrArrayCompareCallback compare, void* context);
void DestroyPtrArray(PtrArray* array);
void ClearPtrArray(PtrArray* array);
int32_t GetPtrArrayCount(const PtrArray* array);
void* GetPtrArrayItem(const PtrArray* array, int32_t index);
void** GetPtrArrayItems(const PtrArray* array, int32_t* count);
// Inserts at index (0 to count) whatever the order; 1, or 0 when the index is
// outside, the array is full or memory is refused (the array is unchanged).
int32_t InsertPtrArrayItem(PtrArray* array, void* item, int32_t index);
// Inserts in the array's order; index receives the place or -1. A sorted array
// without duplicates refuses an item whose key is present (the caller keeps it).
int32_t AddPtrArrayItem(PtrArray* array, void* item, int32_t* index);
// 1 when an item with the key was found; index receives its place, or the
// place where the key belongs.
int32_t SearchPtrArray(const PtrArray* array, const void* key, int32_t* index);
void* DetachPtrArrayItem(PtrArray* array, int32_t index);
int32_t DeletePtrArrayItem(PtrArray* array, int32_t index);
