// The user-button dialog of customise mode: one user tool's caption, its
// program and the program's arguments (kept apart), and the icon file of
// its button, with a file browser for the program and the icon.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct FieldRecord;

// What the browse button looks for: the field that had the focus last.
constexpr int kBrowseNone = 0;
constexpr int kBrowseProgram = 1;
constexpr int kBrowseIcon = 2;

// 1 when the tool was changed (its settings written and the tools read again), else 0.
int EditUserButton(HWND dialog, int tool);
LRESULT UserButtonFieldCallback(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                                LPARAM lParam, LPARAM extra);
// 1 when a file was chosen; path (kUserToolPathSize bytes) holds the start and the result.
int BrowseForToolFile(HWND dialog, char* path, int mode);
