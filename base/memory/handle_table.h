// 32-bit handles for addresses, for records that keep a reference in 32 bits.
// A handle carries its slot's generation, so a slot reused for another
// address never answers an old handle, and every entry names its owner (a
// document), so a handle is only honoured for the owner it was made for.
#pragma once
#include <cstdint>

struct HandleSlot;

// One table per kind of target, so that a handle of one kind never resolves
// to a target of another. Zero-initialised tables are empty and valid.
struct HandleTable {
    HandleSlot* slots;
    uint32_t slotCount;
    uint32_t firstFree;  // slot + 1 of the first free slot, 0 = none
};

// A new handle for the target; 0 when the table cannot grow.
uint32_t HandleTableAdd(HandleTable* table, void* target, const void* owner);
// The live target of that handle made for this owner, else NULL.
void* HandleTableTarget(const HandleTable* table, uint32_t handle, const void* owner);
// Frees the handle's slot when it is live and holds this target; a dead or
// foreign handle changes nothing.
void HandleTableRelease(HandleTable* table, uint32_t handle, const void* target);
// Frees every handle made for the owner.
void HandleTableReleaseOwner(HandleTable* table, const void* owner);
