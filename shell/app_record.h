// Interim service: the fields of the application record used so far, until the shell is built.
// The process-wide application record: the state that every subsystem reaches
// through one global pointer. Only the fields the program uses so far are
// declared; each subsystem adds its own as it is built.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DrawingContext;
struct FontRecord;
struct KeyboardMapStore;
struct KeyTable;

struct AppRecord {
    HINSTANCE instance;
    HWND frameWindow;  // main frame window; base learns it through SetProgramWindow
    HINSTANCE settingsModule;
    char userProfileName[49];
    char emptyText[1];
    char programPath[261];
    char programFolder[261];    // ends in a backslash
    char programFileName[257];  // base name, no extension
    char commonFolder[262];

    // Message loop.
    int32_t waitAllowed;  // 1 lets the one-message routine block when idle
    int32_t pointerSeen;  // set at the first mouse move without a button
    int32_t keyCapture;   // 1 while a shortcut-key entry field has the focus
    KeyTable* activeKeyTable;

    // Windows and drawing.
    int32_t platformCode;       // the device kind: 7 on this platform
    uint32_t displayFlags;      // the display kind: one of 1, 2, 4, 8, 16 (shell/display_kind.h)
    uint32_t scrollBarOptions;  // 0x1 horizontal bar, 0x2 vertical bar, 0x4 frame relayout pending
    HWND pointerIndicator;      // shows the tool cursor's icon while no pointer was seen
    HBITMAP pointerIndicatorBitmap;
    HDC printerDC;  // the device context the print dialog returned
    FontRecord* uiFont;
    int32_t* uiFontWidths;      // the cached width table of uiFont
    int32_t outlineFontOption;  // general option kTextKeyOutlineFonts

    // Keyboard maps.
    KeyboardMapStore* keyboardMaps;  // NULL until the maps are loaded

    // What new documents start from.
    DrawingContext* screenContext;  // screen fonts are realised in it
    int32_t defaultTabDistance;
    int32_t newDocumentsContinuous;
    int32_t firstPageTop;
    HMENU documentMenuBar;
    HMENU documentMenuBarSubmenu;
    KeyTable* defaultKeyTable;  // each document starts from a copy

    // Dialogs and controls.
    FontRecord* dialogFont;    // NULL: the stock font
    int32_t mnemonicMode;      // 1 when the dialog font is bold: underlines start a pixel further left
    int32_t dialogCursor;      // cursor id that dialogs and controls set (the arrow)
    int32_t stripPaintState;   // 1 while a control strip paints its items: no focus marks
    int32_t dialogPictureSet;  // 1 when dialogPicture is not empty
    char dialogPicture[257];   // picture painted as dialog background
    int32_t headerPenMode;     // 1 while a dialog turns pen messages into list header messages
    HWND headerPenDialog;      // that dialog

    // Display options; kOptionQuietFormatting: long layout runs show no status.
    uint16_t optionWord;

    // The use counter shared by the screen font, brush and pen caches.
    uint32_t cacheUseCounter;

    // Opening documents.
    int32_t objectsLeftOut;  // set by a reader that dropped embedded objects; the opener warns
};

constexpr uint16_t kOptionQuietFormatting = 0x1000;

// The record; created zeroed on first use. The current folder is the file
// layer's (CurrentFolderPath), the resource variant the resource file's
// (ResourceLanguageVariant).
AppRecord* TheAppRecord();
