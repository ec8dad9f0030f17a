/*
 * Keeps pairs in one growing block and looks them up by a linear scan; a single static instance
 * serves as the table of pending window objects. Set removes before it appends, which keeps keys
 * unique.
 */
#include "base/objects/key_value_array.h"

#include "base/memory/allocator.h"

namespace {

KeyValueArray pendingWindowObjects;

}  // namespace

KeyValueArray::~KeyValueArray() { Clear(); }

int32_t KeyValueArray::Find(int32_t key) const {
    for (int32_t i = 0; i < count; ++i) {
        if (pairs[i].key == key) return i;
    }
    return -1;
}

int32_t KeyValueArray::Append(int32_t key, ObjectRoot* value) {
    const uint32_t needed = static_cast<uint32_t>(count + 1) * sizeof(Pair);
    // There is no capacity field: the allocator's block size tells whether one more pair fits.
    if (pairs == nullptr || MemSize(pairs) < needed) {
        void* grown = pairs == nullptr ? MemAlloc(needed) : MemRealloc(pairs, needed);
        if (grown == nullptr) return 0;
        pairs = static_cast<Pair*>(grown);
    }
    pairs[count++] = Pair{key, value};
    return 1;
}

void KeyValueArray::RemoveAt(int32_t index) {
    // Closing the gap keeps insertion order; index must be valid.
    for (int32_t i = index; i + 1 < count; ++i) pairs[i] = pairs[i + 1];
    --count;
}

int32_t KeyValueArray::Set(int32_t key, ObjectRoot* value) {
    Remove(key);
    return Append(key, value);
}

ObjectRoot* KeyValueArray::Get(int32_t key) const {
    const int32_t index = Find(key);
    return index < 0 ? nullptr : pairs[index].value;
}

void KeyValueArray::Remove(int32_t key) {
    const int32_t index = Find(key);
    if (index >= 0) RemoveAt(index);
}

void KeyValueArray::Clear() {
    // Only the pair block is freed; the objects are not deleted.
    MemFree(pairs);
    pairs = nullptr;
    count = 0;
}

void SetPendingWindowObject(int32_t id, ObjectRoot* object) { pendingWindowObjects.Set(id, object); }

ObjectRoot* GetPendingWindowObject(int32_t id) { return pendingWindowObjects.Get(id); }

void RemovePendingWindowObject(int32_t id) { pendingWindowObjects.Remove(id); }
