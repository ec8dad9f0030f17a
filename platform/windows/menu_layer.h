// The menu layer: menus built from the resource file, 8-bit texts at the
// menu calls, and the side table that records the sub-menu of every pop-up
// position, through which the program finds sub-menus.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct FileStream;
struct MENUITEMINFOW;

constexpr int kMenuSideSlots = 32;
constexpr int kMenuLabelSize = 128;
// The column break of long menus and its partner: zero-size owner-drawn items.
constexpr UINT kColumnBreakItem = 1221;
constexpr UINT kColumnBreakPartner = 1222;

HMENU LoadMenuResource(HINSTANCE instance, int menuId);
HMENU ReadMenuResource(FileStream* stream);
HMENU ReadMenuBlock(FileStream* stream, int popup);
int ReadMenuText(FileStream* stream, char* buffer, int size);

// Records value (a sub-menu or 0) for the menu's slot: set it, or with
// insert the items from slot on move up one place (slot -1: the last item),
// or with remove the slot's item goes and the later ones move down; with
// recursive the records of a removed sub-menu go too.
void SetMenuSideSlot(HMENU menu, HMENU value, int slot, int insert, int remove, int recursive);
// The slot's value; 0 outside 0-31 or for a menu without record.
HMENU GetMenuSideData(HMENU menu, int slot);

int InsertMenuItemText(HMENU menu, int item, UINT flags, UINT_PTR id, const char* text);
int DeleteMenuItem(HMENU menu, int item, UINT flags);
int DestroyMenuWithData(HMENU menu);
// The item's command id; -1 for no item or a pop-up.
int GetMenuItemIdAt(HMENU menu, int position);
int CountMenuItems(HMENU menu);
int FindMenuItemPosition(HMENU menu, UINT command);
// The item's flags: checked, highlighted, breaks, owner-drawn, separator, pop-up.
UINT GetMenuItemState(HMENU menu, UINT item, UINT flags);
int SetMenuItem(HMENU menu, UINT item, UINT flags, UINT_PTR commandOrSubMenu, const void* textOrData);
int SetMenuItemInfoSynced(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
// The 8-bit label into buffer; its length, 0 when the item does not exist.
int GetMenuItemText(HMENU menu, UINT item, char* buffer, int size, UINT flags);
void FixUpMenuBreaks(HMENU menu);
