// The two process-wide records of the running program: the application record
// (instance, main frame, folders, options, strips, menus, key maps and state
// flags) and the history record (recent files and the user's data).
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DrawingContext;
struct FontRecord;
struct KeyboardMapStore;
struct KeyTable;
class UserData;

constexpr int kMaxStrips = 20;
constexpr int kMaxKeyMaps = 20;
constexpr int kRecentFilesCapacity = 10;

struct KeyMapSlot {
    void* table;
    int32_t value;
    void* names;
};

struct AppRecord {
    HINSTANCE instance;
    HINSTANCE previousInstance;  // the frame class is registered only while it is NULL
    HWND frameWindow;            // main frame window; base learns it through SetProgramWindow
    HWND clientWindow;           // never a window: layout and painting treat NULL as none
    HINSTANCE resourceModule;    // stays 0
    HINSTANCE settingsModule;
    int32_t platformCode;    // the device kind: 7 on this platform
    uint32_t displayFlags;   // the display kind: one of 1, 2, 4, 8, 16 (shell/display_kind.h)
    FontRecord* dialogFont;  // NULL: the stock font
    FontRecord* standardDialogFont;
    FontRecord* smallDialogFont;
    FontRecord* widthTableFont;

    // Control strips.
    int32_t stripCount;
    int32_t stripVisible[kMaxStrips];
    HWND stripWindow[kMaxStrips];
    int32_t stripShown[kMaxStrips];
    int32_t stripId[kMaxStrips];
    int32_t stripState;
    int32_t stripMenuBase;
    HWND hotStripItem;
    int32_t stripContext;  // context mask of the strips last shown
    int32_t stripsLocked;
    HMENU mainMenu;     // the menu without documents
    HMENU currentMenu;  // the menu now on the frame
    int32_t databaseSwitch;
    HWND tooltipWindow;
    int32_t closeWithDocument;
    KeyTable* activeKeyTable;
    int32_t mnemonicMode;  // 1 when the dialog font is bold: underlines start a pixel further left
    int32_t soundsOn;
    int32_t pendingErrorText;  // shown by the frame at the next idle message
    int32_t dialogCursor;      // cursor id that dialogs and controls set (the arrow)
    int32_t menuState;
    int32_t undoState;
    int32_t loopState;
    HWND stripFocus;  // the docked window of the strip whose field last took the focus
    char userProfileName[49];
    char emptyText[1];
    char programPath[261];
    char programFolder[261];    // ends in a backslash
    char programFileName[257];  // base name, no extension
    char commonFolder[262];
    char settingsFolder[261];  // the user's own, ends in a backslash; empty: the current folder
    int32_t fontCacheState;
    uint8_t scrollBarMode;
    char documentTitle[282];
    char documentFolder[261];  // where the active document's file really is, as the status line shows it
    int32_t recoveryActive;  // 1 while a document is reopened from the recovery list
    int32_t headerPenMode;   // 1 while a dialog turns pen messages into list header messages
    HWND headerPenDialog;    // that dialog
    HWND indicatorWindow;    // the busy indicator child of the frame
    HBITMAP indicatorBitmap;
    int32_t menuMetrics[10];  // the first is the picture width the recent-files items reserve
    int32_t recentLabelWidth;
    int32_t inMenuLoop;
    int32_t modalOwnerState;
    int32_t stripPaintState;  // 1 while a control strip paints its items: no focus marks
    int32_t pointerSeen;      // set at the first mouse move without a button
    int32_t toolCursor;
    int32_t menuBarState;
    int32_t menuKeyState;
    int32_t editState;
    int32_t loadState;
    int32_t shuttingDown;  // set before the settings are written at exit
    int32_t stripFocusRequest;
    char** fontNames;
    int32_t fontNameCount;
    int32_t keyboardState;
    int32_t dialogPictureSet;  // 1 when dialogPicture is not empty
    char dialogPicture[257];   // picture painted as dialog background
    int32_t messageBoxDepth;   // message boxes running now (nested boxes count each)
    int32_t fontSmoothing;
    uint16_t keyMapCount;
    KeyMapSlot keyMaps[kMaxKeyMaps];
    int32_t activeKeyMap;
    int32_t ownerDrawMenus;
    int32_t menuItemRecordCount;
    void** menuItemRecords;
    int32_t programFolderRefused;  // the program folder question was cancelled: no hyphenation
    int32_t multiUser;
    int32_t pictureQuality;
    int32_t languageVariant;  // which resource file variant is open

    // Message loop.
    int32_t waitAllowed;  // 1 lets the one-message routine block when idle
    int32_t keyCapture;   // 1 while a shortcut-key entry field has the focus

    // Windows and drawing.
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

    // Display options; kOptionQuietFormatting: long layout runs show no status.
    uint16_t optionWord;
    // kStatusShowsLink: the message field shows a hyperlink's target, kept
    // through the pen move that showed it.
    uint16_t statusFlags;

    // The use counter shared by the screen font, brush and pen caches.
    uint32_t cacheUseCounter;

    // Opening documents.
    int32_t objectsLeftOut;  // set by a reader that dropped embedded objects; the opener warns
};

constexpr uint16_t kOptionQuietFormatting = 0x1000;
constexpr uint16_t kStatusShowsLink = 0x0001;
// `scrollBarOptions`
constexpr uint32_t kHorizontalBarShown = 0x1, kVerticalBarShown = 0x2, kFrameRelayoutPending = 0x4;

struct RecentFileEntry {
    int16_t fileType;
    char path[262];
};

struct HistoryRecord {
    RecentFileEntry recentFiles[kRecentFilesCapacity];
    uint32_t recentCount;  // entries shown, at most the recent-files maximum
    int32_t recentCheckExists;
    UserData* userData;
};

// Makes both records with their start values; 1, or 0 when memory is short
// (the program then ends). Records made earlier are freed first.
int CreateAppRecords(HINSTANCE previousInstance, HINSTANCE instance, HINSTANCE resourceModule,
                     HINSTANCE settingsModule);
// Frees both records (the history record first); afterwards both accessors
// return NULL, so code that may run during shut-down tests them.
void FreeAppRecords();

// The records. Before CreateAppRecords (tools and tests that need no start-up)
// they are made on first use with their start values and a zero instance.
AppRecord* TheAppRecord();
HistoryRecord* TheHistoryRecord();
