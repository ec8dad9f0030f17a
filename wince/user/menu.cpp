// Menus as data: items with ids, texts, states, pop-up submenus and owner
// data, addressed by position or by command id (searched through submenus).
#include <algorithm>
#include <memory>

#include "wince/api/error.h"
#include "wince/common/handle_table.h"
#include "wince/user/menu_data.h"
#include "wince/user/text_util.h"

namespace wince::user {
namespace {

// Menus live in one process-wide handle table, and a submenu is held by its parent's item as a
// handle, not a pointer, so each use looks it up again. Most calls go through FindItem, which
// turns a position or command id into a pointer into the owning menu's vector; the pointer holds
// until that vector changes. The two families of calls build items differently, MakeItem from flag
// bits and ApplyInfo from a mask and structure, but store the same MenuItem. Destroying a menu
// takes its submenus with it.
HandleTable<Menu, HMENU>& Menus() {
    static HandleTable<Menu, HMENU> menus(0x20010, 4);
    return menus;
}

HMENU NewMenu(bool popup) {
    auto m = std::make_unique<Menu>();
    m->popup = popup;
    // The raw pointer is taken before the move, which leaves m empty; the object itself stays
    // where it is on the heap, so its handle can be filled in afterwards.
    Menu* raw = m.get();
    raw->handle = Menus().Add(std::move(m));
    return raw->handle;
}

// Finds an item by position, or by command id through the submenus.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags, Menu** owner = nullptr, size_t* index = nullptr) {
    // Owner and index are written on success alone, so the defaults that callers put there survive
    // a failed search. The owner may be a submenu and not the menu passed in.
    Menu* m = MenuFromHandle(menu);
    if (m == nullptr) return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size()) return nullptr;
        if (owner) *owner = m;
        if (index) *index = item;
        return &m->items[item];
    }
    // Depth first: a submenu is searched before the items after it, so with duplicate ids the
    // first in that order wins. If item 0 opens a submenu holding id 5 and item 1 also has id 5,
    // the inner one is returned. Separators and the items that open submenus do not match by id;
    // they can be reached by position.
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        if (it.submenu == nullptr && it.id == item && !(it.type & MFT_SEPARATOR)) {
            if (owner) *owner = m;
            if (index) *index = i;
            return &it;
        }
        if (it.submenu != nullptr) {
            if (MenuItem* found = FindItem(it.submenu, item, flags, owner, index)) return found;
        }
    }
    return nullptr;
}

bool MakeItem(UINT flags, UINT_PTR id_or_popup, LPCWSTR text, MenuItem* out) {
    MenuItem it;
    it.type = flags & (MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP | MF_MENUBARBREAK | MF_MENUBREAK | MFT_RADIOCHECK);
    it.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
    // A disabled item made here is also marked grayed, so code testing either bit sees it as
    // unavailable.
    if (it.state & MF_DISABLED) it.state |= MF_GRAYED;
    if (flags & MF_POPUP) {
        it.submenu = reinterpret_cast<HMENU>(id_or_popup);
        // A dead submenu handle fails the whole call; out is written at the very end, so it is
        // untouched then.
        if (MenuFromHandle(it.submenu) == nullptr) return false;
        it.id = static_cast<UINT>(id_or_popup);
    } else {
        it.id = static_cast<UINT>(id_or_popup);
    }
    // The text argument changes meaning with the flags: owner-drawn items keep it as a plain
    // value, bitmap items as a bitmap handle, separators ignore it, and the rest copy it as a
    // string. Owner-draw is tested first and wins if both it and bitmap are set.
    if (flags & MF_OWNERDRAW)
        it.data = reinterpret_cast<ULONG_PTR>(text);
    else if (flags & MF_BITMAP)
        it.bitmap = reinterpret_cast<HBITMAP>(const_cast<WCHAR*>(text));
    else if (!(flags & MF_SEPARATOR))
        it.text = TextOrEmpty(text);
    *out = it;
    return true;
}

void DestroyTree(HMENU menu) {
    Menu* m = MenuFromHandle(menu);
    if (m == nullptr) return;
    // The items are moved out first because m must not be used once the menu has left the table.
    // Children are destroyed after that, so a handle met again further down is no longer found and
    // the recursion stops.
    std::vector<MenuItem> items = std::move(m->items);
    Menus().Take(menu);
    for (MenuItem& it : items) {
        if (it.submenu != nullptr) DestroyTree(it.submenu);
    }
}

}  // namespace

Menu* MenuFromHandle(HMENU menu) { return Menus().Find(menu); }

}  // namespace wince::user

using namespace wince::user;

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU menu) {
    if (MenuFromHandle(menu) == nullptr) return FALSE;
    DestroyTree(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu) { return MenuFromHandle(menu) != nullptr; }

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR id_or_popup, LPCWSTR text) {
    Menu* m = MenuFromHandle(menu);
    MenuItem it;
    if (m == nullptr || !MakeItem(flags, id_or_popup, text, &it)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Menu* owner = m;
    size_t index = m->items.size();
    // The value -1 means append, whatever the flags say; AppendMenuW relies on it.
    if (position != static_cast<UINT>(-1)) {
        if (flags & MF_BYPOSITION) {
            // A position past the end is clamped: 10 in a menu of 3 items inserts at index 3, the
            // end.
            index = std::min<size_t>(position, m->items.size());
        } else if (!FindItem(menu, position, MF_BYCOMMAND, &owner, &index)) {
            owner = m;
            index = m->items.size();
        }
    }
    owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(index), it);
    return TRUE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id_or_popup, LPCWSTR text) {
    return InsertMenuW(menu, static_cast<UINT>(-1), flags | MF_BYPOSITION, id_or_popup, text);
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR id_or_popup, LPCWSTR text) {
    MenuItem* target = FindItem(menu, position, flags);
    // The new item is built in full before the old one is touched, so a bad submenu handle leaves
    // the menu as it was.
    MenuItem it;
    if (target == nullptr || !MakeItem(flags, id_or_popup, text, &it)) return FALSE;
    // The old submenu goes with the item it hung on, unless the new item carries the same handle;
    // destroying it then would leave the item pointing at a dead menu.
    if (target->submenu != nullptr && target->submenu != it.submenu) DestroyTree(target->submenu);
    *target = it;
    return TRUE;
}

static BOOL RemoveItem(HMENU menu, UINT position, UINT flags, bool destroy_submenu) {
    Menu* owner = nullptr;
    size_t index = 0;
    MenuItem* it = FindItem(menu, position, flags, &owner, &index);
    if (it == nullptr) return FALSE;
    // Read before the erase, which invalidates it. The item is detached first, so the parent does
    // not refer to a submenu while that is being destroyed.
    HMENU sub = it->submenu;
    owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
    if (destroy_submenu && sub != nullptr) DestroyTree(sub);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return RemoveItem(menu, position, flags, true); }
// The submenu stays alive here and its handle valid; the caller becomes responsible for destroying
// it or attaching it elsewhere.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return RemoveItem(menu, position, flags, false); }

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL by_position, LPMENUITEMINFOW info) {
    MenuItem* it = FindItem(menu, item, by_position ? MF_BYPOSITION : MF_BYCOMMAND);
    if (it == nullptr || info == nullptr) return FALSE;
    // Just the fields named in fMask are written; the others keep what the caller had in them.
    if (info->fMask & MIIM_STATE) info->fState = it->state;
    if (info->fMask & MIIM_ID) info->wID = it->id;
    if (info->fMask & MIIM_SUBMENU) info->hSubMenu = it->submenu;
    if (info->fMask & MIIM_DATA) info->dwItemData = it->data;
    if (info->fMask & MIIM_TYPE) {
        info->fType = it->type;
        if (it->type & (MFT_SEPARATOR | MFT_OWNERDRAW | MFT_BITMAP)) {
            info->cch = 0;
            // For a bitmap item dwTypeData carries the bitmap handle itself, not a pointer to
            // text.
            if (it->type & MFT_BITMAP) info->dwTypeData = reinterpret_cast<LPWSTR>(it->bitmap);
        } else if (info->dwTypeData != nullptr && info->cch > 0) {
            // On entry cch is the room in the buffer, on return the result of the copy. With no
            // buffer or no room, the branch below reports the text's full length, so a caller can
            // ask for the size first and allocate one unit more for the terminator.
            info->cch = static_cast<UINT>(CopyTextOut(it->text, info->dwTypeData, static_cast<int>(info->cch)));
        } else {
            info->cch = static_cast<UINT>(it->text.size());
        }
    }
    return TRUE;
}

static bool ApplyInfo(MenuItem* it, LPCMENUITEMINFOW info) {
    // Checked before any field is written, so a refused call changes nothing. A null submenu is
    // allowed and detaches the present one.
    if ((info->fMask & MIIM_SUBMENU) && info->hSubMenu != nullptr && MenuFromHandle(info->hSubMenu) == nullptr)
        return false;
    if (info->fMask & MIIM_STATE) it->state = info->fState;
    if (info->fMask & MIIM_ID) it->id = info->wID;
    if (info->fMask & MIIM_SUBMENU) it->submenu = info->hSubMenu;
    if (info->fMask & MIIM_DATA) it->data = info->dwItemData;
    if (info->fMask & MIIM_TYPE) {
        it->type = info->fType;
        // A new type drops the old text and bitmap together, so an item turned from text into a
        // bitmap keeps no stale string.
        it->text.clear();
        it->bitmap = nullptr;
        if (info->fType & MFT_BITMAP)
            it->bitmap = reinterpret_cast<HBITMAP>(info->dwTypeData);
        else if (!(info->fType & (MFT_SEPARATOR | MFT_OWNERDRAW)))
            it->text = TextOrEmpty(info->dwTypeData);
    }
    return true;
}

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL by_position, LPCMENUITEMINFOW info) {
    MenuItem* it = FindItem(menu, item, by_position ? MF_BYPOSITION : MF_BYCOMMAND);
    if (it == nullptr || info == nullptr) return FALSE;
    // The changes are made on a copy and stored only if ApplyInfo accepts them.
    MenuItem changed = *it;
    if (!ApplyInfo(&changed, info)) return FALSE;
    *it = changed;
    return TRUE;
}

BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL by_position, LPCMENUITEMINFOW info) {
    Menu* m = MenuFromHandle(menu);
    // Fields missing from the mask keep the defaults of a fresh MenuItem.
    MenuItem it;
    if (m == nullptr || info == nullptr || !ApplyInfo(&it, info)) return FALSE;
    Menu* owner = m;
    size_t index = m->items.size();
    if (by_position)
        index = std::min<size_t>(item, m->items.size());
    else if (!FindItem(menu, item, MF_BYCOMMAND, &owner, &index))
        owner = m, index = m->items.size();
    owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(index), it);
    return TRUE;
}

// Returns the earlier gray and disabled bits, or -1 for no such item. Flags with neither bit set
// enable the item; its other state bits are kept.
DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = FindItem(menu, item, flags);
    if (it == nullptr) return static_cast<DWORD>(-1);
    DWORD old = it->state & (MF_GRAYED | MF_DISABLED);
    it->state = (it->state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return old;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = FindItem(menu, item, flags);
    if (it == nullptr) return static_cast<DWORD>(-1);
    // Kept for the caller to restore later. With MF_GRAYED (1) and MF_CHECKED (8) set, state 9 and
    // flags 0 return 8 and leave 1.
    DWORD old = it->state & MF_CHECKED;
    it->state = (it->state & ~MF_CHECKED) | (flags & MF_CHECKED);
    return old;
}

HMENU GetSubMenu(HMENU menu, int position) {
    Menu* m = MenuFromHandle(menu);
    // The sign is tested before the cast, since a negative position would turn into a huge index.
    if (m == nullptr || position < 0 || static_cast<size_t>(position) >= m->items.size()) return nullptr;
    return m->items[static_cast<size_t>(position)].submenu;
}

int GetMenuItemCount(HMENU menu) {
    Menu* m = MenuFromHandle(menu);
    return m == nullptr ? -1 : static_cast<int>(m->items.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
    Menu* m = MenuFromHandle(menu);
    if (m == nullptr || position < 0 || static_cast<size_t>(position) >= m->items.size()) return static_cast<UINT>(-1);
    const MenuItem& it = m->items[static_cast<size_t>(position)];
    // An item that opens a submenu has no command id to report and gives -1, the same as a bad
    // position; a separator gives 0.
    if (it.submenu != nullptr) return static_cast<UINT>(-1);
    if (it.type & MFT_SEPARATOR) return 0;
    return it.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = FindItem(menu, item, flags);
    if (it == nullptr) return static_cast<UINT>(-1);
    UINT state = it->state | (it->type & (MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP | MF_MENUBARBREAK | MF_MENUBREAK));
    // The submenu's item count goes in from bit 8 upwards: three items add 0x300 to the state
    // bits.
    if (it->submenu != nullptr) state |= MF_POPUP | (static_cast<UINT>(GetMenuItemCount(it->submenu)) << 8);
    return state;
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int size, UINT flags) {
    MenuItem* it = FindItem(menu, item, flags);
    if (it == nullptr) return 0;
    // Without a usable buffer the length is returned, not counting a terminator. Items with no
    // text, such as separators and bitmaps, give 0.
    if (buffer == nullptr || size <= 0) return static_cast<int>(it->text.size());
    return CopyTextOut(it->text, buffer, size);
}
