/*
 * Converts strip item definitions between their 26-byte stored form and structures, and answers
 * questions about strips, their controls, icons and windows. A caller locks the record of a strip
 * window, takes the strip data from it with StripOf, and unlocks the record when done with the
 * data. One definition can stand for several commands and controls, so the search functions add up
 * the control counts of the definitions before it. The window functions at the end do their own
 * locking.
 */
#include "commandbars/strips/strip_records.h"

#include "base/files/little_endian.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/command_catalogue.h"
#include "commandbars/strips/strip_layout.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_record.h"
#include "wince/api/user.h"

// Reads 26 bytes, two-byte values low byte first: 14 for the leading fields and six sizes of 2.
// WriteStripItemDef uses the same offsets, so both must change together.
void ReadStripItemDef(const uint8_t* p, StripItemDef* def) {
    def->command = GetU16LE(p);
    def->style = GetU16LE(p + 2);
    def->reserved = p[4];
    def->kind = p[5];
    def->count = p[6];
    // State, gap and sizes are signed, so the casts keep negative values.
    def->state = static_cast<int8_t>(p[7]);
    def->firstIconSlot = GetU16LE(p + 8);
    def->gap = static_cast<int16_t>(GetU16LE(p + 10));
    def->resource = GetU16LE(p + 12);
    int16_t* sizes[] = {&def->width, &def->height, &def->fieldWidth, &def->minWidth, &def->maxWidth, &def->widthStep};
    for (int i = 0; i < 6; ++i) *sizes[i] = static_cast<int16_t>(GetU16LE(p + 14 + 2 * i));
}

void WriteStripItemDef(const StripItemDef& def, uint8_t* p) {
    PutU16LE(p, def.command);
    PutU16LE(p + 2, def.style);
    p[4] = def.reserved;
    p[5] = def.kind;
    p[6] = def.count;
    p[7] = static_cast<uint8_t>(def.state);
    PutU16LE(p + 8, def.firstIconSlot);
    PutU16LE(p + 10, static_cast<uint16_t>(def.gap));
    PutU16LE(p + 12, def.resource);
    const int16_t sizes[] = {def.width, def.height, def.fieldWidth, def.minWidth, def.maxWidth, def.widthStep};
    for (int i = 0; i < 6; ++i) PutU16LE(p + 14 + 2 * i, static_cast<uint16_t>(sizes[i]));
}

DialogRecord* LockStripRecord(HWND strip) { return LockDialogRecord(strip); }

void UnlockStripRecord(DialogRecord* record) { UnlockDialogRecord(record); }

StripData* StripOf(DialogRecord* record) {
    // A NULL record is accepted, so the result of a failed lock can be passed straight in.
    if (record == nullptr || !(record->state & kRecordIsStrip)) return nullptr;
    return record->stripData;
}

LRESULT SendToStripControl(DialogRecord* record, int32_t controlId, UINT message, WPARAM wParam, LPARAM lParam) {
    // The strip bit is added here, so callers may leave it out of the id. A control that does not
    // exist gives 0, the same as a message answered with 0.
    const int32_t index = FindItemIndex(record, controlId | kStripControlBit);
    if (index < 0) return 0;
    return SendItemMessageByIndex(record, index, message, wParam, lParam);
}

void SendToStripControls(DialogRecord* record, int32_t firstControlId, int count, UINT message, WPARAM wParam,
                         LPARAM lParam) {
    // The controls of one definition have ids 256 apart, so k goes into the second byte.
    for (int k = 0; k < count; ++k) SendToStripControl(record, firstControlId + (k << 8), message, wParam, lParam);
}

void EnableStripControls(DialogRecord* record, StripData* strip, int definition, int control, int enable) {
    if (definition < 0 || definition >= static_cast<int>(strip->itemCount)) return;
    const int controls = ItemDefControlCount(strip->items[definition]);
    for (int k = 0; k < controls; ++k) {
        if (control == kAllStripControls || control == k)
            EnableItem(record->host.window, StripControlId(definition, k), enable);
    }
}

uintptr_t GetStripIcon(StripData* strip, int definition, int icon) {
    if (strip->iconCache == nullptr || definition < 0 || definition >= static_cast<int>(strip->itemCount))
        return kIconMissing;
    const StripItemDef& def = strip->items[definition];
    const uint32_t slot = static_cast<uint32_t>(def.firstIconSlot) + static_cast<uint32_t>(icon);
    // The unsigned comparison also turns away an offset that would fall before the first slot.
    if (def.firstIconSlot == kNoIconSlot || slot >= strip->iconSlots) return kIconMissing;
    // Icons are loaded on first use. A failed load is stored as kIconMissing, so it is not tried
    // again at each call. With first slot 6, icon 2 uses slot 8 and resource number + 2.
    if (strip->iconCache[slot] == kIconNotLoaded) {
        HICON loaded = LoadCommandIcon(def.resource + icon);
        strip->iconCache[slot] = loaded != nullptr ? reinterpret_cast<uintptr_t>(loaded) : kIconMissing;
    }
    return strip->iconCache[slot];
}

int FindStripItemDef(const StripData* strip, int command) {
    for (uint32_t d = 0; d < strip->itemCount; ++d) {
        const StripItemDef& def = strip->items[d];
        // The range leaves out its end: command 100 with count 3 covers 100 to 102, and a count of
        // 0 covers nothing.
        if (command >= def.command && command < def.command + def.count) return static_cast<int>(d);
    }
    return -1;
}

// Gives the first control of the definition that holds the command, not the command's own place
// within it. With control counts 1, 3, 1, a command of the third definition gives 4.
int StripCommandOffset(const StripData* strip, int command) {
    const int definition = FindStripItemDef(strip, command);
    if (definition < 0) return -1;
    int controls = 0;
    for (int d = 0; d < definition; ++d) controls += ItemDefControlCount(strip->items[d]);
    return controls;
}

int FirstControlOfItemDef(const DialogRecord* record, int definition) {
    const StripData* strip = record->stripData;
    int first = 0;
    // An index past the end stops at the last definition, which gives the total number of
    // controls.
    for (int d = 0; d < definition && d < static_cast<int>(strip->itemCount); ++d)
        first += ItemDefControlCount(strip->items[d]);
    return first;
}

int CountLeadingItemDefs(const StripData* strip) {
    for (int d = static_cast<int>(strip->itemCount) - 1; d >= 0; --d) {
        // Searches from the end, so only help and close items at the tail are left out: five
        // definitions ending in two of them give 3.
        if (!IsHelpOrCloseCommand(strip->items[d].command)) return d + 1;
    }
    return 0;
}

int GetStripDock(HWND window, RECT* out) {
    DialogRecord* record = LockStripRecord(window);
    StripData* strip = StripOf(record);
    if (strip == nullptr) {
        UnlockStripRecord(record);
        return -1;
    }
    const int side = static_cast<int>(DockSide(strip));
    // The rectangle is written only for a floating strip that has a window; otherwise the caller's
    // value stays untouched.
    if (side == static_cast<int>(kDockFloating) && strip->floatingWindow != nullptr && out != nullptr)
        GetWindowRect(strip->floatingWindow, out);
    UnlockStripRecord(record);
    return side;
}

HWND WindowAtPoint(HWND window, POINT point) {
    POINT screen = point;
    ClientToScreen(window, &screen);
    HWND found = WindowFromPoint(screen);
    while (found != nullptr) {
        POINT local = screen;
        ScreenToClient(found, &local);
        HWND child = ChildWindowFromPoint(found, local);
        // ChildWindowFromPoint returns the window itself when no child lies there, so without this
        // test the loop would not end.
        if (child == nullptr || child == found) break;
        found = child;
    }
    return found;
}

int IsPointOverStrip(HWND window, int x, int y) {
    HWND found = WindowAtPoint(window, POINT{x, y});
    if (found == nullptr) return 0;
    CommandBarRecord* bars = TheCommandBarRecord();
    for (int i = 0; i < bars->stripCount; ++i) {
        HWND docked = bars->stripWindow[i];
        if (docked == nullptr) continue;
        if (found == docked) return 1;
        DialogRecord* record = LockStripRecord(docked);
        StripData* strip = StripOf(record);
        // A floating strip is known only through its docked window's record, so each record is
        // locked to compare the handle.
        const bool floating = strip != nullptr && strip->floatingWindow == found;
        UnlockStripRecord(record);
        if (floating) return 1;
    }
    return 0;
}
