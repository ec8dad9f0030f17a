// Menus from the resource file and the side table of their sub-menus.
#include "platform/windows/menu_layer.h"

#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "platform/windows/popup_menus.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {

constexpr int kMenuResourceType = 8;
constexpr int kWideLabelSize = 2048;
constexpr int kWideSetSize = 257;

// The sub-menus of one menu, by item position. Slots above highest are null, and a record without
// a value does not stay in the list, so a menu with no recorded sub-menu has no record.
struct MenuSideRecord {
    HMENU menu;
    int highest;  // the largest slot holding a value; -1 none
    HMENU slots[kMenuSideSlots];
    MenuSideRecord* next;
};

MenuSideRecord* records = nullptr;

MenuSideRecord* FindRecord(HMENU menu) {
    for (MenuSideRecord* r = records; r; r = r->next)
        if (r->menu == menu) return r;
    return nullptr;
}

// Appends an empty record to the list. The slots and next are not set here, so this depends on
// MemAlloc returning zeroed memory. The caller must store a value or call Settle, since an empty
// record may not remain.
MenuSideRecord* MakeRecord(HMENU menu) {
    auto* record = static_cast<MenuSideRecord*>(MemAlloc(sizeof(MenuSideRecord)));
    if (!record) return nullptr;
    record->menu = menu;
    record->highest = -1;
    MenuSideRecord** end = &records;
    while (*end) end = &(*end)->next;
    *end = record;
    return record;
}

// Takes the record out of the list without freeing it.
void Unlink(MenuSideRecord* record) {
    for (MenuSideRecord** at = &records; *at; at = &(*at)->next) {
        if (*at == record) {
            *at = record->next;
            return;
        }
    }
}

void DropRecord(HMENU menu, bool recursive) {
    MenuSideRecord* record = FindRecord(menu);
    if (!record) return;
    // Unlinked before the recursion, so a menu that is met again further down is no longer found
    // and the descent ends. Only records are freed here; the menus themselves stay.
    Unlink(record);
    if (recursive)
        for (HMENU sub : record->slots)
            if (sub) DropRecord(sub, true);
    MemFree(record);
}

// Lowers the highest used slot to the last value; frees a record left empty.
void Settle(MenuSideRecord* record) {
    while (record->highest >= 0 && !record->slots[record->highest]) record->highest--;
    // The record may be gone after this, so callers must not touch it once Settle returns.
    if (record->highest < 0) {
        Unlink(record);
        MemFree(record);
    }
}

// A position is passed through unchecked; a command is searched for and gives -1 when absent.
int PositionOf(HMENU menu, int item, UINT flags) {
    return (flags & MF_BYPOSITION) ? item : FindMenuItemPosition(menu, static_cast<UINT>(item));
}

}  // namespace

// Remove takes precedence over insert, and with neither the slot is overwritten. The table does
// not follow the menu by itself: each change of item positions has to be repeated here, or later
// sub-menus are found at the wrong place.
void SetMenuSideSlot(HMENU menu, HMENU value, int slot, int insert, int remove, int recursive) {
    if (!menu) return;
    // Slot -1 counts on the new item already being in the menu.
    if (insert && slot == -1) slot = GetMenuItemCount(menu) - 1;
    if (slot < 0 || slot >= kMenuSideSlots) return;
    MenuSideRecord* record = FindRecord(menu);
    if (remove) {
        if (!record) return;
        if (recursive && record->slots[slot]) DropRecord(record->slots[slot], true);
        // Removing slot 1 from A, B, C leaves A, C; Settle then lowers highest from 2 to 1.
        for (int p = slot; p < kMenuSideSlots - 1; p++) record->slots[p] = record->slots[p + 1];
        record->slots[kMenuSideSlots - 1] = nullptr;
        Settle(record);
        return;
    }
    // A null value shifts the slots too, because a plain item also moves the sub-menus behind it.
    // Inserting X at slot 1 of A, B gives A, X, B and raises highest to 2. Past highest there is
    // nothing to move, and the plain store below is enough.
    if (insert && record && slot <= record->highest) {
        for (int p = kMenuSideSlots - 1; p > slot; p--) record->slots[p] = record->slots[p - 1];
        record->slots[slot] = value;
        // With all 32 slots in use, the value in the last one drops out and highest stays at 31.
        record->highest = record->highest + 1 < kMenuSideSlots ? record->highest + 1 : kMenuSideSlots - 1;
        Settle(record);
        return;
    }
    // Storing null for a menu without a record changes nothing, so no record is made.
    if (!value && !record) return;
    if (!record) record = MakeRecord(menu);
    if (!record) return;
    record->slots[slot] = value;
    if (value && slot > record->highest) record->highest = slot;
    Settle(record);
}

HMENU GetMenuSideData(HMENU menu, int slot) {
    if (slot < 0 || slot >= kMenuSideSlots) return nullptr;
    const MenuSideRecord* record = FindRecord(menu);
    return record ? record->slots[slot] : nullptr;
}

// Reads up to the zero byte even when the buffer is full, so the stream stands at the next field.
// A buffer of 128 keeps the first 127 characters. At the end of the stream the result is 0 and the
// buffer holds what was read so far.
int ReadMenuText(FileStream* stream, char* buffer, int size) {
    int length = 0;
    for (;;) {
        int c = FileGetChar(stream);
        if (c < 0) {
            buffer[length] = 0;
            return 0;
        }
        if (c == 0) break;
        if (length < size - 1) buffer[length++] = static_cast<char>(c);
    }
    buffer[length] = 0;
    return 1;
}

// A block is a 16-bit item count, then for each item a 16-bit id and 16-bit flags. Items other
// than separators add two zero-terminated texts, of which the second is read only to pass over it.
// A pop-up item is followed by the block of its sub-menu, read by recursion. The result is a
// complete menu or null.
HMENU ReadMenuBlock(FileStream* stream, int popup) {
    uint8_t word[4];
    if (FileRead(word, 1, 2, stream) != 2) return nullptr;
    const int count = GetU16LE(word);
    HMENU menu = popup ? CreatePopupMenu() : CreateMenu();
    if (!menu) return nullptr;
    for (int i = 0; i < count; i++) {
        if (FileRead(word, 1, 4, stream) != 4) break;
        const UINT id = GetU16LE(word), flags = GetU16LE(word + 2);
        char label[kMenuLabelSize] = "", second[kMenuLabelSize];
        if (!(flags & MF_SEPARATOR) &&
            (!ReadMenuText(stream, label, sizeof label) || !ReadMenuText(stream, second, sizeof second)))
            break;
        HMENU sub = nullptr;
        if (flags & MF_POPUP) {
            sub = ReadMenuBlock(stream, 1);
            if (!sub) break;
        }
        if (!AppendMenuItem(menu, flags, sub ? reinterpret_cast<UINT_PTR>(sub) : id, label, sub)) {
            // The sub-menu is not attached yet, so destroying the outer menu would not reach it.
            if (sub) DestroyMenuWithData(sub);
            break;
        }
        // Success leaves from inside the loop. Past the loop, a count above 0 means an item
        // failed, and the part built so far is destroyed.
        if (i == count - 1) return menu;
    }
    if (count == 0) return menu;
    DestroyMenuWithData(menu);
    return nullptr;
}

// The first 16-bit word must be the menu resource type; the second is read and ignored.
HMENU ReadMenuResource(FileStream* stream) {
    uint8_t head[4];
    if (FileRead(head, 1, 4, stream) != 4 || GetU16LE(head) != kMenuResourceType) return nullptr;
    return ReadMenuBlock(stream, 0);
}

HMENU LoadMenuResource(HINSTANCE instance, int menuId) {
    FileStream* stream = OpenResourceStream();
    if (!stream) return nullptr;
    HMENU menu = nullptr;
    if (SeekResource(instance, stream, static_cast<uint32_t>(menuId), kMenuResourceType))
        menu = ReadMenuResource(stream);
    CloseResourceStream(stream);
    if (menu) FixUpMenuBreaks(menu);
    return menu;
}

int InsertMenuItemText(HMENU menu, int item, UINT flags, UINT_PTR id, const char* text) {
    WCHAR* wide = static_cast<WCHAR*>(MemAlloc(kWideLabelSize * sizeof(WCHAR)));
    if (!wide) return 0;
    NarrowToWide(0, text ? text : "", -1, wide, kWideLabelSize);
    // Looked up before the insertion: a new item placed before a command at position 3 takes
    // position 3, and a later search would find the old item at 4.
    int position = (flags & MF_BYPOSITION) ? item : FindMenuItemPosition(menu, static_cast<UINT>(item));
    int result = InsertMenuW(menu, static_cast<UINT>(item), flags, id, wide);
    MemFree(wide);
    // Position -1 appends, so the new item is then the last one.
    if (result && (position >= 0 || ((flags & MF_BYPOSITION) && item == -1))) {
        int at = position >= 0 ? position : GetMenuItemCount(menu) - 1;
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_SUBMENU;
        GetMenuItemInfoW(menu, static_cast<UINT>(at), TRUE, &info);
        // For a plain item hSubMenu is null, but the call still moves the slots of the later items
        // up.
        SetMenuSideSlot(menu, info.hSubMenu, at, 1, 0, 0);
    }
    return result;
}

int DeleteMenuItem(HMENU menu, int item, UINT flags) {
    int position = PositionOf(menu, item, flags);
    // Comes before DeleteMenu, because a command can be turned into a position only while its item
    // exists.
    if (position >= 0) SetMenuSideSlot(menu, nullptr, position, 0, 1, 1);
    return DeleteMenu(menu, static_cast<UINT>(item), flags);
}

int DestroyMenuWithData(HMENU menu) {
    // The system may give the handle of a destroyed menu to a new one, which would then inherit
    // the stale record.
    DropRecord(menu, true);
    return DestroyMenu(menu);
}

int GetMenuItemIdAt(HMENU menu, int position) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_SUBMENU;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) return -1;
    // The device gives a pop-up item an id of its own.
    if (info.hSubMenu || (info.wID == 0 && GetMenuSideData(menu, position))) return -1;
    return static_cast<int>(info.wID);
}

// Starts just past the highest recorded sub-menu and probes positions until one fails. With
// highest 4 and seven items it tries 5, 6 and 7, and returns 7. This relies on the side table
// matching the menu.
int CountMenuItems(HMENU menu) {
    const MenuSideRecord* record = FindRecord(menu);
    int position = record ? record->highest + 1 : 0;
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID;
    while (GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) position++;
    return position;
}

// Searches this menu only, not its sub-menus; with duplicate ids the first position is returned.
int FindMenuItemPosition(HMENU menu, UINT command) {
    const int count = GetMenuItemCount(menu);
    for (int p = 0; p < count; p++)
        if (GetMenuItemID(menu, p) == command) return p;
    return -1;
}

// A missing item gives 0, the same as a plain unchecked one. The masks work because the state and
// type bits have the same values as the MF_ flags.
UINT GetMenuItemState(HMENU menu, UINT item, UINT flags) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE | MIIM_TYPE | MIIM_SUBMENU;
    if (!GetMenuItemInfoW(menu, item, (flags & MF_BYPOSITION) != 0, &info)) return 0;
    UINT state = info.fState & (MF_CHECKED | MF_HILITE);
    state |= info.fType & (MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MF_SEPARATOR);
    if (info.hSubMenu) state |= MF_POPUP;
    return state;
}

int SetMenuItemInfoSynced(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
    if (info->fMask & MIIM_SUBMENU) {
        // Resolved before the menu call, since info may also change the id that the search goes
        // by.
        int position = byPosition ? static_cast<int>(item) : FindMenuItemPosition(menu, item);
        if (position >= 0 && GetMenuSideData(menu, position) != info->hSubMenu)
            SetMenuSideSlot(menu, info->hSubMenu, position, 0, 0, 0);
    }
    return SetMenuItemInfoW(menu, item, byPosition, info);
}

// commandOrSubMenu is used only with MF_POPUP; the id of the item is left as it is. textOrData is
// an 8-bit text, or the item data when MF_OWNERDRAW is set.
int SetMenuItem(HMENU menu, UINT item, UINT flags, UINT_PTR commandOrSubMenu, const void* textOrData) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    // info points into this buffer, so it must outlive the call at the end.
    WCHAR wide[kWideSetSize];
    if (!(flags & (MF_OWNERDRAW | MF_SEPARATOR))) {
        NarrowToWide(0, textOrData ? static_cast<const char*>(textOrData) : "", -1, wide, kWideSetSize);
        info.fMask |= MIIM_TYPE;
        info.fType = MFT_STRING;
        info.dwTypeData = wide;
    }
    if (flags & (MF_MENUBARBREAK | MF_MENUBREAK)) {
        info.fMask |= MIIM_TYPE;
        info.fType |= flags & (MF_MENUBARBREAK | MF_MENUBREAK);
    }
    if (flags & MF_OWNERDRAW) {
        info.fMask |= MIIM_TYPE | MIIM_DATA;
        info.fType |= MFT_OWNERDRAW;
        info.dwItemData = reinterpret_cast<ULONG_PTR>(textOrData);
    } else {
        info.fMask |= MIIM_STATE;
        // The state is replaced as a whole, so an item set without MF_CHECKED loses its check
        // mark. Owner-drawn items keep their state.
        info.fState = flags & MF_CHECKED;
    }
    if (flags & MF_SEPARATOR) {
        info.fMask |= MIIM_TYPE;
        info.fType |= MFT_SEPARATOR;
    }
    if (flags & MF_POPUP) {
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = reinterpret_cast<HMENU>(commandOrSubMenu);
    }
    return SetMenuItemInfoSynced(menu, item, (flags & MF_BYPOSITION) != 0, &info);
}

// The text is cut to 256 characters by the wide buffer, then to the caller's size. An existing
// item without text also gives 0.
int GetMenuItemText(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
    if (size <= 0) return 0;
    buffer[0] = 0;
    WCHAR wide[kWideSetSize];
    int length = GetMenuStringW(menu, item, wide, kWideSetSize, flags & MF_BYPOSITION);
    if (length <= 0) return 0;
    WideToNarrow(0, wide, -1, buffer, size);
    buffer[size - 1] = 0;
    return StrLen(buffer);
}

// Meant to run once per menu: a menu without a break item gets the pair appended at its end, and a
// second run would take that pair for a real break. Sub-menus are reached through the side table,
// so their records must be in place first.
void FixUpMenuBreaks(HMENU menu) {
    bool hasBreak = false;
    for (int p = 0;; p++) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_SUBMENU;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(p), TRUE, &info)) break;
        if (HMENU sub = GetMenuSideData(menu, p)) FixUpMenuBreaks(sub);
        if (info.wID != kColumnBreakItem) continue;
        hasBreak = true;
        // From a screen height of 480 the break becomes a separator; below that it starts a new
        // column.
        if (GetSystemMetrics(SM_CYSCREEN) > 479) {
            SetMenuItem(menu, static_cast<UINT>(p), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
            MENUITEMINFOW id{};
            id.cbSize = sizeof id;
            id.fMask = MIIM_ID;
            // SetMenuItem leaves the id alone, so it is cleared to 0 here and the separator no
            // longer counts as a break item.
            SetMenuItemInfoW(menu, static_cast<UINT>(p), TRUE, &id);
        } else {
            SetMenuItem(menu, static_cast<UINT>(p), MF_BYPOSITION | MF_OWNERDRAW | MF_MENUBARBREAK, 0, nullptr);
            InsertMenuItemText(menu, p + 1, MF_BYPOSITION | MF_OWNERDRAW, kColumnBreakPartner, nullptr);
            // Steps over the partner just inserted at p + 1.
            p++;
        }
    }
    if (hasBreak) return;
    AppendMenuNarrow(menu, MF_OWNERDRAW, kColumnBreakItem, nullptr, nullptr);
    AppendMenuNarrow(menu, MF_OWNERDRAW, kColumnBreakPartner, nullptr, nullptr);
}
