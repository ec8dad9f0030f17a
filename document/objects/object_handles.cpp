#include "document/objects/object_handles.h"

#include "base/memory/allocator.h"
#include "document/objects/doc_object.h"

namespace {

// A handle is (generation << 20) | (slot + 1): a slot reused for another
// object gets a new generation, so an old handle of that slot stays dead.
constexpr uint32_t kSlotBits = 20;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr uint32_t kMaxSlots = kSlotMask - 1;
constexpr uint32_t kGenerationMask = 0xFFF;

struct Slot {
    DocObject* object;
    const Document* document;
    uint32_t generation;
    uint32_t nextFree;  // slot + 1 of the next free slot, 0 = none
};

Slot* slots = nullptr;
uint32_t slotCount = 0;
uint32_t firstFree = 0;

uint32_t MakeHandle(uint32_t slot, uint32_t generation) {
    return (generation << kSlotBits) | (slot + 1);
}

Slot* SlotOf(uint32_t handle) {
    uint32_t index = handle & kSlotMask;
    if (index == 0 || index > slotCount) return nullptr;
    Slot* slot = &slots[index - 1];
    if ((handle >> kSlotBits) != slot->generation || slot->object == nullptr) return nullptr;
    return slot;
}

int TakeFreeSlot(uint32_t* out) {
    if (firstFree != 0) {
        *out = firstFree - 1;
        firstFree = slots[*out].nextFree;
        return 1;
    }
    if (slotCount >= kMaxSlots) return 0;
    uint32_t grown = slotCount < 64 ? 64 : slotCount * 2;
    if (grown > kMaxSlots) grown = kMaxSlots;
    void* block = slots ? MemRealloc(slots, grown * sizeof(Slot)) : MemAlloc(grown * sizeof(Slot));
    if (!block) return 0;
    slots = static_cast<Slot*>(block);
    for (uint32_t i = slotCount; i < grown; ++i) {
        slots[i] = Slot{nullptr, nullptr, 1, i + 2 <= grown ? i + 2 : 0};
    }
    firstFree = slotCount + 1;
    slotCount = grown;
    *out = firstFree - 1;
    firstFree = slots[*out].nextFree;
    return 1;
}

void FreeSlot(uint32_t index) {
    Slot& slot = slots[index];
    slot.object = nullptr;
    slot.document = nullptr;
    slot.generation = (slot.generation + 1) & kGenerationMask;
    if (slot.generation == 0) slot.generation = 1;
    slot.nextFree = firstFree;
    firstFree = index + 1;
}

}  // namespace

uint32_t ObjectHandleOf(Document* document, DocObject* object) {
    if (!object) return 0;
    if (object->handle != 0) {
        Slot* slot = SlotOf(object->handle);
        if (slot && slot->object == object && slot->document == document) return object->handle;
        // The object moved to another document or its handle was dropped.
        if (slot && slot->object == object) FreeSlot((object->handle & kSlotMask) - 1);
        object->handle = 0;
    }
    uint32_t index;
    if (!TakeFreeSlot(&index)) return 0;
    slots[index].object = object;
    slots[index].document = document;
    slots[index].nextFree = 0;
    object->handle = MakeHandle(index, slots[index].generation);
    return object->handle;
}

DocObject* ObjectFromHandle(const Document* document, uint32_t handle) {
    Slot* slot = SlotOf(handle);
    if (!slot || slot->document != document) return nullptr;
    return slot->object;
}

void ReleaseObjectHandle(DocObject* object) {
    if (!object || object->handle == 0) return;
    Slot* slot = SlotOf(object->handle);
    if (slot && slot->object == object) FreeSlot((object->handle & kSlotMask) - 1);
    object->handle = 0;
}

void ReleaseDocumentObjectHandles(const Document* document) {
    for (uint32_t i = 0; i < slotCount; ++i) {
        if (slots[i].object && slots[i].document == document) FreeSlot(i);
    }
}
