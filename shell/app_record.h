// The process-wide application record: the state that every subsystem reaches
// through one global pointer. Only the fields the program uses so far are
// declared; each subsystem adds its own as it is built.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct AppRecord {
    HINSTANCE instance;
    HWND frameWindow;        // main frame window; owner of the clipboard
    HINSTANCE settingsModule;
    char userProfileName[49];
    char emptyText[1];
    char programPath[261];
    char programFolder[261];    // ends in a backslash
    char programFileName[257];  // base name, no extension
    char commonFolder[262];
    // The file layer's current folder: absolute, no trailing backslash except
    // for the root; written only by ChangeCurrentFolder.
    char currentFolder[261];
    int32_t languageVariant;  // resource file variant in use: 0, 1 or 2
};

// The record; created zeroed on first use, with the root as current folder.
AppRecord* TheAppRecord();
