/*
 * Changes the list of item definitions behind a strip and then makes its controls again from that
 * list. Inserting and removing are the two basic edits; each locks the strip's record, adjusts the
 * icon cache along with the definitions and lays the strip out if asked. A rebuild is made of
 * these same edits without layout, followed by one layout at the end. Edits also note when a strip
 * gains its first ordinary item or loses its last, and the notes wait in a shared variable until
 * they are taken.
 */
#include "commandbars/strips/strip_definitions.h"

#include <cstring>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/command_catalogue.h"
#include "commandbars/strips/strip_layout.h"
#include "commandbars/strips/strip_list.h"
#include "dialogs/dialog_record.h"
#include "dialogs/dialog_templates.h"
#include "platform/windows/program_facts.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

// Set by edits of ordinary items and cleared by TakeStripContentFlags. Moving a strip's sole
// ordinary item within that strip sets both flags, one in the removal and one in the insertion.
StripContentFlags contentFlags = {0, 0};

bool IsOrdinary(const StripItemDef& def) { return def.kind != kKindMenuText && !IsHelpOrCloseCommand(def.command); }

// Pass the index of an item about to be removed as skip to learn what would remain, or -1 to count
// all items.
bool HasOrdinary(const StripData* strip, int skip) {
    for (uint32_t d = 0; d < strip->itemCount; ++d) {
        if (static_cast<int>(d) != skip && IsOrdinary(strip->items[d])) return true;
    }
    return false;
}

// The number of icon cache entries a definition owns: none without a slot, one for the two text
// kinds, otherwise its icon count.
int SlotsOf(const StripItemDef& def) {
    if (def.firstIconSlot == kNoIconSlot) return 0;
    return (def.kind == kKindMenuText || def.kind == kKindTextButton) ? 1 : ItemDefIconCount(def, 1);
}

// The controls are made afresh by the next layout, so that captions, icons
// and ids follow the definitions' new order.
void DropControls(DialogRecord* record) {
    for (int i = 0; i < record->itemCount; ++i) FreeDialogItem(record, i);
    // These indexes and the two core pointers below refer to the controls just freed, so they must
    // be cleared before anything uses the record again.
    record->focusItem = record->activeItem = -1;
    record->defaultButton = -1;
    record->host.captureCore = nullptr;
    record->host.timerCore = nullptr;
}

int LayOutAfresh(DialogRecord* record) {
    DropControls(record);
    if (LayOutStrip(record)) return 1;
    // A failed layout may have made some of the controls; they are dropped, leaving the strip
    // without controls but with its definitions as edited.
    DropControls(record);
    return 0;
}

}  // namespace

StripContentFlags TakeStripContentFlags() {
    const StripContentFlags flags = contentFlags;
    contentFlags = {0, 0};
    return flags;
}

int InsertStripItemDef(HWND docked, const StripItemDef& def, int index, int layOut) {
    DialogRecord* record = LockStripRecord(docked);
    StripData* strip = StripOf(record);
    if (strip == nullptr || strip->itemCount >= static_cast<uint32_t>(kMaxStripItemDefs)) {
        UnlockStripRecord(record);
        return 0;
    }
    // Tested before the new item joins the list, or it would find itself.
    if (IsOrdinary(def)) contentFlags.gotFirst = !HasOrdinary(strip, -1);
    // AssignIconSlots works on a copy because def is the caller's and const. New slots are
    // numbered from the present end of the cache.
    StripItemDef copy = def;
    const uint16_t slots = AssignIconSlots(static_cast<uint16_t>(strip->iconSlots), 1, &copy);
    if (slots > strip->iconSlots) {
        const uint32_t size = static_cast<uint32_t>(sizeof(uintptr_t) * slots);
        auto* cache = static_cast<uintptr_t*>(strip->iconCache ? PoolRealloc(strip->iconCache, size)
                                                               : PoolAlloc(record->host.pool, size));
        if (cache == nullptr) {
            UnlockStripRecord(record);
            return 0;
        }
        // Only the added entries are marked; those before them may already hold loaded icons.
        for (uint32_t s = strip->iconSlots; s < slots; ++s) cache[s] = kIconNotLoaded;
        strip->iconCache = cache;
        strip->iconSlots = slots;
    }
    auto* items = static_cast<StripItemDef*>(
        PoolRealloc(strip->items, static_cast<uint32_t>(sizeof(StripItemDef) * (strip->itemCount + 1))));
    if (items == nullptr) {
        UnlockStripRecord(record);
        return 0;
    }
    strip->items = items;
    const int count = static_cast<int>(strip->itemCount);
    // An index that is negative or past the last item appends. With five items and index 2, items
    // 2 to 4 move up to 3 to 5.
    const int at = index >= 0 && index < count ? index : count;
    std::memmove(items + at + 1, items + at, sizeof(StripItemDef) * static_cast<size_t>(count - at));
    items[at] = copy;
    strip->itemCount += 1;
    const int result = layOut ? LayOutAfresh(record) : 1;
    UnlockStripRecord(record);
    return result;
}

int RemoveStripItemDef(HWND docked, int index, int layOut) {
    DialogRecord* record = LockStripRecord(docked);
    StripData* strip = StripOf(record);
    if (strip == nullptr || index < 0 || index >= static_cast<int>(strip->itemCount)) {
        UnlockStripRecord(record);
        return 0;
    }
    const StripItemDef removed = strip->items[index];
    if (IsOrdinary(removed)) contentFlags.lostLast = !HasOrdinary(strip, index);
    const int slots = SlotsOf(removed);
    if (slots > 0 && strip->iconCache != nullptr) {
        const uint32_t first = removed.firstIconSlot;
        for (uint32_t s = first; s < first + static_cast<uint32_t>(slots) && s < strip->iconSlots; ++s) {
            // Values up to kIconMissing are markers, not handles, and must not reach DestroyIcon.
            if (strip->iconCache[s] > kIconMissing) DestroyIcon(reinterpret_cast<HICON>(strip->iconCache[s]));
        }
        // Clipped to the cache size. With first 4, two slots and a cache of ten, entries 6 to 9
        // move down to 4 to 7 and iconSlots becomes 8.
        const uint32_t end = first + static_cast<uint32_t>(slots) < strip->iconSlots ? first + slots : strip->iconSlots;
        std::memmove(strip->iconCache + first, strip->iconCache + end, sizeof(uintptr_t) * (strip->iconSlots - end));
        strip->iconSlots -= end - first;
        for (uint32_t d = static_cast<uint32_t>(index) + 1; d < strip->itemCount; ++d) {
            if (strip->items[d].firstIconSlot != kNoIconSlot)
                strip->items[d].firstIconSlot = static_cast<uint16_t>(strip->items[d].firstIconSlot - (end - first));
        }
    }
    std::memmove(strip->items + index, strip->items + index + 1,
                 sizeof(StripItemDef) * (strip->itemCount - static_cast<uint32_t>(index) - 1));
    strip->itemCount -= 1;
    // The kept field value belongs to the definition that is going, so it is released and the
    // field marked as none.
    if (strip->savedField == index) {
        if (strip->savedValue) PoolFree(strip->savedValue);
        strip->savedValue = nullptr;
        strip->savedField = -1;
    }
    const int result = layOut ? LayOutAfresh(record) : 1;
    UnlockStripRecord(record);
    return result;
}

int RebuildStrip(int position, int reset) {
    CommandBarRecord* bars = TheCommandBarRecord();
    if (position < 0 || position >= bars->stripCount) return 1;
    HWND docked = bars->stripWindow[position];
    DialogRecord* record = LockStripRecord(docked);
    StripData* strip = StripOf(record);
    if (strip == nullptr) {
        UnlockStripRecord(record);
        return 1;
    }
    if (const int mask = BuiltInStripMask(bars->stripId[position])) strip->contextMask = static_cast<uint16_t>(mask);
    int count = static_cast<int>(strip->itemCount);
    // The extra element keeps the size above zero for a strip without items. The copy is needed
    // because the removals below empty strip->items.
    auto* source = static_cast<StripItemDef*>(MemAlloc(static_cast<uint32_t>(sizeof(StripItemDef) * (count + 1))));
    uint8_t* block =
        reset ? GetStripDefinition(TheProgramFacts()->instance, strip->name, bars->stripId[position], 1) : nullptr;
    // When a reset finds no stored definition, the strip is rebuilt from its present items
    // instead.
    if (block != nullptr) {
        strip->dockWord = GetU32LE(block);
        count = GetU16LE(block + 8);
        if (count > kMaxStripItemDefs) count = kMaxStripItemDefs;
        MemFree(source);
        source = static_cast<StripItemDef*>(MemAlloc(static_cast<uint32_t>(sizeof(StripItemDef) * (count + 1))));
        for (int d = 0; source != nullptr && d < count; ++d)
            ReadStripItemDef(block + kStripBlockHeadSize + d * kStripItemDefSize, &source[d]);
        MemFree(block);
    } else if (source != nullptr) {
        std::memcpy(source, strip->items, sizeof(StripItemDef) * static_cast<size_t>(count));
    }
    UnlockStripRecord(record);
    if (source == nullptr) return 1;
    record = LockStripRecord(docked);
    strip = StripOf(record);
    // Removing from the end means no remaining item has to move. The lock is held across the
    // calls, which lock the same strip again, and itemCount is read afresh each time.
    while (strip != nullptr && strip->itemCount > 0) {
        RemoveStripItemDef(docked, static_cast<int>(strip->itemCount) - 1, 0);
    }
    for (int d = 0; d < count; ++d) InsertStripItemDef(docked, source[d], -1, 0);
    // The edits above skip the layout, so this one call makes the controls for the whole list.
    if (strip != nullptr) LayOutAfresh(record);
    UnlockStripRecord(record);
    MemFree(source);
    return 1;
}

int RebuildAllStrips() {
    // Rebuilds from the present definitions, without a reset, so changes made by the user are
    // kept.
    for (int i = 0; i < TheCommandBarRecord()->stripCount; ++i) RebuildStrip(i, 0);
    return -1;
}
