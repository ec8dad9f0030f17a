// Menu item labels with the commands' shortcuts, and the records of
// owner-drawn menu items.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// Owner-drawn menus: an option of the program.
int OwnerDrawnMenus();
void SetOwnerDrawnMenus(int on);

// Sets the item's label: a text, or a resource text number below 0x10000.
int SetMenuItemLabel(HMENU menu, UINT command, const char* textOrId);
// Puts the command's current shortcut into the item's label after a tab.
int ShowShortcutInMenuLabel(HMENU menu, UINT command);
// Makes the item owner-drawn with an up-to-date record; 0 for an empty label.
int PrepareOwnerDrawItem(HMENU menu, UINT command, int position);
// Removes the records of the menu: all (command -2), by position (command
// -1) or of a command.
void RemoveMenuItemRecords(HMENU menu, int command, int position);
void InvalidateMenuItemRecords();
void FreeMenuItemRecords();
// WM_MENUCHAR of an owner-drawn menu: (2 << 16) + the position of the item
// with the mnemonic, 0 when none.
LRESULT FindMenuMnemonic(HMENU menu, int character);
