// The two process-wide records of the shell: the application record (the
// shell's own state flags, menus and key maps) and the history record (recent
// files and the user's data).
#pragma once
#include <cstdint>

#include "wince/api/types.h"

class UserData;

constexpr int kMaxKeyMaps = 20;
constexpr int kRecentFilesCapacity = 10;

struct KeyMapSlot {
    void* table;
    int32_t value;
    void* names;
};

// What only the shell keeps. The facts the lower layers read live in their own
// records there (program facts, folders, display facts, interface fonts,
// command bars ...), which CreateAppRecords sets to their start values too.
struct AppRecord {
    HINSTANCE previousInstance;  // the frame class is registered only while it is NULL
    HWND clientWindow;           // never a window: layout and painting treat NULL as none
    HINSTANCE settingsModule;
    int32_t databaseSwitch;
    int32_t undoState;
    int32_t loopState;
    char userProfileName[49];
    char emptyText[1];
    int32_t fontCacheState;
    uint8_t scrollBarMode;
    int32_t recoveryActive;  // 1 while a document is reopened from the recovery list
    HWND indicatorWindow;    // the busy indicator child of the frame
    HBITMAP indicatorBitmap;
    int32_t menuMetrics[10];  // the first is the picture width the recent-files items reserve
    int32_t toolCursor;
    int32_t menuKeyState;
    int32_t editState;
    int32_t loadState;
    int32_t stripFocusRequest;
    char** fontNames;
    int32_t fontNameCount;
    int32_t keyboardState;
    int32_t fontSmoothing;
    uint16_t keyMapCount;
    KeyMapSlot keyMaps[kMaxKeyMaps];
    int32_t activeKeyMap;
    int32_t ownerDrawMenus;
    int32_t menuItemRecordCount;
    void** menuItemRecords;
    int32_t programFolderRefused;  // the program folder question was cancelled: no hyphenation
    int32_t multiUser;
};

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

// Makes both records with their start values, and sets the records of the
// lower layers to theirs (the instances into the program facts); 1, or 0 when
// memory is short (the program then ends). Records made earlier are freed first.
int CreateAppRecords(HINSTANCE previousInstance, HINSTANCE instance, HINSTANCE resourceModule,
                     HINSTANCE settingsModule);
// Frees both records (the history record first); afterwards both accessors
// return NULL, so code that may run during shut-down tests them.
void FreeAppRecords();

// The records. Before CreateAppRecords (tools and tests that need no start-up)
// they are made on first use with their start values and a zero instance.
AppRecord* TheAppRecord();
HistoryRecord* TheHistoryRecord();
