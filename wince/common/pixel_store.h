// Pixel memory that starts cleared without being written: fresh memory comes
// from the system as zero pages, so a large picture nothing is drawn on (the
// screen of a print without a window) costs neither time nor memory.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace wince {

template <class T>
struct ClearedAllocator {
    using value_type = T;
    ClearedAllocator() = default;
    template <class U>
    ClearedAllocator(const ClearedAllocator<U>&) noexcept {}
    T* allocate(size_t n) {
        void* p = std::calloc(n, sizeof(T));
        // Out of memory ends the process, as std::allocator's failure would.
        if (p == nullptr) std::abort();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) noexcept { std::free(p); }
    // Elements made without a value keep calloc's zeros.
    template <class U>
    void construct(U*) noexcept {}
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const ClearedAllocator<U>&) const noexcept {
        return true;
    }
};

// Pixels (0x00RRGGBB) of a picture, all 0 when made by size.
using PixelStore = std::vector<uint32_t, ClearedAllocator<uint32_t>>;

}  // namespace wince
