// Pairs of a unique key and an object, in order of insertion; and the
// process-wide table that hands a window object to the window procedure while
// its window is being created.
#pragma once
#include <cstdint>

#include "base/objects/object_root.h"

class KeyValueArray : public ObjectRoot {
public:
    KeyValueArray() = default;
    KeyValueArray(const KeyValueArray&) = delete;
    KeyValueArray& operator=(const KeyValueArray&) = delete;
    ~KeyValueArray() override;

    // Index of the first pair with the key, -1 when none.
    int32_t Find(int32_t key) const;
    // Removes a pair with the key and appends {key, value}. 0 when memory is
    // refused: the pairs held before stay as they were, the new one is missing.
    int32_t Set(int32_t key, ObjectRoot* value);
    // The value of the key, NULL when none.
    ObjectRoot* Get(int32_t key) const;
    void Remove(int32_t key);
    void Clear();
    int32_t Count() const { return count; }

private:
    struct Pair {
        int32_t key;
        ObjectRoot* value;
    };
    int32_t Append(int32_t key, ObjectRoot* value);
    void RemoveAt(int32_t index);

    Pair* pairs = nullptr;
    int32_t count = 0;
};

// The process-wide table, by child-window id.
void SetPendingWindowObject(int32_t id, ObjectRoot* object);
ObjectRoot* GetPendingWindowObject(int32_t id);
void RemovePendingWindowObject(int32_t id);
