// The fonts of the program's own interface: dialogs, strips and menus. The
// shell makes them at start-up; NULL dialog fonts mean the stock font.
#pragma once
#include <cstdint>

struct FontRecord;

struct InterfaceFonts {
    FontRecord* dialogFont;  // NULL: the stock font
    FontRecord* standardDialogFont;
    FontRecord* smallDialogFont;
    FontRecord* widthTableFont;
    FontRecord* uiFont;
    int32_t* uiFontWidths;      // the cached width table of uiFont
    int32_t outlineFontOption;  // general option kTextKeyOutlineFonts
    int32_t mnemonicMode;       // 1 when the dialog font is bold: underlines start a pixel further left
};

InterfaceFonts* TheInterfaceFonts();
