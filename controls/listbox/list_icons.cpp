/*
 * Keeps the icons that lists draw, in two tables shared by every list. The eight tree icons are
 * loaded together and handed out as one array, while cell icons are loaded one at a time, at the
 * first request for their number. Freeing destroys both kinds and leaves the tables empty, so a
 * later load or request starts afresh.
 */
#include <cstring>

#include "base/memory/allocator.h"
#include "controls/listbox/list_box_core.h"
#include "controls/listbox/list_box_window.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/gdi.h"

namespace {
// Leaves, then nodes, each in the slot order normal, open, selected, selected and open.
constexpr int kTreeIconIds[8] = {
    kIconTreeLeaf,   kIconTreeLeaf,       kIconTreeLeafSelected,   kIconTreeLeafSelected,
    kIconTreeFolder, kIconTreeFolderOpen, kIconTreeFolderSelected, kIconTreeFolderOpenSelected};
HICON treeIcons[8];

struct CellIcon {
    uint16_t number;
    HICON icon;
};
CellIcon* cellIcons;
uint32_t cellIconCount;
}  // namespace

void LoadListIcons() {
    for (int i = 0; i < 8; i++) treeIcons[i] = LoadAppIcon(nullptr, kTreeIconIds[i]);
}

void FreeListIcons() {
    for (HICON& icon : treeIcons) {
        if (icon) DestroyIcon(icon);
        icon = nullptr;
    }
    for (uint32_t i = 0; i < cellIconCount; i++)
        if (cellIcons[i].icon) DestroyIcon(cellIcons[i].icon);
    MemFree(cellIcons);
    cellIcons = nullptr;
    cellIconCount = 0;
}

const HICON* ListStateIcons() { return treeIcons; }

// The icon number is the low 16 bits of the data, so 0x00020005 asks for icon 5. Number 0 means no
// icon.
HICON ListCellIcon(uint32_t data) {
    const auto number = static_cast<uint16_t>(data & 0xFFFF);
    if (number == 0) return nullptr;
    for (uint32_t i = 0; i < cellIconCount; i++)
        if (cellIcons[i].number == number) return cellIcons[i].icon;
    // If growing fails, the pointer and count stay as they were.
    auto* grown = static_cast<CellIcon*>(MemRealloc(cellIcons, (cellIconCount + 1) * sizeof(CellIcon)));
    if (!grown) return nullptr;
    cellIcons = grown;
    // A number without an icon is remembered too, so that it is looked up once.
    cellIcons[cellIconCount++] = CellIcon{number, LoadAppIcon(nullptr, number)};
    return cellIcons[cellIconCount - 1].icon;
}
