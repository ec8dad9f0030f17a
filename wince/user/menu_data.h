// Menus and their items. Internal to wince/user.
#pragma once
#include <string>
#include <vector>

#include "wince/api/user.h"

namespace wince::user {

struct MenuItem {
    UINT type = MFT_STRING;  // MFT_* bits
    UINT state = 0;          // MFS_* bits
    UINT id = 0;
    HMENU submenu = nullptr;
    ULONG_PTR data = 0;
    HBITMAP bitmap = nullptr;
    std::u16string text;
};

struct Menu {
    HMENU handle = nullptr;
    bool popup = false;
    std::vector<MenuItem> items;
};

Menu* MenuFromHandle(HMENU menu);  // NULL for a bad or destroyed handle

}  // namespace wince::user
