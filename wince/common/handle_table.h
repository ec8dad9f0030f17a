// The device's handles: numbers handed out once and never reused within a
// run, never addresses, so that a stale or forged handle is simply not found
// instead of being followed. One table a kind of object (windows, menus,
// device contexts, drawing objects, kernel objects).
#pragma once
#include <cstdint>
#include <map>
#include <memory>

namespace wince {

template <class T, class Handle>
class HandleTable {
public:
    // Handles first, first + step, first + 2 step, ...
    HandleTable(uintptr_t first, uintptr_t step) : next_(first), step_(step) {}
    // Objects still held at exit leave the table one by one before they die,
    // so that a destructor that removes others (an icon its bitmaps) finds
    // the table whole.
    ~HandleTable() {
        while (!objects_.empty()) {
            auto it = objects_.begin();
            std::unique_ptr<T> object = std::move(it->second);
            objects_.erase(it);
        }
    }
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    Handle Add(std::unique_ptr<T> object) {
        const uintptr_t number = next_;
        next_ += step_;
        // A fresh number: the slot is new, nothing in it is replaced.
        objects_[number] = std::move(object);
        return reinterpret_cast<Handle>(number);
    }
    // NULL for a handle the table does not hold.
    T* Find(Handle handle) const {
        auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
        return it == objects_.end() ? nullptr : it->second.get();
    }
    // Removes the entry and hands the object to the caller: it leaves the
    // table before it dies, so that its destructor may remove others.
    std::unique_ptr<T> Take(Handle handle) {
        auto it = objects_.find(reinterpret_cast<uintptr_t>(handle));
        if (it == objects_.end()) return nullptr;
        std::unique_ptr<T> object = std::move(it->second);
        objects_.erase(it);
        return object;
    }

private:
    std::map<uintptr_t, std::unique_ptr<T>> objects_;
    uintptr_t next_;
    uintptr_t step_;
};

}  // namespace wince
