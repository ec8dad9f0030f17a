// The record of an owner-drawn menu item: what its label and shortcut show,
// shared by the labels that make it and the drawing that measures and draws it.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// MenuItemRecord::bits: label and shortcut must be read again.
constexpr uint32_t kReadAgain = 0x2;

struct MenuItemRecord {
    char* label;     // up to its first backspace or tab, '&' signs included
    char* shortcut;  // the key text, NULL when none
    int labelWidth, shortcutWidth;
    int mnemonic;  // upper case, 0 none
    HMENU menu;
    int position;
    int command;  // -1 for a pop-up item
    UINT state;
    uint32_t bits;
};
