// The control strips, menus and key tables of the main frame.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct KeyboardMapStore;
struct KeyTable;

constexpr int kMaxStrips = 20;

struct CommandBarRecord {
    // Control strips.
    int32_t stripCount;
    int32_t stripVisible[kMaxStrips];
    HWND stripWindow[kMaxStrips];
    int32_t stripShown[kMaxStrips];
    int32_t stripId[kMaxStrips];
    int32_t stripState;
    int32_t stripMenuBase;
    int32_t stripContext = 0x100;  // context mask of the strips last shown
    int32_t stripsLocked;
    HWND stripFocus;  // the docked window of the strip whose field last took the focus
    HWND tooltipWindow;
    char documentTitle[282];
    char documentFolder[261];  // where the active document's file really is, as the status line shows it

    // Menus.
    HMENU mainMenu;     // the menu without documents
    HMENU currentMenu;  // the menu now on the frame
    int32_t recentLabelWidth;
    int32_t inMenuLoop;
    int32_t modalOwnerState;
    int32_t menuBarState;
    int32_t menuState;        // the state the last menu was put on the frame with
    int32_t languageVariant;  // which resource file variant is open

    // Key tables.
    KeyTable* activeKeyTable;
    KeyboardMapStore* keyboardMaps;  // NULL until the maps are loaded
};

CommandBarRecord* TheCommandBarRecord();
