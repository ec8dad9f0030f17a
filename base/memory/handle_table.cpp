/*
 * Turns pointers into 32-bit handles and resolves them through a growable slot array. Unused slots
 * form a linked list inside that array, headed by firstFree: adding takes the head, releasing
 * pushes the slot back. Lookup and release by handle share one liveness check, while release by
 * owner scans the array.
 */
#include "base/memory/handle_table.h"

#include "base/memory/allocator.h"

// A handle is (generation << 20) | (slot + 1); 0 is never a handle.
struct HandleSlot {
    void* target;
    const void* owner;
    uint32_t generation;
    uint32_t nextFree;  // slot + 1 of the next free slot, 0 = none
};

namespace {

constexpr uint32_t kSlotBits = 20;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
// Keeps slot + 1 within the 20 slot bits: the highest index, 1048573, is stored as 1048574.
constexpr uint32_t kMaxSlots = kSlotMask - 1;
constexpr uint32_t kGenerationMask = 0xFFF;

uint32_t MakeHandle(uint32_t slot, uint32_t generation) { return (generation << kSlotBits) | (slot + 1); }

HandleSlot* LiveSlot(const HandleTable* table, uint32_t handle) {
    uint32_t index = handle & kSlotMask;
    if (index == 0 || index > table->slotCount) return nullptr;
    HandleSlot* slot = &table->slots[index - 1];
    // The null check also rejects a handle that was never issued: a fresh slot already has
    // generation 1, so 0x100001 would otherwise match slot 0.
    if ((handle >> kSlotBits) != slot->generation || slot->target == nullptr) return nullptr;
    return slot;
}

int TakeFreeSlot(HandleTable* table, uint32_t* out) {
    if (table->firstFree == 0) {
        if (table->slotCount >= kMaxSlots) return 0;
        uint32_t grown = table->slotCount < 64 ? 64 : table->slotCount * 2;
        if (grown > kMaxSlots) grown = kMaxSlots;
        void* block =
            table->slots ? MemRealloc(table->slots, grown * sizeof(HandleSlot)) : MemAlloc(grown * sizeof(HandleSlot));
        if (!block) return 0;
        table->slots = static_cast<HandleSlot*>(block);
        // Chains the new slots in order: on growth from 0 to 64, slot 0 stores 2 and slot 63
        // stores 0. The old slotCount is needed until firstFree is set.
        for (uint32_t i = table->slotCount; i < grown; ++i) {
            table->slots[i] = HandleSlot{nullptr, nullptr, 1, i + 2 <= grown ? i + 2 : 0};
        }
        table->firstFree = table->slotCount + 1;
        table->slotCount = grown;
    }
    *out = table->firstFree - 1;
    table->firstFree = table->slots[*out].nextFree;
    return 1;
}

void FreeSlot(HandleTable* table, uint32_t index) {
    HandleSlot& slot = table->slots[index];
    slot.target = nullptr;
    slot.owner = nullptr;
    // A new generation makes the old handle stale. It runs from 1 to 4095, then returns to 1.
    slot.generation = (slot.generation + 1) & kGenerationMask;
    if (slot.generation == 0) slot.generation = 1;
    slot.nextFree = table->firstFree;
    table->firstFree = index + 1;
}

}  // namespace

uint32_t HandleTableAdd(HandleTable* table, void* target, const void* owner) {
    if (!target) return 0;
    uint32_t index;
    if (!TakeFreeSlot(table, &index)) return 0;
    // TakeFreeSlot may have moved the array, so slots are reached by index afterwards.
    table->slots[index].target = target;
    table->slots[index].owner = owner;
    table->slots[index].nextFree = 0;
    return MakeHandle(index, table->slots[index].generation);
}

void* HandleTableTarget(const HandleTable* table, uint32_t handle, const void* owner) {
    HandleSlot* slot = LiveSlot(table, handle);
    if (!slot || slot->owner != owner) return nullptr;
    return slot->target;
}

void HandleTableRelease(HandleTable* table, uint32_t handle, const void* target) {
    HandleSlot* slot = LiveSlot(table, handle);
    if (slot && slot->target == target) FreeSlot(table, (handle & kSlotMask) - 1);
}

void HandleTableReleaseOwner(HandleTable* table, const void* owner) {
    for (uint32_t i = 0; i < table->slotCount; ++i) {
        if (table->slots[i].target && table->slots[i].owner == owner) FreeSlot(table, i);
    }
}
