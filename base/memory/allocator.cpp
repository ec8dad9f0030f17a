#include "base/memory/allocator.h"

#include <cstring>

#include "wince/api/memory.h"

namespace {

// Zero-filled on allocation; growth zero-filled; the block may move.
constexpr UINT kBlockFlags = LMEM_MOVEABLE | LMEM_ZEROINIT;

// Held back so that the first refusal of the heap can still be served.
void* emergencyReserve = nullptr;

// Gives the reserve back to the heap; false when none was held.
bool SpendReserve() {
    if (emergencyReserve == nullptr) return false;
    LocalFree(emergencyReserve);
    emergencyReserve = nullptr;
    return true;
}

void* AllocWithReserve(UINT flags, uint32_t size) {
    if (size > kMaxMemRequest) return nullptr;
    void* block = LocalAlloc(flags, size);
    if (block == nullptr && SpendReserve()) block = LocalAlloc(flags, size);
    return block;
}

}  // namespace

void* MemAlloc(uint32_t size) { return AllocWithReserve(kBlockFlags, size); }

void* MemAllocUncleared(uint32_t size) { return AllocWithReserve(LMEM_MOVEABLE, size); }

void* MemRealloc(void* block, uint32_t size) {
    if (block == nullptr) return MemAlloc(size);
    if (size > kMaxMemRequest) return nullptr;
    do {
        if (void* resized = LocalReAlloc(block, size, kBlockFlags)) return resized;
        if (void* fresh = LocalAlloc(kBlockFlags, size)) {
            const uint32_t old_size = MemSize(block);
            std::memcpy(fresh, block, old_size < size ? old_size : size);
            LocalFree(block);
            return fresh;
        }
    } while (SpendReserve());
    return nullptr;
}

void MemFree(void* block) {
    if (block != nullptr) LocalFree(block);
}

uint32_t MemSize(void* block) { return block == nullptr ? 0 : LocalSize(block); }

int ReserveEmergencyMemory(uint32_t size) {
    SpendReserve();
    // The reserve is never handed out, so it need not be zeroed.
    emergencyReserve = LocalAlloc(LMEM_FIXED, size == 0 ? kDefaultEmergencyReserve : size);
    return emergencyReserve != nullptr ? 1 : 0;
}

int IsEmergencyReserveUsed() { return emergencyReserve == nullptr ? 1 : 0; }

void ReleaseEmergencyReserve() { SpendReserve(); }
