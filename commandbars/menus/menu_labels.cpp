// Labels of menu items: the shortcut after a tab, and the records that
// owner-drawn items are measured and drawn from.
#include "commandbars/menus/menu_labels.h"

#include <vector>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "commandbars/keys/keyboard_map.h"
#include "commandbars/menus/menu_item_record.h"
#include "platform/windows/menu_layer.h"
#include "wince/api/user.h"

namespace {

constexpr int kLabelReadSize = 256;

// The list owns its records, while owner-drawn menu items keep plain pointers to them. A record
// must therefore outlive the item's owner-drawn state.
std::vector<MenuItemRecord*>& Records() {
    static std::vector<MenuItemRecord*> records;
    return records;
}

int ownerDrawn = 0;

// The label up to its first backspace or tab.
char* LabelPart(const char* text) {
    // A null text becomes an empty string. The copy belongs to the caller and is released with
    // MemFree.
    char* copy = StrDup(text ? text : "");
    if (!copy) return nullptr;
    for (char* p = copy; *p; p++) {
        if (*p == '\b' || *p == '\t') {
            *p = 0;
            break;
        }
    }
    return copy;
}

int MnemonicOf(const char* label) {
    for (const char* p = label; p && *p; p++) {
        if (*p != '&') continue;
        // A doubled '&' stands for the sign itself and is skipped: "Save && &Print" gives 'P'. A
        // lone '&' at the end gives 0.
        if (p[1] == '&') {
            p++;
            continue;
        }
        return p[1] ? CharToUpper(static_cast<uint8_t>(p[1])) : 0;
    }
    return 0;
}

void FreeRecord(MenuItemRecord* record) {
    MemFree(record->label);
    MemFree(record->shortcut);
    MemFree(record);
}

}  // namespace

int OwnerDrawnMenus() { return ownerDrawn; }

void SetOwnerDrawnMenus(int on) { ownerDrawn = on ? 1 : 0; }

int SetMenuItemLabel(HMENU menu, UINT command, const char* textOrId) {
    char text[kLabelReadSize] = "";
    const uintptr_t value = reinterpret_cast<uintptr_t>(textOrId);
    // Values below 0x10000 are taken as string resource ids, larger ones as text pointers; null
    // leaves the text empty.
    if (value != 0 && value < 0x10000)
        LoadResString(nullptr, static_cast<uint32_t>(value), text, sizeof text);
    else if (textOrId)
        FormatText(text, sizeof text, "%s", textOrId);
    if (ownerDrawn) {
        for (MenuItemRecord* r : Records()) {
            if (r->menu != menu || r->command != static_cast<int>(command)) continue;
            MemFree(r->label);
            r->label = LabelPart(text);
            // A zero width marks the label as not measured, which keeps PrepareOwnerDrawItem from
            // taking its early return.
            r->labelWidth = 0;
        }
    }
    // The label is rewritten as a string item; its state stays as it was.
    const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
    int result = SetMenuItem(menu, command, MF_BYCOMMAND | (state & MF_CHECKED), 0, text);
    EnableMenuItem(menu, command, MF_BYCOMMAND | (state & (MF_GRAYED | MF_DISABLED)));
    return result;
}

int ShowShortcutInMenuLabel(HMENU menu, UINT command) {
    char keys[kCommandKeyTextSize];
    GetCommandKeyText(static_cast<uint16_t>(command), keys);
    // Room for the longest label read plus the key text, so the StrCat below fits.
    char label[kLabelReadSize + kCommandKeyTextSize];
    if (GetMenuItemText(menu, command, label, kLabelReadSize, MF_BYCOMMAND) == 0) return 0;
    // The old shortcut is cut off before the new one is added, so repeated calls do not pile up
    // key texts. The key text brings its own tab, or is empty when the command has no key.
    char* cut = StrFindChar(label, '\b');
    if (!cut) cut = StrFindChar(label, '\t');
    if (cut) *cut = 0;
    StrCat(label, keys);
    // The state is read with its grey bits so that rewriting the label keeps
    // an item greyed that the command states greyed just before.
    const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
    SetMenuItem(menu, command, MF_BYCOMMAND | (state & MF_CHECKED), 0, label);
    EnableMenuItem(menu, command, MF_BYCOMMAND | (state & (MF_GRAYED | MF_DISABLED)));
    CheckMenuItem(menu, command, MF_BYCOMMAND | (state & MF_CHECKED));
    return 1;
}

int PrepareOwnerDrawItem(HMENU menu, UINT command, int position) {
    const UINT state = GetMenuItemState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    // Plain separators stay as they are. An item with MF_POPUP set is still prepared even if the
    // separator bit is on, and both bits are masked out of the flags further down.
    if ((state & MF_SEPARATOR) && !(state & MF_POPUP)) return 1;
    const int id = GetMenuItemIdAt(menu, position);
    MenuItemRecord* record = nullptr;
    // Menu, position and command must all agree, so an item that has moved or been replaced does
    // not pick up another item's record.
    for (MenuItemRecord* r : Records())
        if (r->menu == menu && r->position == position && r->command == id) record = r;
    const bool windowList = id >= 9500 && id <= 9510;
    // The record is kept only if it was measured, is not marked for rereading and the item is
    // still owner-drawn. Ids 9500 to 9510 never pass, so their labels are read again on each call.
    if (record && !(record->bits & kReadAgain) && record->labelWidth && (state & MF_OWNERDRAW) && !windowList) return 1;
    const bool fresh = !record;
    if (fresh) {
        record = static_cast<MenuItemRecord*>(MemAlloc(sizeof(MenuItemRecord)));
        if (!record) return 0;
        Records().push_back(record);
    }
    if (fresh || record->command != id || windowList || (record->bits & kReadAgain)) {
        char text[kLabelReadSize - 1];
        if (GetMenuItemText(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION) > 0) {
            MemFree(record->label);
            record->label = LabelPart(text);
        }
    }
    record->menu = menu;
    record->command = id;
    record->position = position;
    // Without label text the menu item is left unchanged; the result is 0 for an empty label and
    // the position for a missing one.
    if (!record->label || !record->label[0]) return record->label ? 0 : position;
    record->state = state;
    char keys[kCommandKeyTextSize];
    GetCommandKeyText(static_cast<uint16_t>(command), keys);
    MemFree(record->shortcut);
    // Skips the tab and the blank that GetCommandKeyText puts in front. An empty key text gives a
    // null shortcut, which is measured as width 0 and not drawn.
    record->shortcut = keys[0] ? StrDup(keys + 2) : nullptr;
    record->mnemonic = MnemonicOf(record->label);
    UINT flags = (state & ~(MF_POPUP | MF_SEPARATOR)) | MF_OWNERDRAW | MF_BYPOSITION;
    // The record's address becomes the item data, which MeasureMenuItem and DrawMenuItem receive
    // back as itemData.
    SetMenuItem(menu, static_cast<UINT>(position), flags, 0, record);
    return 1;
}

void RemoveMenuItemRecords(HMENU menu, int command, int position) {
    auto& records = Records();
    for (size_t i = 0; i < records.size();) {
        MenuItemRecord* r = records[i];
        // Command -2 selects all records of the menu, -1 the one at the given position, and other
        // values go by command. Pop-up items share command -1, so only the position tells them
        // apart.
        const bool match = r->menu == menu && (command == -2 || (r->command == command && command != -1) ||
                                               (command == -1 && r->position == position));
        if (!match) {
            i++;
            continue;
        }
        // The item is made a string item again so that it never draws from a freed record.
        if (IsMenu(menu) && (GetMenuItemState(menu, static_cast<UINT>(r->position), MF_BYPOSITION) & MF_OWNERDRAW))
            SetMenuItem(menu, static_cast<UINT>(r->position), MF_BYPOSITION | (r->state & MF_CHECKED), 0,
                        r->label ? r->label : "");
        FreeRecord(r);
        // Erasing moves the next record to index i, so i is not advanced here.
        records.erase(records.begin() + static_cast<long>(i));
    }
}

void InvalidateMenuItemRecords() {
    // Records are marked rather than freed, because menu items may still point to them.
    for (MenuItemRecord* r : Records()) {
        r->bits |= kReadAgain;
        r->shortcutWidth = 0;
    }
}

void FreeMenuItemRecords() {
    // The menu items are not turned back into strings here, so no owner-drawn menu may be measured
    // or drawn afterwards.
    for (MenuItemRecord* r : Records()) FreeRecord(r);
    Records().clear();
}

LRESULT FindMenuMnemonic(HMENU menu, int character) {
    const int wanted = CharToUpper(static_cast<uint8_t>(character));
    // The high word 2 is the WM_MENUCHAR answer that selects an item, and the low word is its
    // position: position 3 gives 0x20003. With no match, 0 leaves the key to the system's default
    // handling.
    for (MenuItemRecord* r : Records())
        if (r->menu == menu && r->mnemonic == wanted) return (2 << 16) + r->position;
    return 0;
}
