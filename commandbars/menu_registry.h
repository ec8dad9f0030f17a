// Interim service: the record of pop-up menus and their sub-menus, until the command bars are built.
// The program's record of its menus: which pop-up menus hang below which.
#pragma once
#include "wince/api/types.h"

// Records sub as a child of menu (position 32 appends it).
int RegisterSubMenu(HMENU menu, HMENU sub, int position, int, int, int);
// The value kept for a menu: slot 0 is its first pop-up sub-menu; NULL when none.
HMENU GetMenuSideData(HMENU menu, int slot);
// Forgets a menu and the children recorded for it.
void ForgetMenuRecords(HMENU menu);
